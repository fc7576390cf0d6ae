/*
 * Binds each of the four shared edge checks to this program's timing: each wrapper picks its own
 * EdgeCheckTimes record and forwards its arguments unchanged to the global check of the same name,
 * adding that record's show, last-show and erase times and its redraw window.
 */
#include "clockwise/EdgeChecksCR.h"

#include "clockwise/SettingsCR.h"

namespace cr {

int EdgeIntersection(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                     int IndCrossedEdge[], int J, int i, int IncompEdgeColor, int Xconst)
{
    // A reference, so the settings record is read in place rather than copied.
    const EdgeCheckTimes& t = kCrossedTimes;
    return ::EdgeIntersection(VERTEX, XYmin, XYmax, Slope, IndCrossedEdge, J, i, IncompEdgeColor, Xconst, t.ShowTime,
                              t.LastShowTime, t.EraseTime, t.RedrawBack);
}

int SharedEdge(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
               int IndSharedEdge[], int J, int i, int IncompEdgeColor, int Xconst)
{
    const EdgeCheckTimes& t = kSharedTimes;
    // Only the shared-stretch check also takes a blink sense, so its message blinks by this
    // program's rule.
    return ::SharedEdge(VERTEX, XYmin, XYmax, Slope, IndSharedEdge, J, i, IncompEdgeColor, Xconst, t.ShowTime,
                        t.LastShowTime, t.EraseTime, t.RedrawBack, kSharedBlinkSense);
}

int TouchedEdge(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                int IndTouchedEdge[], int J, int i, int IncompEdgeColor, int Xconst)
{
    const EdgeCheckTimes& t = kTouchedTimes;
    return ::TouchedEdge(VERTEX, XYmin, XYmax, Slope, IndTouchedEdge, J, i, IncompEdgeColor, Xconst, t.ShowTime,
                         t.LastShowTime, t.EraseTime, t.RedrawBack);
}

int OverlapVertex(const short VERTEX[][2], const short XYmin[][2], const short XYmax[][2], const double Slope[],
                  int IndOverlapVertex[], int J, int i, int IncompEdgeColor, int Xconst)
{
    const EdgeCheckTimes& t = kOverlapTimes;
    // The global check's result is passed back as it is.
    return ::OverlapVertex(VERTEX, XYmin, XYmax, Slope, IndOverlapVertex, J, i, IncompEdgeColor, Xconst, t.ShowTime,
                           t.LastShowTime, t.EraseTime, t.RedrawBack);
}

}  // namespace cr
