// Sound through SDL audio: one WAV at a time, played by a device opened in
// the WAV's own format, so the samples go out as they are in the file.
// Plain PCM and float files are streamed from the file in device-buffer
// pieces, IMA ADPCM files are streamed and decoded a block at a time, so
// memory does not grow with the file; other encodings are decoded whole by
// SDL, from files of at most kMaxWholeDecodeFileBytes, and for an
// asynchronous start on a thread of their own. Stopping pauses the device at
// once; the device stays open for the next sound of the same format and is
// left to the process's end, so that ending never waits for SDL's audio
// thread.
#include <SDL.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "kit/window/window_internal.h"

namespace kit {
namespace {

constexpr unsigned long kSndAsync = 0x0001;
constexpr unsigned long kSndNoDefault = 0x0002;

// Samples per device buffer (the size SDL_LoadWAV asks for).
constexpr Uint16 kBufferSamples = 4096;

// Files that are not plain PCM are played only up to this size; a larger
// one gives one line and the default sound.
constexpr long long kMaxDecodedFileBytes = 32LL * 1024 * 1024;
// Those that SDL decodes whole (MS ADPCM, A-law, 24-bit, ...) only up to this
// size: SDL holds the file and its decoded samples, which are at most four
// times as large (4-bit ADPCM to 16-bit samples), at once.
constexpr long long kMaxWholeDecodeFileBytes = 4LL * 1024 * 1024;

std::mutex& SoundMutex()
{
    static std::mutex* m = new std::mutex;  // outlives the statics: the close box may stop sound at exit
    return *m;
}

// ---- alsa-lib's own messages ----------------------------------------------

// alsa-lib writes lines of its own ("ALSA lib confmisc.c:855:(parse_card)
// cannot find card '0'", eight of them) on stderr when it finds no sound
// card. SDL loads the same library on its own, so a handler set here through
// our own handle on it silences them; our one "no sound" line says the rest.
// Without the library there is nothing to silence.
extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaMessages()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
        set(IgnoreAlsaMessage);
    // The handle stays open: the handler must outlive every use of the library.
}

// ---- IMA ADPCM ------------------------------------------------------------------

Uint32 Le32(const Uint8* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<Uint32>(p[3]) << 24);
}
Uint16 Le16(const Uint8* p)
{
    return static_cast<Uint16>(p[0] | (p[1] << 8));
}

