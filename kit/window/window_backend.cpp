// The window variant: one window thread owns SDL video (window, events,
// presenting); the program's thread draws into the core's canvas, sleeps in
// delay and waits for keys in getch.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/backend.h"
#include "kit/window/window_internal.h"

namespace kit {
namespace {

// Presents at most this often, so that a burst of drawing calls costs one
// upload instead of one per call.
constexpr Uint32 kMinPresentIntervalMs = 10;

struct WindowState {
    std::mutex mutex;  // guards everything below except the atomics
    std::condition_variable opened_cv;
    bool open_done = false;
    bool open_ok = false;
    std::string open_error;

    std::condition_variable keys_cv;
    std::deque<int> keys;

    bool stopping = false;  // the process is exiting normally
    bool parked = false;
    std::condition_variable parked_cv;

    int width = kW;
    int height = kH;
    std::string title;
    int left = 0;
    int top = 0;
};

// Never destroyed: the window thread may still use it while the process exits.
WindowState& WinState() {
    static WindowState* s = new WindowState;
    return *s;
}

std::atomic<bool> g_window_open{false};
std::atomic<bool> g_wake_pending{false};
Uint32 g_wake_event = static_cast<Uint32>(-1);

const auto g_start = std::chrono::steady_clock::now();

void PushKey(int k) {
    WindowState& s = WinState();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.keys.push_back(k);
    }
    s.keys_cv.notify_one();
}

void PushExtended(int code) {
    WindowState& s = WinState();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.keys.push_back(0);
        s.keys.push_back(code);
    }
    s.keys_cv.notify_one();
}

// The classic console code of an extended key, or 0 when it is none.
int ExtendedCode(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_UP: return 72;
        case SDLK_DOWN: return 80;
        case SDLK_LEFT: return 75;
        case SDLK_RIGHT: return 77;
        case SDLK_INSERT: return 82;
        case SDLK_DELETE: return 83;
        case SDLK_HOME: return 71;
        case SDLK_END: return 79;
        case SDLK_PAGEUP: return 73;
        case SDLK_PAGEDOWN: return 81;
        case SDLK_F1: return 59;
        case SDLK_F2: return 60;
        case SDLK_F3: return 61;
        case SDLK_F4: return 62;
        case SDLK_F5: return 63;
        case SDLK_F6: return 64;
        case SDLK_F7: return 65;
        case SDLK_F8: return 66;
        case SDLK_F9: return 67;
        case SDLK_F10: return 68;
        case SDLK_F11: return 133;
        case SDLK_F12: return 134;
        default: return 0;
    }
}

// Key-downs that produce a key of their own; printable keys come as text input.
void OnKeyDown(const SDL_KeyboardEvent& e) {
    const SDL_Keycode sym = e.keysym.sym;
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: PushKey(13); return;
        case SDLK_ESCAPE: PushKey(27); return;
        case SDLK_BACKSPACE: PushKey(8); return;
        case SDLK_TAB: PushKey(9); return;
        default: break;
    }
    if (int code = ExtendedCode(sym)) {
        PushExtended(code);
        return;
    }
    // Ctrl+letter gives its control code, as a console does; X11 sends no
    // text for it.
    if ((e.keysym.mod & KMOD_CTRL) && sym >= SDLK_a && sym <= SDLK_z) PushKey(sym - SDLK_a + 1);
}

// Typed text as characters: UTF-8 decoded, Latin-1 range kept, the rest dropped.
void OnText(const char* text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        unsigned c = *p;
        int extra = 0;
        if (c < 0x80) {
        } else if ((c & 0xE0) == 0xC0) {
            c &= 0x1F, extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            c &= 0x0F, extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            c &= 0x07, extra = 3;
        } else {
            ++p;
            continue;
        }
        ++p;
        for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) c = (c << 6) | (*p & 0x3F);
        if (c < 256) PushKey(static_cast<int>(c));
    }
}

