// Inside the kit: the canvas and state shared by both variants, and the
// hooks each variant (window or headless) provides.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace kit {

constexpr int kW = 1900;
constexpr int kH = 1000;

extern const std::uint8_t kPalette[16][3];

// The canvas of palette indices. Drawing operations write it on the main
// thread while holding CanvasMutex(); the window thread reads it under the
// same mutex. Each write widens the dirty rectangle.
std::mutex& CanvasMutex();
std::uint8_t* CanvasRow(int y);           // caller holds the mutex
void MarkDirty(int x0, int y0, int x1, int y1);  // caller holds the mutex; inclusive
// Takes and clears the dirty rectangle; false when nothing changed. Caller holds the mutex.
bool TakeDirty(int& x0, int& y0, int& x1, int& y1);
void ClearCanvas();                       // takes the mutex itself

// Implemented by the variant linked in.
void BackendOpen(int width, int height, const char* title, int left, int top);
void BackendCanvasChanged();              // called after a drawing call, mutex released
void BackendDelay(int ms);
int BackendGetch();
void BackendPlaySound(const char* name, unsigned long flags);
long BackendNowMs();
bool BackendRecordsCalls();

// Recording (only when BackendRecordsCalls()).
void Record(const char* op, std::vector<long> args, const std::string& text = std::string());

}  // namespace kit