// The step sizes and the step index changes of IMA ADPCM.
constexpr Sint16 kImaSteps[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kImaIndexChange[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct ImaChannel {
    int sample = 0;
    int index = 0;
};

Sint16 ImaNext(ImaChannel& c, unsigned nibble)
{
    const int step = kImaSteps[c.index];
    int diff = step >> 3;
    if (nibble & 1)
        diff += step >> 2;
    if (nibble & 2)
        diff += step >> 1;
    if (nibble & 4)
        diff += step;
    c.sample += (nibble & 8) ? -diff : diff;
    c.sample = c.sample < -32768 ? -32768 : c.sample > 32767 ? 32767 : c.sample;
    c.index += kImaIndexChange[nibble & 15];
    c.index = c.index < 0 ? 0 : c.index > 88 ? 88 : c.index;
    return static_cast<Sint16>(c.sample);
}

// Frames in a block of `bytes` bytes (the last block of a file may be short).
std::size_t ImaFrames(std::size_t bytes, unsigned channels)
{
    const std::size_t header = 4 * channels;
    return bytes < header ? 0 : 1 + (bytes - header) / header * 8;
}

// Decodes one block into `out` (ImaFrames(bytes) frames, channels interleaved):
// a header of four bytes per channel (the first sample and the step index),
// then four bytes (eight samples, low nibble first) of each channel in turn.
void ImaDecodeBlock(const Uint8* in, std::size_t bytes, unsigned channels, Sint16* out)
{
    const std::size_t frames = ImaFrames(bytes, channels);
    if (frames == 0)
        return;
    ImaChannel state[8];
    for (unsigned c = 0; c < channels; ++c) {
        state[c].sample = static_cast<Sint16>(Le16(in + 4 * c));
        state[c].index = in[4 * c + 2] > 88 ? 88 : in[4 * c + 2];
        out[c] = static_cast<Sint16>(state[c].sample);
    }
    const Uint8* data = in + 4 * channels;
    const std::size_t groups = (frames - 1) / 8;
    for (std::size_t g = 0; g < groups; ++g)
        for (unsigned c = 0; c < channels; ++c) {
            const Uint8* p = data + (g * channels + c) * 4;
            Sint16* o = out + (1 + g * 8) * channels + c;
            for (int b = 0; b < 4; ++b) {
                o[(2 * b) * channels] = ImaNext(state[c], p[b] & 15);
                o[(2 * b + 1) * channels] = ImaNext(state[c], p[b] >> 4);
            }
        }
}

// ---- What the device plays --------------------------------------------------

// Read by SDL's audio thread in the device callback, which runs under the
// device's lock; everything else touches it only under that lock too.
struct Source {
    std::FILE* file = nullptr;  // streamed sample data (decoded as it goes when `ima`), or
    std::vector<Uint8> memory;  // samples held in memory (default tone), or
    Uint8* wav = nullptr;       // samples SDL decoded (freed with SDL_FreeWAV)
    std::size_t memoryPos = 0;
    Uint64 left = 0;   // bytes still to hand to the device
    bool done = true;  // everything was handed over (or nothing to play)
    Uint8 silence = 0;

    // IMA ADPCM: the encoded bytes still in the file, the block size and
    // channels, and the block in hand, decoded.
    bool ima = false;
    Uint64 encodedLeft = 0;
    unsigned blockAlign = 0, channels = 0;
    std::vector<Uint8> block;
    std::vector<Sint16> decoded;
    std::size_t decodedBytes = 0, decodedPos = 0;
};

// Never destroyed: SDL's audio thread may still read it while the process exits.
Source& g_source = *new Source;

// Up to `n` bytes of decoded IMA ADPCM samples into `out`; fewer at the end
// of the data or of the file.
std::size_t FillIma(Source& s, Uint8* out, std::size_t n)
{
    std::size_t filled = 0;
    while (filled < n) {
        if (s.decodedPos == s.decodedBytes) {
            const std::size_t want =
                s.encodedLeft < s.blockAlign ? static_cast<std::size_t>(s.encodedLeft) : s.blockAlign;
            const std::size_t got = want ? std::fread(s.block.data(), 1, want, s.file) : 0;
            s.encodedLeft = got < want ? 0 : s.encodedLeft - got;
            const std::size_t frames = ImaFrames(got, s.channels);
            if (frames == 0)
                break;
            ImaDecodeBlock(s.block.data(), got, s.channels, s.decoded.data());
            s.decodedBytes = frames * s.channels * 2;
            s.decodedPos = 0;
        }
        std::size_t k = s.decodedBytes - s.decodedPos;
        if (k > n - filled)
            k = n - filled;
        std::memcpy(out + filled, reinterpret_cast<const Uint8*>(s.decoded.data()) + s.decodedPos, k);
        s.decodedPos += k;
        filled += k;
    }
    return filled;
}

void Fill(void* userdata, Uint8* out, int len)
{
    Source& s = *static_cast<Source*>(userdata);
    std::size_t filled = 0;
    const std::size_t want = static_cast<std::size_t>(len);
    if (s.left > 0) {
        const std::size_t n = s.left < want ? static_cast<std::size_t>(s.left) : want;
        if (s.ima) {
            filled = FillIma(s, out, n);
        } else if (s.file) {
            filled = std::fread(out, 1, n, s.file);
        } else {
            const Uint8* from = s.wav ? s.wav : s.memory.data();
            std::memcpy(out, from + s.memoryPos, n);
            s.memoryPos += n;
            filled = n;
        }
        s.left = filled < n ? 0 : s.left - filled;  // a short read ends the sound
    }
    if (s.left == 0)
        s.done = true;
    if (filled < want)
        std::memset(out + filled, s.silence, want - filled);
}

// Under the device lock (or with no device).
void ClearSource(Source& s)
{
    if (s.file)
        std::fclose(s.file);
    s.file = nullptr;
    std::vector<Uint8>().swap(s.memory);
    if (s.wav)
        SDL_FreeWAV(s.wav);
    s.wav = nullptr;
    s.memoryPos = 0;
    s.left = 0;
    s.done = true;
    s.ima = false;
    s.encodedLeft = 0;
    std::vector<Uint8>().swap(s.block);
    std::vector<Sint16>().swap(s.decoded);
    s.decodedBytes = s.decodedPos = 0;
}

// Hands what `from` holds over to `to` (which is cleared first); `from` is left empty.
void MoveSource(Source& to, Source& from)
{
    ClearSource(to);
    to.file = from.file;
    to.memory.swap(from.memory);
    to.wav = from.wav;
    to.left = from.left;
    to.done = from.left == 0;
    to.ima = from.ima;
    to.encodedLeft = from.encodedLeft;
    to.blockAlign = from.blockAlign;
    to.channels = from.channels;
    to.block.swap(from.block);
    to.decoded.swap(from.decoded);
    from.file = nullptr;
    from.wav = nullptr;
    ClearSource(from);
}

// ---- The device ---------------------------------------------------------------

// Under SoundMutex().
SDL_AudioDeviceID g_device = 0;
SDL_AudioSpec g_deviceSpec{};
bool g_audio_init_tried = false;
bool g_audio_ok = false;
bool g_no_device_told = false;
unsigned g_generation = 0;  // counts sounds started and stops

void TellNoDevice(const char* why)
{
    if (g_no_device_told)
        return;
    g_no_device_told = true;
    std::fprintf(stderr, "no sound: no sound device could be opened (%s)\n", why);
}

bool EnsureAudio()
{
    if (!g_audio_init_tried) {
        g_audio_init_tried = true;
        SilenceAlsaMessages();
        g_audio_ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!g_audio_ok)
            TellNoDevice(SDL_GetError());
    }
    return g_audio_ok;
}

// Silence from now on: the device is paused and what it was playing dropped.
void StopLocked()
{
    ++g_generation;
    if (!g_device)
        return;
    SDL_PauseAudioDevice(g_device, 1);
    SDL_LockAudioDevice(g_device);
    ClearSource(g_source);
    SDL_UnlockAudioDevice(g_device);
}

bool SameFormat(const SDL_AudioSpec& a, const SDL_AudioSpec& b)
{
    return a.freq == b.freq && a.format == b.format && a.channels == b.channels && a.samples == b.samples;
}

// A device playing `spec`: the open one when its format fits, else a new one.
bool DeviceFor(const SDL_AudioSpec& spec)
{
    if (g_device && SameFormat(g_deviceSpec, spec))
        return true;
    if (g_device) {
        // Another format: only here does a close wait for SDL's audio thread.
        SDL_CloseAudioDevice(g_device);
        g_device = 0;
    }
    SDL_AudioSpec want = spec;
    want.callback = Fill;
    want.userdata = &g_source;
    SDL_AudioSpec have;
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!g_device) {
        TellNoDevice(SDL_GetError());
        return false;
    }
    g_deviceSpec = want;
    return true;
}

