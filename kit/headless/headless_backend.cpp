// The headless variant: no window and no audio. delay advances a virtual
// clock, getch reads a key script (and can take a copy of the canvas first),
// and the kit's calls are recorded.
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "kit/backend.h"
#include "kit/core/state.h"
#include "kit/headless.h"
#include "kit/headless/record.h"

namespace kit {

namespace {
// Only BackendDelay advances this clock; each recorded call is stamped with it through
// BackendNowMs.
long gNow = 0;
std::deque<int> gKeys;
int gReadsPast = 0;
// Counts every getch since HeadlessReset, reads past the script included, so SnapshotAtRead can
// match the n-th read.
int gReads = 0;

int gSnapshotRead = 0;
std::vector<std::uint8_t> gSnapshot;  // kCanvasWidth * kCanvasHeight palette indices once taken

// Calls() as last brought up to date, and the record it was built from.
std::vector<Call> gView;
// Starts at all ones so that it differs from the record's generation and the first Calls() starts
// from an empty view.
std::uint64_t gViewGeneration = ~std::uint64_t{0};

Call ToCall(const RecordedCall& r)
{
    Call c;
    c.op = OpName(r.op);
    c.args.assign(r.args, r.args + r.count);
    c.text = RecordedText(r.text);
    c.time = r.time;
    return c;
}

// The buffer is sized before the canvas mutex is taken; the rows are then copied one by one
// because the canvas is reached a row at a time through CanvasRow.
void TakeSnapshot()
{
    gSnapshot.resize(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight);
    std::lock_guard<std::mutex> lock(CanvasMutex());
    for (int y = 0; y < kCanvasHeight; ++y)
        std::memcpy(gSnapshot.data() + static_cast<std::size_t>(y) * kCanvasWidth, CanvasRow(y), kCanvasWidth);
}
}  // namespace

void BackendOpen(int, int, const char*, int, int) {}
void BackendCanvasChanged() {}
void BackendDelay(int ms)
{
    gNow += ms;
}

int BackendGetch()
{
    // The copy is taken before a key is popped and before the script-end test, so it also happens
    // on a read past the script: with two scripted keys, SnapshotAtRead(3) copies the canvas at
    // the read that returns Escape.
    if (++gReads == gSnapshotRead)
        TakeSnapshot();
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
long BackendNowMs()
{
    return gNow;
}

void HeadlessReset()
{
    ClearCanvas();
    {
        std::lock_guard<std::mutex> lock(CanvasMutex());
        int x0, y0, x1, y1;
        // Takes and drops the dirty rectangle that ClearCanvas left, under the canvas mutex; the
        // values are not used.
        TakeDirty(x0, y0, x1, y1);
    }
    ResetState();
    // Setting the capacity also empties the record and raises its generation.
    SetRecordCapacity(kDefaultRecordLimit);
    gView.clear();
    gNow = 0;
    gKeys.clear();
    gReadsPast = 0;
    gReads = 0;
    gSnapshotRead = 0;
    gSnapshot.clear();  // its memory is kept for the next copy
}

void SetKeyScript(const std::vector<int>& keys)
{
    gKeys.assign(keys.begin(), keys.end());
    gReadsPast = 0;
}

void SetKeyScript(const std::string& keys)
{
    gKeys.clear();
    // Each byte goes through unsigned char, so bytes above 127 become keys 128..255 rather than
    // negative ones.
    for (unsigned char c : keys)
        gKeys.push_back(c);
    gReadsPast = 0;
}

void AppendKeys(const std::vector<int>& keys)
{
    // Unlike SetKeyScript, this leaves the count of reads past the script as it was.
    gKeys.insert(gKeys.end(), keys.begin(), keys.end());
}
int KeysLeft()
{
    return static_cast<int>(gKeys.size());
}
int ReadsPastScript()
{
    return gReadsPast;
}

long Now()
{
    return gNow;
}

const std::vector<Call>& Calls()
{
    // A raised generation means the record was emptied since the view was built, so the view
    // starts over; otherwise only the entries added since are converted: with 10 calls in the view
    // and 15 kept, five are converted.
    if (gViewGeneration != RecordGeneration()) {
        gView.clear();
        gViewGeneration = RecordGeneration();
    }
    const std::size_t count = RecordedCount();
    gView.reserve(count);
    for (std::size_t i = gView.size(); i < count; ++i)
        gView.push_back(ToCall(RecordedAt(i)));
    return gView;
}

void ClearCalls()
{
    ClearRecord();
    gView.clear();
}

std::vector<Call> CallsNamed(const std::string& op)
{
    std::vector<Call> out;
    for (int n = 0; n < kOpCount; ++n) {
        // A name that matches no operation gives an empty result.
        if (op != OpName(static_cast<Op>(n)))
            continue;
        for (std::size_t i = 0; i < RecordedCount(); ++i)
            if (RecordedAt(i).op == static_cast<Op>(n))
                out.push_back(ToCall(RecordedAt(i)));
    }
    return out;
}

std::size_t CallCount()
{
    return RecordedCount();
}

void SetRecordLimit(std::size_t maxCalls)
{
    SetRecordCapacity(maxCalls);
    gView.clear();
}

std::size_t RecordLimit()
{
    return RecordCapacity();
}
long CallsNotRecorded()
{
    return CallsPastCapacity();
}

void SnapshotAtRead(int n)
{
    // Zero never matches a read, since gReads is at least 1 after its increment.
    gSnapshotRead = n > 0 ? n : 0;
}
bool SnapshotTaken()
{
    return !gSnapshot.empty();
}

int SnapshotPixel(int x, int y)
{
    if (gSnapshot.empty() || x < 0 || y < 0 || x >= kCanvasWidth || y >= kCanvasHeight)
        return -1;
    return gSnapshot[static_cast<std::size_t>(y) * kCanvasWidth + x];
}

const std::uint8_t* SnapshotPixels()
{
    return gSnapshot.empty() ? nullptr : gSnapshot.data();
}

int Pixel(int x, int y)
{
    if (x < 0 || y < 0 || x >= kCanvasWidth || y >= kCanvasHeight)
        return -1;
    std::lock_guard<std::mutex> lock(CanvasMutex());
    return CanvasRow(y)[x];
}

long CountPixels(int color)
{
    long n = 0;
    std::lock_guard<std::mutex> lock(CanvasMutex());
    for (int y = 0; y < kCanvasHeight; ++y) {
        const std::uint8_t* row = CanvasRow(y);
        for (int x = 0; x < kCanvasWidth; ++x)
            n += row[x] == color;
    }
    return n;
}

int CurrentColor()
{
    return State().color;
}
int CurrentX()
{
    return State().x;
}
int CurrentY()
{
    return State().y;
}
int CurrentThickness()
{
    return State().thickness;
}
int CurrentFillColor()
{
    return State().fillColor;
}
int CurrentFont()
{
    return State().font;
}
int CurrentTextSize()
{
    return State().charSize;
}

int TextHeight()
{
    return CellHeight();
}
int TextWidth(const char* text)
{
    return TextPixelWidth(text);
}

}  // namespace kit
