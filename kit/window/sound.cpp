// Sound through SDL audio: one WAV at a time, queued to a device opened in
// the WAV's own format, so the samples go out as they are in the file.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <numbers>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "kit/window/window_internal.h"

namespace kit {
namespace {

constexpr unsigned long kSndAsync = 0x0001;
constexpr unsigned long kSndNoDefault = 0x0002;

std::mutex& SoundMutex() {
    static std::mutex* m = new std::mutex;  // outlives the statics: the close box may stop sound at exit
    return *m;
}

SDL_AudioDeviceID g_device = 0;  // under SoundMutex()
bool g_audio_init_tried = false;
bool g_audio_ok = false;
bool g_device_error_told = false;

void StopLocked() {
    if (g_device) {
        SDL_ClearQueuedAudio(g_device);
        SDL_CloseAudioDevice(g_device);
        g_device = 0;
    }
}

bool EnsureAudio() {
    if (!g_audio_init_tried) {
        g_audio_init_tried = true;
        g_audio_ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!g_audio_ok) {
            std::fprintf(stderr, "no sound: the audio system cannot start: %s\n", SDL_GetError());
            g_device_error_told = true;
        }
    }
    return g_audio_ok;
}

// A Windows-style name (".\name", "dir\name") as a path here.
std::string LocalPath(const char* name) {
    std::string path(name);
    if (path.size() >= 2 && path[0] == '.' && (path[1] == '\\' || path[1] == '/')) path.erase(0, 2);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

bool FileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The default sound for a missing file: a short bell-like tone.
std::vector<Uint8> DefaultSound(SDL_AudioSpec& spec) {
    SDL_zero(spec);
    spec.freq = 22050;
    spec.format = AUDIO_S16SYS;
    spec.channels = 1;
    spec.samples = 1024;
    const int n = spec.freq * 3 / 10;
    std::vector<Uint8> bytes(static_cast<size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / spec.freq;
        const double env = std::exp(-t * 12.0) * (i < 64 ? i / 64.0 : 1.0);
        const Sint16 v = static_cast<Sint16>(9000.0 * env * std::sin(2.0 * std::numbers::pi * 880.0 * t));
        SDL_memcpy(&bytes[static_cast<size_t>(i) * 2], &v, 2);
    }
    return bytes;
}

bool QueueAndPlay(const SDL_AudioSpec& want, const Uint8* data, Uint32 len) {
    SDL_AudioSpec spec = want;
    spec.callback = nullptr;
    spec.userdata = nullptr;
    g_device = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
    if (!g_device) {
        if (!g_device_error_told) {
            std::fprintf(stderr, "no sound: the audio device cannot be opened: %s\n", SDL_GetError());
            g_device_error_told = true;
        }
        return false;
    }
    if (SDL_QueueAudio(g_device, data, len) != 0) {
        std::fprintf(stderr, "no sound: cannot queue the samples: %s\n", SDL_GetError());
        StopLocked();
        return false;
    }
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

}  // namespace

void StopSound() {
    std::lock_guard<std::mutex> lock(SoundMutex());
    StopLocked();
}

void PlaySoundFile(const char* name, unsigned long flags) {
    std::unique_lock<std::mutex> lock(SoundMutex());
    StopLocked();
    if (!name) return;
    if (!EnsureAudio()) return;

    const std::string path = LocalPath(name);
    bool playing = false;
    if (FileExists(path)) {
        SDL_AudioSpec spec;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
            std::fprintf(stderr, "no sound: cannot decode the WAV file %s: %s\n", path.c_str(), SDL_GetError());
            return;
        }
        playing = QueueAndPlay(spec, buf, len);
        SDL_FreeWAV(buf);
    } else if (!(flags & kSndNoDefault)) {
        SDL_AudioSpec spec;
        const std::vector<Uint8> tone = DefaultSound(spec);
        playing = QueueAndPlay(spec, tone.data(), static_cast<Uint32>(tone.size()));
    }
    if (!playing || (flags & kSndAsync)) return;
    // Synchronous: wait until the queue has drained, then let the device's
    // last buffer go out.
    const SDL_AudioDeviceID dev = g_device;
    lock.unlock();
    for (;;) {
        {
            std::lock_guard<std::mutex> relock(SoundMutex());
            if (g_device != dev || SDL_GetQueuedAudioSize(dev) == 0) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

}  // namespace kit
