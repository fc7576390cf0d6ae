// The window variant: one window thread owns SDL video (window, events,
// presenting); the program's thread draws into the core's canvas, sleeps in
// delay and waits for keys in getch.
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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
// upload instead of one per call; a change is on screen within this time
// (plus the upload).
constexpr Uint32 kMinPresentIntervalMs = 10;
// The window thread sleeps at most this long without looking at its events
// (SDL keeps the screen saver off on its pumping).
constexpr int kLongestSleepMs = 1000;
// A delay lagging behind its running deadline by more than this (a few
// frames: the machine was suspended, the process was stopped) starts a new
// deadline from now instead of catching up.
constexpr auto kLagDropped = std::chrono::milliseconds(50);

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
WindowState& WinState()
{
    static WindowState* s = new WindowState;
    return *s;
}

std::atomic<bool> g_window_open{false};
// The canvas changed since the window thread last presented it.
std::atomic<bool> g_canvas_dirty{false};
// A wake is on its way to the window thread and it has not presented since:
// further changes need none. So a drawing call costs a wake only when it is
// the first since the last present.
std::atomic<bool> g_wake_pending{false};
// The window thread sleeps in poll on its X connection and this eventfd; a
// wake is a write to it, which costs no message through the X server. Where
// there is no X connection (another video driver) it is -1 and a wake is a
// pushed SDL event.
int g_wake_fd = -1;
Uint32 g_wake_event = static_cast<Uint32>(-1);

using Clock = std::chrono::steady_clock;

// When the process started, by the kernel's record (clock ticks since boot,
// so up to a tick early); now when that cannot be read or looks wrong.
Clock::time_point ProcessStart()
{
    const Clock::time_point now = Clock::now();
    timespec boot{};
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f)
        return now;
    char buf[1024] = {};
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    const char* p = static_cast<const char*>(std::memchr(buf, ')', n));
    for (const char* q = p; q && q < buf + n; ++q)
        if (*q == ')')
            p = q;  // the command name may hold a ')' of its own
    unsigned long long ticks = 0;
    // After the name: the state is the 3rd field, the start time the 22nd.
    if (!p || std::sscanf(p + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                          &ticks) != 1)
        return now;
    if (clock_gettime(CLOCK_BOOTTIME, &boot) != 0)
        return now;
    const double age = boot.tv_sec + boot.tv_nsec / 1e9 - static_cast<double>(ticks) / sysconf(_SC_CLK_TCK);
    if (age < 0 || age > 5)
        return now;
    return now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(age));
}

// The clock of delay starts with the process, so that start-up work (loading
// the libraries, opening the window, loading fonts) falls inside the first delay.
const Clock::time_point g_start = ProcessStart();
// Where the last delay ended, by the book; only the program's thread uses it.
Clock::time_point g_deadline = g_start;

void PushKey(int k)
{
    WindowState& s = WinState();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.keys.push_back(k);
    }
    s.keys_cv.notify_one();
}

void PushExtended(int code)
{
    WindowState& s = WinState();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.keys.push_back(0);
        s.keys.push_back(code);
    }
    s.keys_cv.notify_one();
}

// The classic console code of an extended key, or 0 when it is none.
int ExtendedCode(SDL_Keycode sym)
{
    switch (sym) {
        case SDLK_UP:
            return 72;
        case SDLK_DOWN:
            return 80;
        case SDLK_LEFT:
            return 75;
        case SDLK_RIGHT:
            return 77;
        case SDLK_INSERT:
            return 82;
        case SDLK_DELETE:
            return 83;
        case SDLK_HOME:
            return 71;
        case SDLK_END:
            return 79;
        case SDLK_PAGEUP:
            return 73;
        case SDLK_PAGEDOWN:
            return 81;
        case SDLK_F1:
            return 59;
        case SDLK_F2:
            return 60;
        case SDLK_F3:
            return 61;
        case SDLK_F4:
            return 62;
        case SDLK_F5:
            return 63;
        case SDLK_F6:
            return 64;
        case SDLK_F7:
            return 65;
        case SDLK_F8:
            return 66;
        case SDLK_F9:
            return 67;
        case SDLK_F10:
            return 68;
        case SDLK_F11:
            return 133;
        case SDLK_F12:
            return 134;
        default:
            return 0;
    }
}

