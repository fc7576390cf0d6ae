#include "fuzz/RoadGeometry.h"

#include <algorithm>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"

namespace fuzz {

namespace {

constexpr long kLightBlue = 9;

bool Oblique(const PlainPoint& a, const PlainPoint& b)
{
    return a.first != b.first && a.second != b.second;
}

// A zero-length edge counts as vertical, as the validation classifies it.
bool Vertical(const PlainPoint& a, const PlainPoint& b)
{
    return a.first == b.first;
}

// v strictly between a and b (either order).
bool Inside(int v, int a, int b)
{
    return std::min(a, b) < v && v < std::max(a, b);
}

// Length of the common part of [a0, a1] and [b0, b1] (either order each).
int Overlap(int a0, int a1, int b0, int b1)
{
    return std::min(std::max(a0, a1), std::max(b0, b1)) - std::max(std::min(a0, a1), std::min(b0, b1));
}

// The offset arithmetic is done in the coordinates' own 16 bits.
PlainPoint Wrapped(int x, int y)
{
    return {static_cast<short>(x), static_cast<short>(y)};
}

PlainPoint At(const short (*list)[2], int k)
{
    return {list[k][0], list[k][1]};
}

}  // namespace

bool AcceptedEdges(const std::vector<PlainPoint>& input, const std::vector<kit::Call>& calls,
                   std::vector<int>& accepted, const char*& why)
{
    accepted.clear();
    why = "";
    if (input.size() < 2)
        return true;
    // The chain: moveto(point 0), setcolor(LIGHTBLUE), then a lineto to each collected point.
    std::vector<PlainPoint> chain;
    bool found = false;
    for (size_t c = 0; c + 1 < calls.size() && !found; ++c) {
        const kit::Call& m = calls[c];
        const kit::Call& s = calls[c + 1];
        if (m.op != "moveto" || m.args.size() < 2 || m.args[0] != input[0].first || m.args[1] != input[0].second ||
            s.op != "setcolor" || s.args.empty() || s.args[0] != kLightBlue)
            continue;
        found = true;
        chain.push_back(input[0]);
        for (size_t k = c + 2; k < calls.size() && calls[k].op == "lineto" && calls[k].args.size() >= 2; ++k)
            chain.emplace_back(static_cast<int>(calls[k].args[0]), static_cast<int>(calls[k].args[1]));
    }
    if (!found) {
        why = "no LIGHTBLUE chain from point 0 was drawn";
        return false;
    }
    // reach[i][q]: whether the edges from i on, starting with chain point q
    // next, can collect exactly the rest of the chain.
    const int last = static_cast<int>(input.size()) - 1;
    const int n = static_cast<int>(chain.size());
    std::vector<std::vector<char>> reach(static_cast<size_t>(last) + 3,
                                         std::vector<char>(static_cast<size_t>(n) + 1, 0));
    for (int i = last + 2; i >= 1; --i)
        for (int q = n; q >= 1; --q) {
            char& r = reach[i][q];
            if (i > last)
                r = q == n;
            else if (Oblique(input[i - 1], input[i]))
                r = reach[i + 1][q];
            else
                r = (q < n && chain[q] == input[i] && reach[i + 1][q + 1]) || reach[i + 2][q];
        }
    if (!reach[1][1]) {
        why = "the LIGHTBLUE chain is not what the road's skips collect from the file's points";
        return false;
    }
    int q = 1;
    for (int i = 1; i <= last;) {
        if (Oblique(input[i - 1], input[i])) {
            ++i;
            continue;
        }
        const bool asAccepted = q < n && chain[q] == input[i] && reach[i + 1][q + 1];
        const bool asRejected = reach[i + 2][q];
        if (asAccepted && asRejected)
            return true;  // both verdicts collect the same chain: what follows is open
        if (asAccepted) {
            accepted.push_back(i);
            ++q;
            ++i;
        } else {
            i += 2;
        }
    }
    return true;
}

void CheckAcceptedEdges(const std::vector<PlainPoint>& input, const std::vector<int>& accepted)
{
    for (const int i : accepted) {
        if (i < 2)
            continue;  // the first edge is not tested
        const PlainPoint& a = input[i - 1];
        const PlainPoint& b = input[i];
        if (a == b)
            Fail("accepted edge %d has no length (%d, %d)", i, b.first, b.second);
        // Seen in a frame where the accepted edge is vertical (x and y
        // swapped for a horizontal one).
        const bool vertical = Vertical(a, b);
        auto frame = [vertical](const PlainPoint& q) { return vertical ? q : PlainPoint{q.second, q.first}; };
        const PlainPoint A = frame(a), B = frame(b);
        for (int d = 0; d + 1 < i; ++d) {
            if (Oblique(input[d], input[d + 1]))
                continue;
            const PlainPoint P = frame(input[d]), E = frame(input[d + 1]);
            // Perpendicular to it; an earlier edge of no length counts as vertical.
            const bool across = P.second == E.second && (P.first != E.first || !vertical);
            if (across) {
                if (Inside(A.first, P.first, E.first) && Inside(P.second, A.second, B.second))
                    Fail("accepted edge %d (%d, %d)-(%d, %d) crosses edge %d", i, a.first, a.second, b.first, b.second,
                         d);
                if (E.first == A.first && Inside(E.second, A.second, B.second))
                    Fail("the end point of edge %d lies inside accepted edge %d", d, i);
                if (B.second == P.second && Inside(B.first, P.first, E.first))
                    Fail("the end point of accepted edge %d lies inside edge %d", i, d);
            } else if (P.first == E.first && P != E && P.first == A.first &&
                       Overlap(A.second, B.second, P.second, E.second) > 0) {
                Fail("accepted edge %d shares a stretch with edge %d", i, d);
            }
        }
        for (int m = 1; m < i; ++m)
            if (input[m] == b)
                Fail("accepted edge %d ends on point %d (%d, %d)", i, m, b.first, b.second);
    }
}

void CheckClosedPolygonGeometry(const RoadResult& r)
{
    const int J = r.J;
    if (J < 4 || At(r.VERTEX, 0) != At(r.VERTEX, J))
        return;
    const bool anticlockwise = r.rotation == Rotation::kAnticlockwise;
    const PlainPoint start = At(r.VERTEX, 0);
    for (int k = 1; k < J; ++k) {
        const PlainPoint v = At(r.VERTEX, k);
        if (v.first > start.first || (v.first == start.first && v.second > start.second))
            Fail("point 0 (%d, %d) is not the start vertex: point %d (%d, %d) lies further right or lower", start.first,
                 start.second, k, v.first, v.second);
    }

    // The corner at point k when its edges are horizontal and vertical:
    // the unit directions in and out and the turn (cross product, y down:
    // negative for a left turn on screen).
    struct Corner {
        bool perpendicular;
        int inX, inY, outX, outY, cross;
    };
    auto corner = [&](int before, int k, int after) {
        const PlainPoint p = At(r.VERTEX, before), v = At(r.VERTEX, k), n = At(r.VERTEX, after);
        Corner c{};
        if (p == v || v == n || Oblique(p, v) || Oblique(v, n) || Vertical(p, v) == Vertical(v, n))
            return c;
        auto sign = [](int x) { return (x > 0) - (x < 0); };
        c.perpendicular = true;
        c.inX = sign(v.first - p.first);
        c.inY = sign(v.second - p.second);
        c.outX = sign(n.first - v.first);
        c.outY = sign(n.second - v.second);
        c.cross = c.inX * c.outY - c.inY * c.outX;
        return c;
    };

    const Corner s = corner(J - 1, 0, 1);
    if (s.perpendicular && (anticlockwise ? s.cross > 0 : s.cross < 0))
        Fail("the polygon turns %s at its start vertex: it does not run %s", anticlockwise ? "right" : "left",
             anticlockwise ? "anticlockwise" : "clockwise");
    const int sign = anticlockwise ? -1 : 1;
    const PlainPoint startOffset = Wrapped(start.first + sign * r.xgrid, start.second + sign * r.ygrid);
    if (At(r.VERTEX0, 0) != startOffset || At(r.VERTEX0, J) != startOffset)
        Fail("the offset vertex of the start vertex (%d, %d) is (%d, %d) / (%d, %d), not (%d, %d)", start.first,
             start.second, r.VERTEX0[0][0], r.VERTEX0[0][1], r.VERTEX0[J][0], r.VERTEX0[J][1], startOffset.first,
             startOffset.second);
    for (int k = 1; k < J; ++k) {
        const Corner c = corner(k - 1, k, k + 1);
        if (!c.perpendicular)
            continue;
        // Left of a direction (dx, dy) on screen is (dy, -dx).
        const PlainPoint v = At(r.VERTEX, k);
        const PlainPoint want = Wrapped(v.first + r.xgrid * (c.inY + c.outY), v.second - r.ygrid * (c.inX + c.outX));
        const PlainPoint got = At(r.VERTEX0, J - k);
        if (got != want)
            Fail("the offset vertex of corner %d (%d, %d) is (%d, %d), not (%d, %d) a grid step left of both edges", k,
                 v.first, v.second, got.first, got.second, want.first, want.second);
    }

    auto inList = [&](const short(*list)[2], const PlainPoint& p) {
        for (int k = 0; k <= J; ++k)
            if (At(list, k) == p)
                return true;
        return false;
    };
    for (int k = 0; k <= r.W; ++k) {
        if (r.fixedEdit && k == 68)
            continue;  // moved to the x of its successor by the fixed edit
        const PlainPoint p = At(r.U, k);
        const bool polygonVertex = inList(r.VERTEX, p);
        if (!polygonVertex && !inList(r.VERTEX0, p))
            Fail("circuit point %d (%d, %d) is neither a polygon nor an offset-polygon vertex", k, p.first, p.second);
        if (polygonVertex && r.E[k] == 'r')
            Fail("circuit point %d (%d, %d) is a polygon vertex tagged 'r'", k, p.first, p.second);
    }
}

}  // namespace fuzz
