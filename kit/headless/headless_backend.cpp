// The headless variant: no window and no audio. delay advances a virtual
// clock, getch reads a key script, and every kit call is recorded.
#include <deque>
#include <mutex>

#include "kit/backend.h"
#include "kit/core/state.h"
#include "kit/headless.h"

namespace kit {

namespace {
long gNow = 0;
std::deque<int> gKeys;
int gReadsPast = 0;
}  // namespace

void BackendOpen(int, int, const char*, int, int) {}
void BackendCanvasChanged() {}
void BackendDelay(int ms) { gNow += ms; }

int BackendGetch() {
    if (gKeys.empty()) {
        ++gReadsPast;
        return kScriptEnd;
    }
    int key = gKeys.front();
    gKeys.pop_front();
    return key;
}

// Nothing plays; the call record keeps what was asked and when.
void BackendPlaySound(const char*, unsigned long) {}
long BackendNowMs() { return gNow; }
bool BackendRecordsCalls() { return true; }

void HeadlessReset() {
    ClearCanvas();
    {
        std::lock_guard<std::mutex> lock(CanvasMutex());
        int x0, y0, x1, y1;
        TakeDirty(x0, y0, x1, y1);
    }
    ResetState();
    CallRecord().clear();
    gNow = 0;
    gKeys.clear();
    gReadsPast = 0;
}

void SetKeyScript(const std::vector<int>& keys) {
    gKeys.assign(keys.begin(), keys.end());
    gReadsPast = 0;
}

void SetKeyScript(const std::string& keys) {
    gKeys.clear();
    for (unsigned char c : keys) gKeys.push_back(c);
    gReadsPast = 0;
}

void AppendKeys(const std::vector<int>& keys) { gKeys.insert(gKeys.end(), keys.begin(), keys.end()); }
int KeysLeft() { return static_cast<int>(gKeys.size()); }
int ReadsPastScript() { return gReadsPast; }

long Now() { return gNow; }

const std::vector<Call>& Calls() { return CallRecord(); }
void ClearCalls() { CallRecord().clear(); }

std::vector<Call> CallsNamed(const std::string& op) {
    std::vector<Call> out;
    for (const Call& c : CallRecord())
        if (c.op == op) out.push_back(c);
    return out;
}

int Pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return -1;
    std::lock_guard<std::mutex> lock(CanvasMutex());
    return CanvasRow(y)[x];
}

long CountPixels(int color) {
    long n = 0;
    std::lock_guard<std::mutex> lock(CanvasMutex());
    for (int y = 0; y < kH; ++y) {
        const std::uint8_t* row = CanvasRow(y);
        for (int x = 0; x < kW; ++x) n += row[x] == color;
    }
    return n;
}

int CurrentColor() { return State().color; }
int CurrentX() { return State().x; }
int CurrentY() { return State().y; }
int CurrentThickness() { return State().thickness; }
int CurrentFillColor() { return State().fillColor; }
int CurrentFont() { return State().font; }
int CurrentTextSize() { return State().charSize; }

int TextHeight() { return CellHeight(); }
int TextWidth(const char* text) { return TextPixelWidth(text); }

}  // namespace kit