// Key-downs that produce a key of their own; printable keys come as text input.
void OnKeyDown(const SDL_KeyboardEvent& e)
{
    const SDL_Keycode sym = e.keysym.sym;
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            PushKey(13);
            return;
        case SDLK_ESCAPE:
            PushKey(27);
            return;
        case SDLK_BACKSPACE:
            PushKey(8);
            return;
        case SDLK_TAB:
            PushKey(9);
            return;
        default:
            break;
    }
    if (int code = ExtendedCode(sym)) {
        PushExtended(code);
        return;
    }
    // Ctrl+letter gives its control code, as a console does; X11 sends no
    // text for it.
    if ((e.keysym.mod & KMOD_CTRL) && sym >= SDLK_a && sym <= SDLK_z)
        PushKey(sym - SDLK_a + 1);
}

// Typed text as characters: UTF-8 decoded, Latin-1 range kept, the rest dropped.
void OnText(const char* text)
{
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
        for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p)
            c = (c << 6) | (*p & 0x3F);
        if (c < 256)
            PushKey(static_cast<int>(c));
    }
}

[[noreturn]] void CloseBoxExit()
{
    StopSoundForExit();
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(0);
}

// Converts canvas pixels into the window surface, scaled when the window is
// smaller than the canvas area it shows.
class Presenter {
public:
    Presenter(SDL_Window* w, int width, int height) : window_(w), width_(width), height_(height) {}

    bool Reset()
    {
        surface_ = SDL_GetWindowSurface(window_);
        if (!surface_)
            return false;
        for (int i = 0; i < 16; ++i)
            palette_[i] = Map(kPalette[i][0], kPalette[i][1], kPalette[i][2]);
        scaled_ = surface_->w != width_ || surface_->h != height_;
        if (scaled_) {
            BuildSpans(surface_->w, width_, col_lo_, col_hi_);
            BuildSpans(surface_->h, height_, row_lo_, row_hi_);
        }
        return true;
    }

    void PresentAll()
    {
        {
            std::lock_guard<std::mutex> lock(CanvasMutex());
            int x0, y0, x1, y1;
            TakeDirty(x0, y0, x1, y1);
            Convert(0, 0, width_ - 1, height_ - 1);
        }
        SDL_UpdateWindowSurface(window_);
    }

    void PresentDirty()
    {
        SDL_Rect r;
        {
            std::lock_guard<std::mutex> lock(CanvasMutex());
            int x0, y0, x1, y1;
            if (!TakeDirty(x0, y0, x1, y1))
                return;
            if (x0 < 0)
                x0 = 0;
            if (y0 < 0)
                y0 = 0;
            if (x1 > width_ - 1)
                x1 = width_ - 1;
            if (y1 > height_ - 1)
                y1 = height_ - 1;
            if (x0 > x1 || y0 > y1)
                return;
            r = Convert(x0, y0, x1, y1);
        }
        if (r.w > 0 && r.h > 0)
            SDL_UpdateWindowSurfaceRects(window_, &r, 1);
    }

