/*
 * Re-reads a polygon file from memory without the program's reader: a count, then points, where
 * every two numbers after the first are separated by one word, stopping at the first token that is
 * not a valid number in range. ReadPlainly gives the J, the points and the fault flags a correct
 * reader must produce. VisibleChainLength sums how much of the chain's horizontal and vertical
 * edges lies inside the window, which the road harness uses as its drawing budget.
 */
#include "fuzz/PlainReader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "common/Tables.h"

namespace fuzz {

namespace {

class Tokens {
public:
    Tokens(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // 0 read, 1 not a number, 2 out of range, 3 end of the file.
    int Number(long long lo, long long hi, long long& value)
    {
        SkipWhite();
        if (at_ >= size_)
            return 3;
        // One optional sign; a sign not followed by a digit returns 1 with the sign already
        // consumed.
        bool negative = false;
        if (data_[at_] == '+' || data_[at_] == '-') {
            negative = data_[at_] == '-';
            ++at_;
        }
        if (at_ >= size_ || data_[at_] < '0' || data_[at_] > '9')
            return 1;
        long long magnitude = 0;
        bool huge = false;
        while (at_ < size_ && data_[at_] >= '0' && data_[at_] <= '9') {
            // Accumulation stops once the magnitude reaches 2^40, but digits are still consumed
            // and the number is then reported out of range, so long digit runs never overflow.
            if (magnitude < (1LL << 40))
                magnitude = magnitude * 10 + (data_[at_] - '0');
            else
                huge = true;
            ++at_;
        }
        const long long v = negative ? -magnitude : magnitude;
        if (huge || v < lo || v > hi)
            return 2;
        value = v;
        return 0;
    }

    // A separator word; false at the end of the file.
    bool Word()
    {
        SkipWhite();
        if (at_ >= size_)
            return false;
        // Consumes any run of non-white bytes, digits included, so a number in a separator's place
        // is skipped as the separator.
        while (at_ < size_ && !White(data_[at_]))
            ++at_;
        return true;
    }

private:
    static bool White(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
    void SkipWhite()
    {
        while (at_ < size_ && White(data_[at_]))
            ++at_;
    }
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace

PlainPolygon ReadPlainly(const uint8_t* data, size_t size)
{
    PlainPolygon e;
    Tokens t(data, size);
    long long count = 0;
    // An unreadable or out-of-int count leaves J 0 with no points.
    if (t.Number(INT_MIN, INT_MAX, count) != 0) {
        e.J = 0;
        e.fault = true;
        return e;
    }
    e.J = static_cast<int>(count);
    // A count above kLastEntry is capped and flagged, but up to kLastEntry+1 points are still
    // read.
    if (e.J > kLastEntry) {
        e.J = kLastEntry;
        e.fault = true;
    }
    // Point 0 needs no leading word; each later point needs a word before x, and every point needs
    // a word between x and y.
    for (int i = 0; i <= e.J; ++i) {
        long long x = 0, y = 0;
        const bool ok = (i == 0 || t.Word()) && t.Number(SHRT_MIN, SHRT_MAX, x) == 0 && t.Word() &&
                        t.Number(SHRT_MIN, SHRT_MAX, y) == 0;
        if (!ok) {
            // For example, count 3 with only two full points gives J 1; a failure at point 0 gives
            // J -1.
            e.J = i - 1;
            e.fault = true;
            break;
        }
        e.points.emplace_back(static_cast<short>(x), static_cast<short>(y));
    }
    // Only a polygon with J of at least 1 is flagged, but every point read counts, including ones
    // past a fault.
    for (const auto& pt : e.points)
        if (e.J >= 1 &&
            (pt.first < 0 || pt.first >= kPlainWindowWidth || pt.second < 0 || pt.second >= kPlainWindowHeight))
            e.outsideWindow = true;
    return e;
}

long long VisibleChainLength(const PlainPolygon& p)
{
    // The part of [a, b] (either order) inside [0, size).
    auto inside = [](long long a, long long b, long long size) {
        // For example, a -5, b 10, size 1900 gives lo 0, hi 10 and length 10; an edge fully
        // outside gives 0.
        const long long lo = std::max(std::min(a, b), 0LL), hi = std::min(std::max(a, b), size - 1);
        return hi >= lo ? hi - lo : 0LL;
    };
    long long length = 0;
    for (size_t k = 1; k < p.points.size(); ++k) {
        const auto& a = p.points[k - 1];
        const auto& b = p.points[k];
        // Oblique edges and edges on a row or column outside the window add nothing; a zero-length
        // edge falls into the first branch and adds 0.
        if (a.second == b.second && a.second >= 0 && a.second < kPlainWindowHeight)
            length += inside(a.first, b.first, kPlainWindowWidth);
        else if (a.first == b.first && a.first >= 0 && a.first < kPlainWindowWidth)
            length += inside(a.second, b.second, kPlainWindowHeight);
    }
    return length;
}

}  // namespace fuzz
