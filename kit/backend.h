// Inside the kit: the canvas and state shared by both variants, and the
// hooks each variant (window or headless) provides.
#pragma once

#include <cstdint>
#include <mutex>

#include "kit/bgikit.h"

namespace kit {

extern const std::uint8_t kPalette[16][3];

// The canvas of palette indices. Drawing operations write it on the main
// thread while holding CanvasMutex(); the window thread reads it under the
// same mutex. Each write widens the dirty rectangle.
std::mutex& CanvasMutex();
std::uint8_t* CanvasRow(int y);                  // caller holds the mutex
void MarkDirty(int x0, int y0, int x1, int y1);  // caller holds the mutex; inclusive
// Takes and clears the dirty rectangle; false when nothing changed. Caller holds the mutex.
bool TakeDirty(int& x0, int& y0, int& x1, int& y1);
void ClearCanvas();  // takes the mutex itself

// Implemented by the variant linked in.
void BackendOpen(int width, int height, const char* title, int left, int top);
void BackendCanvasChanged();  // called after a drawing call, mutex released
void BackendDelay(int ms);
int BackendGetch();
void BackendPlaySound(const char* name, unsigned long flags);
long BackendNowMs();

// The call record. Each drawing, key and sound call records itself with
// Record(op, args...) or RecordWithText(op, text, args...); the variant
// keeps the record (the headless one, kit/headless/record.cpp) or keeps
// none (the window variant: gRecording stays false). While gRecording is
// false (also a headless record that is full or that keeps nothing) a call
// costs one test of the flag: no argument list is built and nothing is
// allocated.
enum class Op : std::uint8_t {
    kInitwindow,
    kSetcolor,
    kSetlinestyle,
    kSetfillstyle,
    kFloodfill,
    kRectangle,
    kMoveto,
    kLineto,
    kSettextstyle,
    kOuttextxy,
    kDelay,
    kGetch,
    kPlaySoundA,
};
constexpr int kOpCount = 13;
constexpr int kMaxRecordedArgs = 6;

// Both implemented by the variant linked in.
extern bool gRecording;
// Keeps one call: `count` integer arguments (at most kMaxRecordedArgs, kept
// as 32-bit values) and a text (null for none). Only while gRecording.
void RecordCall(Op op, const long* args, int count, const char* text);

template <typename... Args>
inline void RecordWithText(Op op, const char* text, Args... args)
{
    static_assert(sizeof...(Args) <= kMaxRecordedArgs, "too many arguments to record");
    if (!gRecording)
        return;
    const long list[sizeof...(Args) + 1] = {static_cast<long>(args)...};
    RecordCall(op, list, static_cast<int>(sizeof...(Args)), text);
}

template <typename... Args>
inline void Record(Op op, Args... args)
{
    RecordWithText(op, nullptr, args...);
}

}  // namespace kit
