// Linked with a program's own main and the headless kit instead of the
// window one: when the program ends, prints on stderr "delays N", the
// milliseconds of delay it asked for (the headless kit's virtual clock).
// With no keys scripted the key loop ends at its first read, and it takes
// no delay, so N is what a run asks for before its key loop.
#include <cstdio>

#include "kit/headless.h"

namespace {

struct DelayTally {
    ~DelayTally() { std::fprintf(stderr, "delays %ld\n", kit::Now()); }
};

DelayTally gTally;

}  // namespace
