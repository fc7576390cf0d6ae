// The call record: compact entries (an operation number, up to six 32-bit
// arguments, a text index, the time) with a capacity, so that a run of any
// length keeps a bounded record. Texts are kept once each. The entries live
// in blocks that stay allocated when the record is emptied, so that later
// runs in the same process write to memory already mapped.
#include "kit/headless/record.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/headless.h"

namespace kit {

bool gRecording = true;

namespace {

constexpr std::size_t kBlockCalls = 16384;
std::vector<std::unique_ptr<RecordedCall[]>> gBlocks;
std::size_t gCount = 0;
std::size_t gCapacity = kDefaultRecordLimit;
long gPastCapacity = 0;
std::uint64_t gGeneration = 0;

// Texts by index, and the index of each text; index 0 is the empty text.
std::vector<const std::string*> gTexts;
std::unordered_map<std::string, std::uint32_t> gTextIndex;
// Distinct texts kept at most: past it the record counts as full, so that
// the texts stay bounded as well.
constexpr std::size_t kTextLimit = 100000;

const char* const kOpNames[kOpCount] = {
    "initwindow", "setcolor",     "setlinestyle", "setfillstyle", "floodfill", "rectangle",  "moveto",
    "lineto",     "settextstyle", "outtextxy",    "delay",        "getch",     "PlaySoundA",
};

void ClearTexts()
{
    gTexts.clear();
    gTextIndex.clear();
    auto empty = gTextIndex.emplace(std::string(), 0u).first;
    gTexts.push_back(&empty->first);
}

// Index of `text`, kept anew when needed; false when no room is left.
bool TextIndex(const char* text, std::uint32_t& index)
{
    if (gTexts.empty())
        ClearTexts();
    if (!text || !*text) {
        index = 0;
        return true;
    }
    std::string key(text);
    auto found = gTextIndex.find(key);
    if (found != gTextIndex.end()) {
        index = found->second;
        return true;
    }
    if (gTexts.size() >= kTextLimit)
        return false;
    index = static_cast<std::uint32_t>(gTexts.size());
    auto added = gTextIndex.emplace(std::move(key), index).first;
    gTexts.push_back(&added->first);
    return true;
}

// A call that finds the record full is counted; the first one says so.
void Overflow()
{
    if (gPastCapacity++ == 0)
        std::fprintf(stderr, "kit: the call record is full at %zu calls; later calls are not recorded\n", gCount);
}

}  // namespace

const char* OpName(Op op)
{
    const auto n = static_cast<unsigned>(op);
    return n < kOpCount ? kOpNames[n] : "?";
}

void RecordCall(Op op, const long* args, int count, const char* text)
{
    if (!gRecording)
        return;
    std::uint32_t textIndex = 0;
    if (gCount >= gCapacity || !TextIndex(text, textIndex)) {
        Overflow();
        return;
    }
    const std::size_t block = gCount / kBlockCalls;
    if (block == gBlocks.size())
        gBlocks.emplace_back(new RecordedCall[kBlockCalls]);
    RecordedCall& call = gBlocks[block][gCount % kBlockCalls];
    call.time = BackendNowMs();
    call.op = op;
    call.count = static_cast<std::uint8_t>(count < kMaxRecordedArgs ? count : kMaxRecordedArgs);
    for (int k = 0; k < kMaxRecordedArgs; ++k)
        call.args[k] = k < call.count ? static_cast<std::int32_t>(args[k]) : 0;
    call.text = textIndex;
    ++gCount;
}

std::size_t RecordedCount()
{
    return gCount;
}

const RecordedCall& RecordedAt(std::size_t index)
{
    return gBlocks[index / kBlockCalls][index % kBlockCalls];
}

const std::string& RecordedText(std::uint32_t index)
{
    if (gTexts.empty())
        ClearTexts();
    return *gTexts[index < gTexts.size() ? index : 0];
}

void ClearRecord()
{
    gCount = 0;
    // Blocks beyond what the capacity can use are given back.
    const std::size_t needed = (gCapacity + kBlockCalls - 1) / kBlockCalls;
    if (gBlocks.size() > needed)
        gBlocks.resize(needed);
    ClearTexts();
    gPastCapacity = 0;
    ++gGeneration;
    gRecording = gCapacity > 0;
}

void SetRecordCapacity(std::size_t maxCalls)
{
    gCapacity = maxCalls;
    ClearRecord();
}

std::size_t RecordCapacity()
{
    return gCapacity;
}

long CallsPastCapacity()
{
    return gPastCapacity;
}

std::uint64_t RecordGeneration()
{
    return gGeneration;
}

}  // namespace kit
