#include "common/OffsetPolygon.h"

#include "common/Geometry.h"
#include "common/Polylines.h"
#include "common/TableIndex.h"
#include "common/Tables.h"
#include "kit/bgikit.h"

namespace {

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

// Coordinate c of offset vertex i, in VERTEX0 and in its copy H.
void SetOffsetCoordinate(short VERTEX0[][2], short H[][2], int i, int c, int value)
{
    VERTEX0[i][c] = static_cast<short>(value);
    H[i][c] = static_cast<short>(value);
}

// V moved one grid step to the left of the edge A -> B, when that edge is
// horizontal or vertical and not of zero length.
bool BesideEdge(const OffsetSettings& Offset, const short A[2], const short B[2], const short V[2], short Out[2])
{
    const int dx = Sign(B[0] - A[0]);
    const int dy = Sign(B[1] - A[1]);
    if ((dx == 0) == (dy == 0))
        return false;
    // Left of the direction (dx, dy) on screen, y downward, is (dy, -dx).
    Out[0] = static_cast<short>(V[0] + dy * Offset.Xgrid);
    Out[1] = static_cast<short>(V[1] - dx * Offset.Ygrid);
    return true;
}

// Where the corner rule gives nothing (straight on, turn-back, repeated point,
// oblique out-edge): beside the arriving edge, else beside the leaving edge,
// else the vertex itself. Straight between two collinear edges this is the
// point beside their common line, so the offset outline stays continuous.
void BesideVertex(const OffsetSettings& Offset, const short P[2], const short V[2], const short Q[2], short Out[2])
{
    if (BesideEdge(Offset, P, V, V, Out) || BesideEdge(Offset, V, Q, V, Out))
        return;
    Out[0] = V[0];
    Out[1] = V[1];
}

// An open end takes the line of the neighbouring offset edge, level with the
// chain's end point; an oblique end edge leaves the end point where it is.
void OpenEnd(const short VERTEX[][2], short VERTEX0[][2], int End, int Next)
{
    if (VERTEX[End][0] == VERTEX[Next][0]) {
        VERTEX0[End][0] = VERTEX0[Next][0];
        VERTEX0[End][1] = VERTEX[End][1];
    } else if (VERTEX[End][1] == VERTEX[Next][1]) {
        VERTEX0[End][0] = VERTEX[End][0];
        VERTEX0[End][1] = VERTEX0[Next][1];
    } else {
        VERTEX0[End][0] = VERTEX[End][0];
        VERTEX0[End][1] = VERTEX[End][1];
    }
}

}  // namespace

void OffsetPolygon(const short VERTEX[][2], const double Slope[], short VERTEX0[][2], short H[][2], int J,
                   const OffsetSettings& Offset, bool DrawIt)
{
    J = GuardLastIndex(J, {.Routine = "OffsetPolygon", .RaiseNegative = true});

    for (int i = 1; i <= J - 1; ++i) {
        const int a = FunReAngle2(VERTEX, i - 1, i, i + 1, Slope, Xconst);
        if (a == 1 || a == -1) {
            // Test against the previous point, then the next: the later test wins.
            for (int c = 0; c < 2; ++c) {
                const int step = c == 0 ? Offset.Xgrid : Offset.Ygrid;
                const int V = VERTEX[i][c];
                const int P = VERTEX[i - 1][c];
                const int Q = VERTEX[i + 1][c];
                if (P < V)
                    SetOffsetCoordinate(VERTEX0, H, i, c, V + a * step);
                if (P > V)
                    SetOffsetCoordinate(VERTEX0, H, i, c, V - a * step);
                if (Q > V)
                    SetOffsetCoordinate(VERTEX0, H, i, c, V - a * step);
                if (Q < V)
                    SetOffsetCoordinate(VERTEX0, H, i, c, V + a * step);
            }
        } else {
            short Out[2];
            BesideVertex(Offset, VERTEX[i - 1], VERTEX[i], VERTEX[i + 1], Out);
            SetOffsetCoordinate(VERTEX0, H, i, 0, Out[0]);
            SetOffsetCoordinate(VERTEX0, H, i, 1, Out[1]);
        }
    }

    const bool closed = VERTEX[0][0] == VERTEX[J][0] && VERTEX[0][1] == VERTEX[J][1];
    if (closed) {
        VERTEX0[0][0] = static_cast<short>(VERTEX[0][0] + Offset.StartVertexCorner * Offset.Xgrid);
        VERTEX0[0][1] = static_cast<short>(VERTEX[0][1] + Offset.StartVertexCorner * Offset.Ygrid);
        VERTEX0[J][0] = VERTEX0[0][0];
        VERTEX0[J][1] = VERTEX0[0][1];
    } else if (J == 1) {
        // A single edge has no interior neighbour: both ends go beside it.
        for (int k = 0; k <= 1; ++k) {
            if (!BesideEdge(Offset, VERTEX[0], VERTEX[1], VERTEX[k], VERTEX0[k])) {
                VERTEX0[k][0] = VERTEX[k][0];
                VERTEX0[k][1] = VERTEX[k][1];
            }
        }
    } else {
        OpenEnd(VERTEX, VERTEX0, 0, 1);
        OpenEnd(VERTEX, VERTEX0, J, J - 1);
    }

    if (DrawIt && J > 0)
        DrawPolyline(VERTEX0, 0, J, LIGHTCYAN);
}