// Starts `src` (moved in) on a device of format `spec`.
bool Start(const SDL_AudioSpec& spec, Source&& src)
{
    if (!DeviceFor(spec)) {
        ClearSource(src);
        return false;
    }
    SDL_LockAudioDevice(g_device);
    MoveSource(g_source, src);
    g_source.silence = spec.format == AUDIO_U8 ? 0x80 : 0;
    SDL_UnlockAudioDevice(g_device);
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

// ---- Files ----------------------------------------------------------------------

// A Windows-style name (".\name", "dir\name") as a path here.
std::string LocalPath(const char* name)
{
    std::string path(name);
    if (path.size() >= 2 && path[0] == '.' && (path[1] == '\\' || path[1] == '/'))
        path.erase(0, 2);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

bool IsRegularFile(const std::string& path, long long& size)
{
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    size = st.st_size;
    return true;
}

// What the header of a WAV file says about its sample data.
struct WavLayout {
    bool wave = false;        // starts as a RIFF WAVE file
    bool riff = false;        // a RIFF WAVE file with a format and a data chunk
    bool streamable = false;  // samples the device takes as they are
    bool ima = false;         // IMA ADPCM, decoded as it is streamed
    SDL_AudioSpec spec{};
    long long dataOffset = 0;
    Uint64 dataBytes = 0;  // streamable: whole sample frames within the file; IMA: encoded bytes
    Uint16 blockAlign = 0;
    Uint64 decodedBytes = 0;  // IMA: the samples it decodes to
};

constexpr Uint16 kWavePcm = 1;
constexpr Uint16 kWaveFloat = 3;
constexpr Uint16 kWaveImaAdpcm = 0x11;
constexpr Uint16 kWaveExtensible = 0xFFFE;

// Reads the chunk headers up to the data chunk; plain PCM of 8, 16 or 32
// bits and 32-bit float are streamable, IMA ADPCM of 4 bits is streamed and
// decoded, every other encoding is left to SDL's decoder.
WavLayout ReadLayout(std::FILE* f, long long fileSize)
{
    WavLayout w;
    Uint8 head[12];
    if (std::fread(head, 1, 12, f) != 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return w;
    w.wave = true;
    bool haveFormat = false;
    Uint64 factFrames = 0;
    bool haveFact = false;
    Uint16 tag = 0, channels = 0, blockAlign = 0, bits = 0;
    Uint32 rate = 0;
    long long pos = 12;
    for (int chunks = 0; chunks < 1000; ++chunks) {
        Uint8 ch[8];
        if (std::fread(ch, 1, 8, f) != 8)
            return w;
        const Uint32 size = Le32(ch + 4);
        pos += 8;
        long long skip = static_cast<long long>(size) + (size & 1);  // chunks are word-aligned
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            Uint8 fmt[40] = {};
            const std::size_t n = size < sizeof fmt ? size : sizeof fmt;
            if (n < 16 || std::fread(fmt, 1, n, f) != n)
                return w;
            tag = Le16(fmt);
            channels = Le16(fmt + 2);
            rate = Le32(fmt + 4);
            blockAlign = Le16(fmt + 12);
            bits = Le16(fmt + 14);
            if (tag == kWaveExtensible && n >= 26)
                tag = Le16(fmt + 24);  // the sub-format's first two bytes
            haveFormat = true;
            skip -= static_cast<long long>(n);
            pos += static_cast<long long>(n);
        } else if (std::memcmp(ch, "fact", 4) == 0 && size >= 4) {
            Uint8 fact[4];
            if (std::fread(fact, 1, 4, f) != 4)
                return w;
            factFrames = Le32(fact);
            haveFact = true;
            skip -= 4;
            pos += 4;
        } else if (std::memcmp(ch, "data", 4) == 0) {
            if (!haveFormat)
                return w;
            w.riff = true;
            w.dataOffset = pos;
            Uint64 bytes = size;
            if (pos + static_cast<long long>(bytes) > fileSize)
                bytes = static_cast<Uint64>(fileSize - pos);
            SDL_AudioFormat format = 0;
            if (tag == kWavePcm && bits == 8)
                format = AUDIO_U8;
            if (tag == kWavePcm && bits == 16)
                format = AUDIO_S16LSB;
            if (tag == kWavePcm && bits == 32)
                format = AUDIO_S32LSB;
            if (tag == kWaveFloat && bits == 32)
                format = AUDIO_F32LSB;
            const bool layoutOk =
                channels >= 1 && channels <= 8 && rate >= 1 && rate <= 384000 && blockAlign == channels * (bits / 8);
            if (format && layoutOk) {
                w.streamable = true;
                w.spec.freq = static_cast<int>(rate);
                w.spec.format = format;
                w.spec.channels = static_cast<Uint8>(channels);
                w.spec.samples = kBufferSamples;
                w.dataBytes = bytes - bytes % blockAlign;
            }
            const unsigned header = 4u * channels;
            if (tag == kWaveImaAdpcm && bits == 4 && channels >= 1 && channels <= 8 && rate >= 1 && rate <= 384000 &&
                blockAlign > header && (blockAlign - header) % header == 0) {
                w.ima = true;
                w.spec.freq = static_cast<int>(rate);
                w.spec.format = AUDIO_S16LSB;
                w.spec.channels = static_cast<Uint8>(channels);
                w.spec.samples = kBufferSamples;
                w.dataBytes = bytes;
                w.blockAlign = blockAlign;
                Uint64 frames = bytes / blockAlign * ImaFrames(blockAlign, channels) +
                                ImaFrames(static_cast<std::size_t>(bytes % blockAlign), channels);
                if (haveFact && factFrames < frames)
                    frames = factFrames;  // the last block's padding is no sound
                w.decodedBytes = frames * channels * 2;
            }
            return w;
        }
        if (pos + skip > fileSize || std::fseek(f, static_cast<long>(skip), SEEK_CUR) != 0)
            return w;
        pos += skip;
    }
    return w;
}

// The default sound for a missing file: a short bell-like tone.
Source DefaultSound(SDL_AudioSpec& spec)
{
    SDL_zero(spec);
    spec.freq = 22050;
    spec.format = AUDIO_S16SYS;
    spec.channels = 1;
    spec.samples = 1024;
    const int n = spec.freq * 3 / 10;
    Source s;
    s.memory.resize(static_cast<size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / spec.freq;
        const double env = std::exp(-t * 12.0) * (i < 64 ? i / 64.0 : 1.0);
        const Sint16 v = static_cast<Sint16>(9000.0 * env * std::sin(2.0 * std::numbers::pi * 880.0 * t));
        std::memcpy(&s.memory[static_cast<size_t>(i) * 2], &v, 2);
    }
    s.left = s.memory.size();
    return s;
}

// What a WAV file gives.
enum class FileSound {
    kReady,        // `src` plays it
    kDecodeWhole,  // SDL is to decode it (DecodeWhole)
    kTooLarge,     // too large to play (one line said so)
    kNone,         // no sound (one line said why)
};

// Opens a WAV file for playing; for a streamed file `spec` and `src` are set.
FileSound OpenFileSound(const std::string& path, long long fileSize, bool defaultAllowed, SDL_AudioSpec& spec,
                        Source& src)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        std::fprintf(stderr, "no sound: cannot open the WAV file %s: %s\n", path.c_str(), std::strerror(errno));
        return FileSound::kNone;
    }
    const WavLayout w = ReadLayout(f, fileSize);
    const bool streamed = w.streamable || (w.ima && fileSize <= kMaxDecodedFileBytes);
    if (streamed && std::fseek(f, static_cast<long>(w.dataOffset), SEEK_SET) == 0) {
        spec = w.spec;
        src.file = f;
        if (w.ima) {
            src.ima = true;
            src.left = w.decodedBytes;
            src.encodedLeft = w.dataBytes;
            src.blockAlign = w.blockAlign;
            src.channels = w.spec.channels;
            src.block.resize(w.blockAlign);
            src.decoded.resize(ImaFrames(w.blockAlign, w.spec.channels) * w.spec.channels);
        } else {
            src.left = w.dataBytes;
        }
        return FileSound::kReady;
    }
    std::fclose(f);
    const char* const orDefault = defaultAllowed ? "; playing the default sound" : "";
    if (w.riff && fileSize > kMaxDecodedFileBytes) {
        std::fprintf(stderr, "no sound: the WAV file %s is not plain PCM and larger than %lld MB%s\n", path.c_str(),
                     kMaxDecodedFileBytes / (1024 * 1024), orDefault);
        return FileSound::kTooLarge;
    }
    if (w.riff && !w.ima && fileSize > kMaxWholeDecodeFileBytes) {
        std::fprintf(stderr, "no sound: the WAV file %s is neither plain PCM nor IMA ADPCM and larger than %lld MB%s\n",
                     path.c_str(), kMaxWholeDecodeFileBytes / (1024 * 1024), orDefault);
        return FileSound::kTooLarge;
    }
    if (!w.wave || (!w.riff && fileSize > kMaxWholeDecodeFileBytes)) {
        std::fprintf(stderr, "no sound: cannot decode the WAV file %s: not a RIFF WAVE file\n", path.c_str());
        return FileSound::kNone;
    }
    return FileSound::kDecodeWhole;
}