[[noreturn]] void CloseBoxExit() {
    StopSound();
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(0);
}

// Converts canvas pixels into the window surface, scaled when the window is
// smaller than the canvas area it shows.
class Presenter {
public:
    Presenter(SDL_Window* w, int width, int height) : window_(w), width_(width), height_(height) {}

    bool Reset() {
        surface_ = SDL_GetWindowSurface(window_);
        if (!surface_) return false;
        const SDL_PixelFormat* f = surface_->format;
        for (int i = 0; i < 16; ++i) palette_[i] = Map(kPalette[i][0], kPalette[i][1], kPalette[i][2]);
        (void)f;
        scaled_ = surface_->w != width_ || surface_->h != height_;
        if (scaled_) {
            // Each window pixel averages the canvas pixels it covers.
            BuildSpans(surface_->w, width_, col_lo_, col_hi_);
            BuildSpans(surface_->h, height_, row_lo_, row_hi_);
        }
        return true;
    }

    void PresentAll() {
        {
            std::lock_guard<std::mutex> lock(CanvasMutex());
            int x0, y0, x1, y1;
            TakeDirty(x0, y0, x1, y1);
            Convert(0, 0, width_ - 1, height_ - 1);
        }
        SDL_UpdateWindowSurface(window_);
    }

    void PresentDirty() {
        SDL_Rect r;
        {
            std::lock_guard<std::mutex> lock(CanvasMutex());
            int x0, y0, x1, y1;
            if (!TakeDirty(x0, y0, x1, y1)) return;
            if (x0 < 0) x0 = 0;
            if (y0 < 0) y0 = 0;
            if (x1 > width_ - 1) x1 = width_ - 1;
            if (y1 > height_ - 1) y1 = height_ - 1;
            if (x0 > x1 || y0 > y1) return;
            r = Convert(x0, y0, x1, y1);
        }
        if (r.w > 0 && r.h > 0) SDL_UpdateWindowSurfaceRects(window_, &r, 1);
    }