    void Refresh() { SDL_UpdateWindowSurface(window_); }

private:
    Uint32 Map(int r, int g, int b) const
    {
        const SDL_PixelFormat* f = surface_->format;
        if (f->palette)
            return SDL_MapRGB(f, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b));
        return (static_cast<Uint32>(r >> f->Rloss) << f->Rshift) | (static_cast<Uint32>(g >> f->Gloss) << f->Gshift) |
               (static_cast<Uint32>(b >> f->Bloss) << f->Bshift) | f->Amask;
    }

    static void BuildSpans(int dst, int src, std::vector<int>& lo, std::vector<int>& hi)
    {
        lo.assign(dst, 0);
        hi.assign(dst, 0);
        for (int d = 0; d < dst; ++d) {
            int a = static_cast<int>(static_cast<long long>(d) * src / dst);
            int b = static_cast<int>((static_cast<long long>(d + 1) * src + dst - 1) / dst) - 1;
            if (b < a)
                b = a;
            if (b > src - 1)
                b = src - 1;
            lo[d] = a;
            hi[d] = b;
        }
    }

    void Put(Uint8* row, int x, Uint32 v) const
    {
        switch (surface_->format->BytesPerPixel) {
            case 4:
                reinterpret_cast<Uint32*>(row)[x] = v;
                break;
            case 3:
                row[3 * x] = static_cast<Uint8>(v);
                row[3 * x + 1] = static_cast<Uint8>(v >> 8);
                row[3 * x + 2] = static_cast<Uint8>(v >> 16);
                break;
            case 2:
                reinterpret_cast<Uint16*>(row)[x] = static_cast<Uint16>(v);
                break;
            default:
                row[x] = static_cast<Uint8>(v);
                break;
        }
    }

    // Canvas rectangle (inclusive) to surface; returns the surface rectangle written.
    SDL_Rect Convert(int x0, int y0, int x1, int y1)
    {
        const bool lock = SDL_MUSTLOCK(surface_);
        if (lock)
            SDL_LockSurface(surface_);
        Uint8* pixels = static_cast<Uint8*>(surface_->pixels);
        const bool four = surface_->format->BytesPerPixel == 4;
        SDL_Rect out{0, 0, 0, 0};
        if (!scaled_) {
            for (int y = y0; y <= y1; ++y) {
                const std::uint8_t* src = CanvasRow(y);
                Uint8* dst = pixels + static_cast<size_t>(y) * surface_->pitch;
                if (four) {
                    Uint32* d = reinterpret_cast<Uint32*>(dst);
                    for (int x = x0; x <= x1; ++x)
                        d[x] = palette_[src[x] & 15];
                } else {
                    for (int x = x0; x <= x1; ++x)
                        Put(dst, x, palette_[src[x] & 15]);
                }
            }
            out = SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        } else {
            const int dx0 = FirstCovering(col_hi_, x0), dx1 = LastCovering(col_lo_, x1);
            const int dy0 = FirstCovering(row_hi_, y0), dy1 = LastCovering(row_lo_, y1);
            for (int dy = dy0; dy <= dy1; ++dy) {
                Uint8* dst = pixels + static_cast<size_t>(dy) * surface_->pitch;
                for (int dx = dx0; dx <= dx1; ++dx)
                    Put(dst, dx, palette_[CoverColor(dx, dy)]);
            }
            if (dx1 >= dx0 && dy1 >= dy0)
                out = SDL_Rect{dx0, dy0, dx1 - dx0 + 1, dy1 - dy0 + 1};
        }
        if (lock)
            SDL_UnlockSurface(surface_);
        return out;
    }

    // The colour of a window pixel of a scaled window: the most frequent
    // colour other than BLACK among the canvas pixels it covers (on a tie the
    // one that got there first, in reading order), BLACK only where all of
    // them are BLACK. So a line one canvas pixel wide keeps its exact colour
    // and never vanishes, where averaging would fade it to a third.
    int CoverColor(int dx, int dy) const
    {
        constexpr int kBlack = 0;
        std::uint8_t count[16] = {};
        int best = kBlack, bestCount = 0;
        for (int sy = row_lo_[dy]; sy <= row_hi_[dy]; ++sy) {
            const std::uint8_t* src = CanvasRow(sy);
            for (int sx = col_lo_[dx]; sx <= col_hi_[dx]; ++sx) {
                const int c = src[sx] & 15;
                if (c == kBlack)
                    continue;
                if (++count[c] > bestCount) {
                    bestCount = count[c];
                    best = c;
                }
            }
        }
        return best;
    }

    // First window pixel whose span reaches canvas coordinate c.
    static int FirstCovering(const std::vector<int>& hi, int c)
    {
        int d = 0;
        while (d < static_cast<int>(hi.size()) - 1 && hi[d] < c)
            ++d;
        return d;
    }
    // Last window pixel whose span starts at or before canvas coordinate c.
    static int LastCovering(const std::vector<int>& lo, int c)
    {
        int d = static_cast<int>(lo.size()) - 1;
        while (d > 0 && lo[d] > c)
            --d;
        return d;
    }

    SDL_Window* window_;
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    Uint32 palette_[16] = {};
    bool scaled_ = false;
    std::vector<int> col_lo_, col_hi_, row_lo_, row_hi_;
};

void ReportOpen(bool ok, const std::string& error)
{
    WindowState& s = WinState();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.open_done = true;
        s.open_ok = ok;
        s.open_error = error;
    }
    s.opened_cv.notify_all();
}

[[noreturn]] void Park()
{
    WindowState& s = WinState();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.parked = true;
    s.parked_cv.notify_all();
    for (;;)
        s.parked_cv.wait(lock);
}

