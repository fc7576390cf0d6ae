// Rebuilds the headless canvas as it stood at an earlier moment of a run by
// replaying the recorded drawing calls on a fresh canvas.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "kit/bgikit.h"
#include "kit/headless.h"

namespace replay {

// Index in `calls` of the n-th getch (n counted from 1), or calls.size().
inline std::size_t IndexOfRead(const std::vector<kit::Call>& calls, int n)
{
    int seen = 0;
    for (std::size_t i = 0; i < calls.size(); i++)
        if (calls[i].op == "getch" && ++seen == n)
            return i;
    return calls.size();
}

// Resets the kit and replays calls[0 .. end). Key reads and sound are left
// out; the clock follows the delays. The replayed calls are recorded anew.
inline void ReplayCalls(std::vector<kit::Call> calls, std::size_t end)
{
    if (end > calls.size())
        end = calls.size();
    kit::HeadlessReset();
    for (std::size_t i = 0; i < end; i++) {
        const kit::Call& c = calls[i];
        const std::vector<long>& a = c.args;
        auto arg = [&a](std::size_t k) { return k < a.size() ? static_cast<int>(a[k]) : 0; };
        if (c.op == "initwindow")
            initwindow(arg(0), arg(1), c.text.c_str(), arg(2), arg(3), arg(4) != 0, arg(5) != 0);
        else if (c.op == "setcolor")
            setcolor(arg(0));
        else if (c.op == "setlinestyle")
            setlinestyle(arg(0), static_cast<unsigned>(arg(1)), arg(2));
        else if (c.op == "setfillstyle")
            setfillstyle(arg(0), arg(1));
        else if (c.op == "floodfill")
            floodfill(arg(0), arg(1), arg(2));
        else if (c.op == "rectangle")
            rectangle(arg(0), arg(1), arg(2), arg(3));
        else if (c.op == "moveto")
            moveto(arg(0), arg(1));
        else if (c.op == "lineto")
            lineto(arg(0), arg(1));
        else if (c.op == "settextstyle")
            settextstyle(arg(0), arg(1), arg(2));
        else if (c.op == "outtextxy")
            outtextxy(arg(0), arg(1), c.text.c_str());
        else if (c.op == "delay")
            delay(arg(0));
    }
}

// The canvas as it stood when the program asked for its n-th key.
inline void ReplayUntilRead(int n)
{
    std::vector<kit::Call> calls = kit::Calls();
    const std::size_t end = IndexOfRead(calls, n);
    ReplayCalls(std::move(calls), end);
}

}  // namespace replay