// SDL's decoding of a whole file (of at most kMaxWholeDecodeFileBytes); false
// after one line on stderr.
bool DecodeWhole(const std::string& path, SDL_AudioSpec& spec, Source& src)
{
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
        std::fprintf(stderr, "no sound: cannot decode the WAV file %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    src.wav = buf;
    src.left = len;
    return true;
}

// An asynchronous start of a file SDL decodes whole: the decoding runs here,
// on a thread of its own, and the sound starts unless another sound or a
// stop came meanwhile.
void DecodeAndStart(std::string path, unsigned generation)
{
    SDL_AudioSpec spec{};
    Source src;
    const bool decoded = DecodeWhole(path, spec, src);
    std::lock_guard<std::mutex> lock(SoundMutex());
    if (!decoded)
        return;
    if (g_generation != generation) {
        ClearSource(src);
        return;
    }
    Start(spec, std::move(src));
}

}  // namespace

void StopSound()
{
    std::lock_guard<std::mutex> lock(SoundMutex());
    StopLocked();
}

bool StopSoundForExit()
{
    std::unique_lock<std::mutex> lock(SoundMutex(), std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    StopLocked();
    return true;
}

void PlaySoundFile(const char* name, unsigned long flags)
{
    std::unique_lock<std::mutex> lock(SoundMutex());
    StopLocked();
    if (!name)
        return;
    if (!EnsureAudio())
        return;

    const std::string path = LocalPath(name);
    const bool defaultAllowed = !(flags & kSndNoDefault);
    SDL_AudioSpec spec{};
    Source src;
    long long size = 0;
    const bool isFile = IsRegularFile(path, size);
    FileSound got = isFile ? OpenFileSound(path, size, defaultAllowed, spec, src) : FileSound::kNone;
    if (got == FileSound::kDecodeWhole && (flags & kSndAsync)) {
        std::thread(DecodeAndStart, path, g_generation).detach();
        return;
    }
    if (got == FileSound::kDecodeWhole)
        got = DecodeWhole(path, spec, src) ? FileSound::kReady : FileSound::kNone;
    if ((got == FileSound::kTooLarge || !isFile) && defaultAllowed) {
        src = DefaultSound(spec);
        got = FileSound::kReady;
    }
    if (got != FileSound::kReady || !Start(spec, std::move(src)) || (flags & kSndAsync))
        return;

    // Synchronous: wait until everything was handed to the device (or a stop
    // came), then for the device's last buffer to go out.
    const unsigned generation = g_generation;
    const SDL_AudioDeviceID dev = g_device;
    const int lastBufferMs = 1000 * g_deviceSpec.samples / g_deviceSpec.freq + 10;
    lock.unlock();
    for (;;) {
        {
            std::lock_guard<std::mutex> relock(SoundMutex());
            if (g_generation != generation)
                return;
            SDL_LockAudioDevice(dev);
            const bool done = g_source.done;
            SDL_UnlockAudioDevice(dev);
            if (done)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(lastBufferMs));
}

}  // namespace kit
