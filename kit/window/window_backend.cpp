// The window variant: one window thread owns SDL video (window, events,
// presenting); the program's thread draws into the core's canvas, sleeps in
// delay and waits for keys in getch.
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <time.h>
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
#include "kit/window/presenter.h"
#include "kit/window/shm_output.h"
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
    std::string open_error;  // what follows "cannot open the graphics window"

    std::condition_variable keys_cv;
    std::deque<int> keys;

    bool stopping = false;  // the process is exiting normally
    bool parked = false;
    std::condition_variable parked_cv;

    int width = kCanvasWidth;
    int height = kCanvasHeight;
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

// Where the picture goes out: an image shared with the X server where the
// server offers one (either thread puts changes straight into the window),
// SDL's window surface elsewhere (only the window thread presents, woken by
// the drawing calls). The mutex guards the presenter and both outputs; it is
// taken before the canvas mutex.
std::mutex g_output_mutex;
Presenter* g_presenter = nullptr;
ShmOutput g_shm;
SDL_Window* g_sdl_window = nullptr;
Display* g_display = nullptr;  // SDL's X connection, the window thread's; null on other drivers
Window g_x_window = 0;
// The shared image is in use; set before the window counts as open.
std::atomic<bool> g_shm_open{false};

// The window surface as the presenter's target; false when SDL has none.
bool UseWindowSurface()
{
    SDL_Surface* surface = SDL_GetWindowSurface(g_sdl_window);
    if (!surface)
        return false;
    const SDL_PixelFormat* f = surface->format;
    PixelTarget t;
    t.pixels = static_cast<std::uint8_t*>(surface->pixels);
    t.pitch = surface->pitch;
    t.bytesPerPixel = f->BytesPerPixel;
    t.width = surface->w;
    t.height = surface->h;
    for (int i = 0; i < 16; ++i)
        t.palette[i] = f->palette ? SDL_MapRGB(f, kPalette[i][0], kPalette[i][1], kPalette[i][2])
                                  : NearestPixel(kPalette[i], f->Rmask, f->Gmask, f->Bmask, f->Amask);
    g_presenter->SetTarget(t);
    return true;
}

// (Re)makes the output at the window's present size and shows the whole
// canvas; on the window thread. The first time it takes the shared image
// where it can be had; once taken, it stays (the program's thread puts into
// it), and should it fail at a new size the window shows nothing new until
// the next size.
bool OpenOutput()
{
    std::lock_guard<std::mutex> lock(g_output_mutex);
    static bool first = true;
    const bool tryShared = first ? g_x_window != 0 : g_shm_open.load();
    first = false;
    if (tryShared) {
        if (g_shm.Open(g_display, g_x_window)) {
            g_presenter->SetTarget(g_shm.Target());
            g_shm_open = true;
            g_presenter->ConvertAll();
            g_shm.PutAllFromWindowThread();
            return true;
        }
        if (g_shm_open) {
            g_presenter->SetTarget(PixelTarget{});
            return false;
        }
    }
    if (!UseWindowSurface())
        return false;
    g_presenter->ConvertAll();
    SDL_UpdateWindowSurface(g_sdl_window);
    return true;
}

// The changes since the last present, on the window thread.
void PresentDirtyFromWindowThread()
{
    std::lock_guard<std::mutex> lock(g_output_mutex);
    const ImageRect r = g_presenter->ConvertDirty();
    if (r.w <= 0)
        return;
    if (g_shm_open) {
        g_shm.PutFromWindowThread(r);
    } else {
        SDL_Rect sr{r.x, r.y, r.w, r.h};
        SDL_UpdateWindowSurfaceRects(g_sdl_window, &sr, 1);
    }
}

// The window shows again what it showed (it was covered).
void RefreshFromWindowThread()
{
    std::lock_guard<std::mutex> lock(g_output_mutex);
    if (g_shm_open)
        g_shm.PutAllFromWindowThread();
    else
        SDL_UpdateWindowSurface(g_sdl_window);
}

// While the shared image is in use, a change reaches the window when the
// program's thread next sleeps in delay, waits for a key or starts a sound.
// So that no change waits long while the program computes instead, a timer
// on the program's thread's CPU time signals the window thread every few
// milliseconds of computing (about once a second in an animation), and
// the window thread puts what is pending; it also does so when it wakes
// on its own, at least once a second. Nothing of this costs the drawing
// calls a system call.
constexpr long kBackstopCpuMs = 5;
int g_backstop_fd = -1;  // the window thread's signalfd for the timer's signal
pid_t g_window_tid = 0;
int BackstopSignal()
{
    return SIGRTMIN + 4;
}

// On the window thread, first of all: the timer's signal waits in the signalfd.
void TakeBackstopSignal()
{
    g_window_tid = static_cast<pid_t>(syscall(SYS_gettid));
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, BackstopSignal());
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    g_backstop_fd = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