    void Refresh() { SDL_UpdateWindowSurface(window_); }

private:
    Uint32 Map(int r, int g, int b) const {
        const SDL_PixelFormat* f = surface_->format;
        if (f->palette) return SDL_MapRGB(f, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b));
        return (static_cast<Uint32>(r >> f->Rloss) << f->Rshift) | (static_cast<Uint32>(g >> f->Gloss) << f->Gshift) |
               (static_cast<Uint32>(b >> f->Bloss) << f->Bshift) | f->Amask;
    }

    static void BuildSpans(int dst, int src, std::vector<int>& lo, std::vector<int>& hi) {
        lo.assign(dst, 0);
        hi.assign(dst, 0);
        for (int d = 0; d < dst; ++d) {
            int a = static_cast<int>(static_cast<long long>(d) * src / dst);
            int b = static_cast<int>((static_cast<long long>(d + 1) * src + dst - 1) / dst) - 1;
            if (b < a) b = a;
            if (b > src - 1) b = src - 1;
            lo[d] = a;
            hi[d] = b;
        }
    }

    void Put(Uint8* row, int x, Uint32 v) const {
        switch (surface_->format->BytesPerPixel) {
            case 4: reinterpret_cast<Uint32*>(row)[x] = v; break;
            case 3:
                row[3 * x] = static_cast<Uint8>(v);
                row[3 * x + 1] = static_cast<Uint8>(v >> 8);
                row[3 * x + 2] = static_cast<Uint8>(v >> 16);
                break;
            case 2: reinterpret_cast<Uint16*>(row)[x] = static_cast<Uint16>(v); break;
            default: row[x] = static_cast<Uint8>(v); break;
        }
    }

    // Canvas rectangle (inclusive) to surface; returns the surface rectangle written.
    SDL_Rect Convert(int x0, int y0, int x1, int y1) {
        const bool lock = SDL_MUSTLOCK(surface_);
        if (lock) SDL_LockSurface(surface_);
        Uint8* pixels = static_cast<Uint8*>(surface_->pixels);
        SDL_Rect out{0, 0, 0, 0};
        if (!scaled_) {
            for (int y = y0; y <= y1; ++y) {
                const std::uint8_t* src = CanvasRow(y);
                Uint8* dst = pixels + static_cast<size_t>(y) * surface_->pitch;
                for (int x = x0; x <= x1; ++x) Put(dst, x, palette_[src[x] & 15]);
            }
            out = SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        } else {
            const int dx0 = FirstCovering(col_hi_, x0), dx1 = LastCovering(col_lo_, x1);
            const int dy0 = FirstCovering(row_hi_, y0), dy1 = LastCovering(row_lo_, y1);
            for (int dy = dy0; dy <= dy1; ++dy) {
                Uint8* dst = pixels + static_cast<size_t>(dy) * surface_->pitch;
                for (int dx = dx0; dx <= dx1; ++dx) {
                    int r = 0, g = 0, b = 0, n = 0;
                    for (int sy = row_lo_[dy]; sy <= row_hi_[dy]; ++sy) {
                        const std::uint8_t* src = CanvasRow(sy);
                        for (int sx = col_lo_[dx]; sx <= col_hi_[dx]; ++sx) {
                            const std::uint8_t* c = kPalette[src[sx] & 15];
                            r += c[0], g += c[1], b += c[2], ++n;
                        }
                    }
                    Put(dst, dx, Map((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
                }
            }
            if (dx1 >= dx0 && dy1 >= dy0) out = SDL_Rect{dx0, dy0, dx1 - dx0 + 1, dy1 - dy0 + 1};
        }
        if (lock) SDL_UnlockSurface(surface_);
        return out;
    }

    // First window pixel whose span reaches canvas coordinate c.
    static int FirstCovering(const std::vector<int>& hi, int c) {
        int d = 0;
        while (d < static_cast<int>(hi.size()) - 1 && hi[d] < c) ++d;
        return d;
    }
    // Last window pixel whose span starts at or before canvas coordinate c.
    static int LastCovering(const std::vector<int>& lo, int c) {
        int d = static_cast<int>(lo.size()) - 1;
        while (d > 0 && lo[d] > c) --d;
        return d;
    }

    SDL_Window* window_;
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    Uint32 palette_[16] = {};
    bool scaled_ = false;
    std::vector<int> col_lo_, col_hi_, row_lo_, row_hi_;
};

void ReportOpen(bool ok, const std::string& error) {
    WindowState& s = WinState();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.open_done = true;
        s.open_ok = ok;
        s.open_error = error;
    }
    s.opened_cv.notify_all();
}

[[noreturn]] void Park() {
    WindowState& s = WinState();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.parked = true;
    s.parked_cv.notify_all();
    for (;;) s.parked_cv.wait(lock);
}

void WindowThread() {
    WindowState& s = WinState();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Only a real display: without one SDL would fall back to an invisible
    // offscreen window. SDL_VIDEODRIVER still chooses when set.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "x11,wayland" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ReportOpen(false, SDL_GetError());
        return;
    }
    g_wake_event = SDL_RegisterEvents(1);

    int w = s.width, h = s.height;
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
        const int avail_w = bounds.w - (s.left > bounds.x ? s.left - bounds.x : 0);
        const int avail_h = bounds.h - (s.top > bounds.y ? s.top - bounds.y : 0);
        if (avail_w > 0 && avail_h > 0 && (w > avail_w || h > avail_h)) {
            const double scale = std::min(static_cast<double>(avail_w) / w, static_cast<double>(avail_h) / h);
            w = std::max(1, static_cast<int>(w * scale));
            h = std::max(1, static_cast<int>(h * scale));
        }
    }
    SDL_Window* window = SDL_CreateWindow(s.title.c_str(), s.left, s.top, w, h, SDL_WINDOW_SHOWN);
    if (!window) {
        ReportOpen(false, SDL_GetError());
        return;
    }
    Presenter presenter(window, s.width, s.height);
    if (!presenter.Reset()) {
        ReportOpen(false, SDL_GetError());
        return;
    }
    SDL_StartTextInput();
    presenter.PresentAll();
    g_window_open = true;
    ReportOpen(true, std::string());

    bool pending = false;
    Uint32 last_present = SDL_GetTicks();
    auto handle = [&](const SDL_Event& e) {
        if (e.type == g_wake_event) {
            g_wake_pending = false;
            pending = true;
        } else if (e.type == SDL_QUIT) {
            CloseBoxExit();
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: CloseBoxExit();
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (presenter.Reset()) presenter.PresentAll();
                    break;
                case SDL_WINDOWEVENT_EXPOSED: presenter.Refresh(); break;
                default: break;
            }
        } else if (e.type == SDL_KEYDOWN) {
            OnKeyDown(e.key);
        } else if (e.type == SDL_TEXTINPUT) {
            OnText(e.text.text);
        }
    };

    for (;;) {
        int timeout = 1000;
        if (pending) {
            const Uint32 since = SDL_GetTicks() - last_present;
            timeout = since >= kMinPresentIntervalMs ? 0 : static_cast<int>(kMinPresentIntervalMs - since);
        }
        SDL_Event e;
        if (timeout == 0 ? SDL_PollEvent(&e) : SDL_WaitEventTimeout(&e, timeout)) {
            handle(e);
            while (SDL_PollEvent(&e)) handle(e);
        }
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.stopping) break;
        }
        if (pending && SDL_GetTicks() - last_present >= kMinPresentIntervalMs) {
            pending = false;
            presenter.PresentDirty();
            last_present = SDL_GetTicks();
        }
    }
    Park();
}

