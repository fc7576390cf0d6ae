// Inside the core: the drawing state, and the call record that the core keeps
// when the variant asks for one (the headless controls read both).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/bgikit.h"
#include "kit/headless.h"

namespace kit {

struct DrawState {
    int color = WHITE;
    int lineStyle = SOLID_LINE;
    unsigned pattern = 1;
    int thickness = 1;
    int fillPattern = SOLID_FILL;
    int fillColor = WHITE;
    int x = 0;
    int y = 0;
    int font = 0;
    int direction = HORIZ_DIR;
    int charSize = 1;
};

DrawState& State();
// Colour, line style, fill, position and text style back to their defaults.
void ResetState();

// One kept call, compactly: the headless controls turn it into a Call.
struct RecordedCall {
    long time;
    std::int32_t args[kMaxRecordedArgs];
    std::uint32_t text;  // index into the record's texts; 0 is the empty text
    Op op;
    std::uint8_t count;
};

// The calls kept since the last ClearRecord: how many, and each in order
// (index below RecordedCount()).
std::size_t RecordedCount();
const RecordedCall& RecordedAt(std::size_t index);
// A kept call's text.
const std::string& RecordedText(std::uint32_t index);
// Empties the record (texts included); it records again when the variant
// keeps a record and the capacity is above 0.
void ClearRecord();
// How many calls the record keeps at most (0: none); the record is cleared.
void SetRecordCapacity(std::size_t maxCalls);
std::size_t RecordCapacity();
// Calls made while the record was full.
long CallsPastCapacity();
// Grows by one with every ClearRecord, so that a copy of the record can tell
// that it is stale.
std::uint64_t RecordGeneration();

// Text metrics of the current style (see text.cpp).
int CellHeight();
int CellAverageWidth();
int TextPixelWidth(const char* text);

}  // namespace kit