// On the program's thread, once the window is open on the shared image.
void StartBackstopTimer()
{
    if (g_backstop_fd < 0)
        return;
    sigevent sev{};
    sev.sigev_notify = SIGEV_THREAD_ID;
    sev.sigev_signo = BackstopSignal();
    sev._sigev_un._tid = g_window_tid;  // sigev_notify_thread_id, which glibc names this way only lately
    timer_t timer;
    if (timer_create(CLOCK_THREAD_CPUTIME_ID, &sev, &timer) != 0)
        return;  // the window thread's own wakes still put what is pending
    itimerspec every{};
    every.it_interval.tv_nsec = kBackstopCpuMs * 1000000L;
    every.it_value = every.it_interval;
    timer_settime(timer, 0, &every, nullptr);
}

// On the program's thread, before it sleeps or waits for a key: the changes
// go out on its own connection, so the window thread sleeps on.
void PresentFromProgramThread()
{
    if (!g_shm_open || !g_canvas_dirty.exchange(false))
        return;
    std::lock_guard<std::mutex> lock(g_output_mutex);
    g_shm.PutFromProgramThread(g_presenter->ConvertDirty());
}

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

// ---- The window thread's set-up ----

// SDL's video on this thread, for a real display only: without one SDL
// would fall back to an invisible offscreen window (SDL_VIDEODRIVER still
// chooses when set). False, with SDL's words in `error`, when there is none.
bool StartVideo(std::string& error)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "x11,wayland" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    g_wake_event = SDL_RegisterEvents(1);
    return true;
}

// The window's size: the canvas part asked for, scaled down (keeping its
// proportions) to the screen's usable area right of and below the window's
// corner where it does not fit.
void FitToScreen(const WindowState& s, int& w, int& h)
{
    w = s.width;
    h = s.height;
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
        return;
    const int avail_w = bounds.w - (s.left > bounds.x ? s.left - bounds.x : 0);
    const int avail_h = bounds.h - (s.top > bounds.y ? s.top - bounds.y : 0);
    if (avail_w > 0 && avail_h > 0 && (w > avail_w || h > avail_h)) {
        const double scale = std::min(static_cast<double>(avail_w) / w, static_cast<double>(avail_h) / h);
        w = std::max(1, static_cast<int>(w * scale));
        h = std::max(1, static_cast<int>(h * scale));
    }
}

// The X handles of SDL's window: the connection, and the wake fd to sleep
// on together with it. Returns the connection's socket, -1 on another
// video driver (then a wake is a pushed SDL event).
int TakeXHandles(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return -1;
    g_display = info.info.x11.display;
    g_wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (g_wake_fd >= 0)
        g_x_window = info.info.x11.window;  // the shared image needs a wake that bypasses SDL
    return ConnectionNumber(g_display);
}

// What the program's thread says after "cannot open the graphics window"
// when SDL found no display to open a window on.
std::string NoDisplay(const char* sdlError)
{
    return std::string(" (is a display available?): ") + sdlError;
}

// Why the window has no output, for a person: the display's colour depth
// where that is what SDL's window surface cannot take (an 8-bit display,
// say), else SDL's own words.
std::string NoOutputReason(SDL_Window* window)
{
    int depth = 0;
    XWindowAttributes attrs;
    if (g_display && g_x_window && XGetWindowAttributes(g_display, g_x_window, &attrs))
        depth = attrs.depth;
    else if (const Uint32 format = SDL_GetWindowPixelFormat(window); format != SDL_PIXELFORMAT_UNKNOWN)
        depth = SDL_BITSPERPIXEL(format);
    if (depth > 0 && depth != 15 && depth != 16 && depth != 24)
        return ": the display uses " + std::to_string(depth) +
               "-bit colour, which this program cannot draw on; use a display of 15, 16 or 24 bits";
    return NoDisplay(SDL_GetError());
}

// Opens the window at the size that fits and its output, and reports the
// outcome to the program's thread (which waits in BackendOpen). False when
// the window cannot be had.
bool OpenWindow(WindowState& s, int& xfd)
{
    std::string error;
    if (!StartVideo(error)) {
        ReportOpen(false, NoDisplay(error.c_str()));
        return false;
    }
    int w, h;
    FitToScreen(s, w, h);
    SDL_Window* window = SDL_CreateWindow(s.title.c_str(), s.left, s.top, w, h, SDL_WINDOW_SHOWN);
    if (!window) {
        ReportOpen(false, NoDisplay(SDL_GetError()));
        return false;
    }
    g_sdl_window = window;
    static Presenter presenter(s.width, s.height);
    g_presenter = &presenter;
    xfd = TakeXHandles(window);
    if (!OpenOutput()) {
        ReportOpen(false, NoOutputReason(window));
        return false;
    }
    SDL_StartTextInput();
    g_window_open = true;
    ReportOpen(true, std::string());
    return true;
}

// ---- The window thread's loop ----

