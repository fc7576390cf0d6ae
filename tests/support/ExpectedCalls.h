// A stretch of the headless kit's call record against a short table of the
// calls expected there, so that a test says what it expects instead of
// walking the record by position.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kit/headless.h"

namespace rec {

// One expected call: its name and integer arguments, and its text and
// virtual time when the row gives them.
struct Expected {
    std::string op;
    std::vector<long> args;
    std::optional<std::string> text = std::nullopt;
    std::optional<long> time = std::nullopt;
};

inline bool Matches(const kit::Call& call, const Expected& want)
{
    return call.op == want.op && call.args == want.args && (!want.text || call.text == *want.text) &&
           (!want.time || call.time == *want.time);
}

// "lineto(30, 4)", with the text and time when `like` asks for them.
inline std::string Show(const std::string& op, const std::vector<long>& args, const std::string* text, const long* time)
{
    std::ostringstream s;
    s << op << '(';
    for (std::size_t n = 0; n < args.size(); ++n)
        s << (n ? ", " : "") << args[n];
    s << ')';
    if (text)
        s << " \"" << *text << '"';
    if (time)
        s << " at " << *time << " ms";
    return s.str();
}

inline std::string Show(const Expected& want)
{
    return Show(want.op, want.args, want.text ? &*want.text : nullptr, want.time ? &*want.time : nullptr);
}

inline std::string Show(const kit::Call& call, const Expected& like)
{
    return Show(call.op, call.args, like.text ? &call.text : nullptr, like.time ? &call.time : nullptr);
}

// The calls record[from], record[from + 1], ... are those of `want`, in order.
inline ::testing::AssertionResult Are(const std::vector<kit::Call>& record, std::size_t from,
                                      const std::vector<Expected>& want)
{
    for (std::size_t n = 0; n < want.size(); ++n) {
        if (from + n >= record.size())
            return ::testing::AssertionFailure()
                   << "row " << n << ": the record ends at call " << record.size() << ", expected " << Show(want[n]);
        if (!Matches(record[from + n], want[n]))
            return ::testing::AssertionFailure()
                   << "row " << n << " (call " << from + n << "): " << Show(record[from + n], want[n]) << ", expected "
                   << Show(want[n]);
    }
    return ::testing::AssertionSuccess();
}

// The whole record is `want`.
inline ::testing::AssertionResult AreAll(const std::vector<kit::Call>& record, const std::vector<Expected>& want)
{
    ::testing::AssertionResult rows = Are(record, 0, want);
    if (!rows)
        return rows;
    if (record.size() != want.size())
        return ::testing::AssertionFailure() << record.size() << " calls, expected " << want.size()
                                             << "; the first extra " << Show(record[want.size()], Expected{});
    return ::testing::AssertionSuccess();
}

// Rows that expect these calls exactly: name, arguments, text and time.
inline std::vector<Expected> Rows(const std::vector<kit::Call>& record)
{
    std::vector<Expected> rows;
    for (const kit::Call& call : record)
        rows.push_back({call.op, call.args, call.text, call.time});
    return rows;
}

// Index of the first run of calls equal to `want` at or after `from`, or -1.
inline long FindRun(const std::vector<kit::Call>& record, const std::vector<Expected>& want, std::size_t from = 0)
{
    for (std::size_t start = from; start + want.size() <= record.size(); ++start) {
        std::size_t n = 0;
        while (n < want.size() && Matches(record[start + n], want[n]))
            ++n;
        if (n == want.size())
            return static_cast<long>(start);
    }
    return -1;
}

// Index of the first call named `op` at or after `from`, or -1.
inline long Find(const std::vector<kit::Call>& record, const std::string& op, std::size_t from = 0)
{
    for (std::size_t n = from; n < record.size(); ++n)
        if (record[n].op == op)
            return static_cast<long>(n);
    return -1;
}

}  // namespace rec