void WindowThread()
{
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

    // The X connection's socket, to sleep on it together with the wake fd.
    int xfd = -1;
    Display* display = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        display = info.info.x11.display;
        xfd = ConnectionNumber(display);
    }
    if (xfd >= 0)
        g_wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    g_window_open = true;
    ReportOpen(true, std::string());

    Uint32 last_present = SDL_GetTicks();
    auto handle = [&](const SDL_Event& e) {
        if (e.type == SDL_QUIT) {
            CloseBoxExit();
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    CloseBoxExit();
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (presenter.Reset())
                        presenter.PresentAll();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    presenter.Refresh();
                    break;
                default:
                    break;
            }
        } else if (e.type == SDL_KEYDOWN) {
            OnKeyDown(e.key);
        } else if (e.type == SDL_TEXTINPUT) {
            OnText(e.text.text);
        }
    };

    // Each pass: take in the events when the X connection may hold some,
    // present a change when one is due, then sleep until an event, a wake
    // or the next present falls due. A wake alone (the program drew) needs
    // no look at the connection; a present does (its reply may have brought
    // events along).
    bool pump = true;
    for (;;) {
        if (pump) {
            SDL_Event e;
            SDL_PumpEvents();
            while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
                handle(e);
        }
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.stopping)
                break;
        }
        int timeout = kLongestSleepMs;
        pump = false;
        if (g_canvas_dirty) {
            const Uint32 since = SDL_GetTicks() - last_present;
            if (since >= kMinPresentIntervalMs) {
                // The flag first: a change made after it sends a new wake.
                g_wake_pending = false;
                if (g_canvas_dirty.exchange(false))
                    presenter.PresentDirty();
                last_present = SDL_GetTicks();
                // The present's reply may have brought events into Xlib's queue.
                pump = !display || XEventsQueued(display, QueuedAlready) > 0;
                continue;
            }
            timeout = static_cast<int>(kMinPresentIntervalMs - since);
        }
        if (g_wake_fd >= 0) {
            pollfd fds[2] = {{xfd, POLLIN, 0}, {g_wake_fd, POLLIN, 0}};
            const int ready = poll(fds, 2, timeout);
            if (fds[1].revents & POLLIN) {
                std::uint64_t count;
                if (read(g_wake_fd, &count, sizeof count) < 0) {
                    // Nothing to take: another pass finds the flags as they are.
                }
            }
            pump = ready <= 0 || (fds[0].revents != 0);
        } else {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, timeout) && e.type != g_wake_event)
                handle(e);
            pump = true;
        }
    }
    Park();
}

void Wake()
{
    if (g_wake_fd >= 0) {
        const std::uint64_t one = 1;
        if (write(g_wake_fd, &one, sizeof one) < 0) {
            // The counter is full: the window thread has wakes enough.
        }
        return;
    }
    SDL_Event e{};
    e.type = g_wake_event;
    SDL_PushEvent(&e);
}

// On a normal exit the core's canvas goes away with the other statics: park
// the window thread first so that it no longer reads it.
void StopWindowThreadAtExit()
{
    WindowState& s = WinState();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.stopping = true;
    lock.unlock();
    Wake();
    lock.lock();
    s.parked_cv.wait_for(lock, std::chrono::milliseconds(500), [&] { return s.parked; });
    lock.unlock();
    StopSound();
}

}  // namespace

void BackendOpen(int width, int height, const char* title, int left, int top)
{
    WindowState& s = WinState();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.open_done)
            return;  // one window per process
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

void BackendCanvasChanged()
{
    if (!g_window_open)
        return;
    g_canvas_dirty = true;
    if (g_wake_pending || g_wake_pending.exchange(true))
        return;
    Wake();
}

// Each delay ends a given time after the previous one ended by the book, so
// neither the oversleep of each wait nor the drawing between delays adds up.
// The first delay counts from the clock's start.
void BackendDelay(int ms)
{
    static bool first = true;
    const Clock::time_point now = Clock::now();
    if (!first && now - g_deadline > kLagDropped)
        g_deadline = now;
    first = false;
    g_deadline += std::chrono::milliseconds(ms);
    if (g_deadline > now)
        std::this_thread::sleep_until(g_deadline);
}

int BackendGetch()
{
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

void BackendPlaySound(const char* name, unsigned long flags)
{
    PlaySoundFile(name, flags);
}

long BackendNowMs()
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - g_start).count());
}

bool BackendRecordsCalls()
{
    return false;
}

}  // namespace kit

// Under LeakSanitizer: the session-bus library that SDL starts keeps a
// buffer until the process ends, which is not a leak of ours.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