void HandleEvent(const SDL_Event& e)
{
    if (e.type == SDL_QUIT) {
        CloseBoxExit();
    } else if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                CloseBoxExit();  // never returns: no fall-through into the next case
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                OpenOutput();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                RefreshFromWindowThread();
                break;
            default:
                break;
        }
    } else if (e.type == SDL_KEYDOWN) {
        OnKeyDown(e.key);
    } else if (e.type == SDL_TEXTINPUT) {
        OnText(e.text.text);
    }
}

// Xlib may have read events into its queue while it wrote a present.
bool EventsQueued()
{
    return !g_display || XEventsQueued(g_display, QueuedAlready) > 0;
}

bool Stopping(WindowState& s)
{
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.stopping;
}

// Each pass: take in the events when the X connection may hold some,
// present a change when one is due, then sleep until an event, a wake,
// the backstop or the next present falls due. A wake alone (the program
// drew) needs no look at the connection. Returns once the process stops.
void EventLoop(WindowState& s, int xfd)
{
    Uint32 last_present = SDL_GetTicks();
    bool pump = true;
    for (;;) {
        if (pump) {
            SDL_Event e;
            SDL_PumpEvents();
            while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
                HandleEvent(e);
        }
        if (Stopping(s))
            return;
        int timeout = kLongestSleepMs;
        pump = false;
        if (!g_shm_open && g_canvas_dirty) {
            const Uint32 since = SDL_GetTicks() - last_present;
            if (since >= kMinPresentIntervalMs) {
                // The flag first: a change made after it sends a new wake.
                g_wake_pending = false;
                if (g_canvas_dirty.exchange(false))
                    PresentDirtyFromWindowThread();
                last_present = SDL_GetTicks();
                pump = EventsQueued();
                continue;
            }
            timeout = static_cast<int>(kMinPresentIntervalMs - since);
        }
        if (g_wake_fd >= 0) {
            pollfd fds[3] = {{xfd, POLLIN, 0}, {g_wake_fd, POLLIN, 0}, {g_shm_open ? g_backstop_fd : -1, POLLIN, 0}};
            const int ready = poll(fds, 3, timeout);
            std::uint64_t count;
            if ((fds[1].revents & POLLIN) && read(g_wake_fd, &count, sizeof count) < 0) {
                // Nothing to take: another pass finds the flags as they are.
            }
            signalfd_siginfo signal;
            if ((fds[2].revents & POLLIN) && read(g_backstop_fd, &signal, sizeof signal) < 0) {
                // Taken or not, the pending change goes out below.
            }
            // Whatever woke this thread (the timer, its own timeout, an
            // event), a change the program's thread has not put yet goes out.
            if (g_shm_open && g_canvas_dirty.exchange(false)) {
                PresentDirtyFromWindowThread();
                pump = EventsQueued();
            }
            pump = pump || ready <= 0 || (fds[0].revents != 0);
        } else {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, timeout) && e.type != g_wake_event)
                HandleEvent(e);
            pump = true;
        }
    }
}

void WindowThread()
{
    WindowState& s = WinState();
    pthread_setname_np(pthread_self(), "kit-window");  // for top -H and the tests
    TakeBackstopSignal();
    int xfd = -1;
    if (!OpenWindow(s, xfd))
        return;
    EventLoop(s, xfd);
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
        s.width = width > 0 && width < kCanvasWidth ? width : kCanvasWidth;
        s.height = height > 0 && height < kCanvasHeight ? height : kCanvasHeight;
        s.title = title ? title : "";
        s.left = left;
        s.top = top;
    }
    std::thread(WindowThread).detach();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.opened_cv.wait(lock, [&] { return s.open_done; });
    if (!s.open_ok) {
        std::fprintf(stderr, "cannot open the graphics window%s\n", s.open_error.c_str());
        std::fflush(nullptr);
        std::_Exit(1);
    }
    lock.unlock();
    if (g_shm_open)
        StartBackstopTimer();
    std::atexit(StopWindowThreadAtExit);
}

void BackendCanvasChanged()
{
    if (!g_window_open)
        return;
    g_canvas_dirty = true;
    if (g_shm_open)
        return;  // the program's thread puts it (see PresentFromProgramThread)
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
    PresentFromProgramThread();
    g_deadline += std::chrono::milliseconds(ms);
    if (g_deadline > now)
        std::this_thread::sleep_until(g_deadline);
}

int BackendGetch()
{
    PresentFromProgramThread();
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
    PresentFromProgramThread();  // opening the sound device may take a while
    PlaySoundFile(name, flags);
}

long BackendNowMs()
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - g_start).count());
}

// No call record: the flag stays down, so no call builds an argument list.
bool gRecording = false;
void RecordCall(Op, const long*, int, const char*) {}

}  // namespace kit

// Under LeakSanitizer: the session-bus library that SDL starts keeps a
// buffer until the process ends, which is not a leak of ours.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
