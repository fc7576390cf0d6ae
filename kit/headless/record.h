// Inside the headless variant: the call record that the kit's calls write
// (kit/backend.h) and that the headless controls read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/backend.h"

namespace kit {

// One kept call, compactly: the headless controls turn it into a Call.
struct RecordedCall {
    long time;
    std::int32_t args[kMaxRecordedArgs];
    std::uint32_t text;  // index into the record's texts; 0 is the empty text
    Op op;
    std::uint8_t count;
};

// The name a test sees for an operation ("lineto", ...).
const char* OpName(Op op);

// The calls kept since the last ClearRecord: how many, and each in order
// (index below RecordedCount()).
std::size_t RecordedCount();
const RecordedCall& RecordedAt(std::size_t index);
// A kept call's text.
const std::string& RecordedText(std::uint32_t index);
// Empties the record (texts included); it records again when the capacity
// is above 0.
void ClearRecord();
// How many calls the record keeps at most (0: none); the record is cleared.
void SetRecordCapacity(std::size_t maxCalls);
std::size_t RecordCapacity();
// Calls made while the record was full.
long CallsPastCapacity();
// Grows by one with every ClearRecord, so that a copy of the record can tell
// that it is stale.
std::uint64_t RecordGeneration();

}  // namespace kit
