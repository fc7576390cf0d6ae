// The tools' answer to bad arguments.
#pragma once

#include <cstdio>

// "<tool>: <why>" (when why is given) and the usage text on stderr; returns
// the exit code of bad arguments, 2.
inline int BadArguments(const char* tool, const char* why, const char* usage)
{
    if (why)
        std::fprintf(stderr, "%s: %s\n", tool, why);
    std::fputs(usage, stderr);
    return 2;
}