// On a normal exit the core's canvas goes away with the other statics: park
// the window thread first so that it no longer reads it.
void StopWindowThreadAtExit() {
    WindowState& s = WinState();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.stopping = true;
    lock.unlock();
    SDL_Event e{};
    e.type = g_wake_event;
    SDL_PushEvent(&e);
    lock.lock();
    s.parked_cv.wait_for(lock, std::chrono::milliseconds(500), [&] { return s.parked; });
    lock.unlock();
    StopSound();
}

}  // namespace

void BackendOpen(int width, int height, const char* title, int left, int top) {
    WindowState& s = WinState();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.open_done) return;  // one window per process
        s.width = width > 0 && width < kW ? width : kW;
        s.height = height > 0 && height < kH ? height : kH;
        s.title = title ? title : "";
        s.left = left;
        s.top = top;
    }
    std::thread(WindowThread).detach();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.opened_cv.wait(lock, [&] { return s.open_done; });
    if (!s.open_ok) {
        std::fprintf(stderr, "cannot open the graphics window (is a display available?): %s\n", s.open_error.c_str());
        std::fflush(nullptr);
        std::_Exit(1);
    }
    lock.unlock();
    std::atexit(StopWindowThreadAtExit);
}

void BackendCanvasChanged() {
    if (!g_window_open) return;
    if (g_wake_pending.exchange(true)) return;
    SDL_Event e{};
    e.type = g_wake_event;
    if (SDL_PushEvent(&e) <= 0) g_wake_pending = false;
}

void BackendDelay(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int BackendGetch() {
    WindowState& s = WinState();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (!s.open_done) {
        // No window, so no key can ever come: end of input.
        return 27;
    }
    s.keys_cv.wait(lock, [&] { return !s.keys.empty(); });
    const int k = s.keys.front();
    s.keys.pop_front();
    return k;
}

void BackendPlaySound(const char* name, unsigned long flags) { PlaySoundFile(name, flags); }

long BackendNowMs() {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_start).count());
}

bool BackendRecordsCalls() { return false; }

}  // namespace kit

// Under LeakSanitizer: the session-bus library that SDL starts keeps a
// buffer until the process ends, which is not a leak of ours.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
