// The floor under any animation that shows every step on an X server that
// shares memory with its clients: a window of 1900 x 1000 and, every 17 ms,
// one small image (16 x 4 pixels, a step of a line drawn into it) put
// through MIT-SHM, with no reply awaited, until killed. No kit, no SDL, no
// second thread: bench/window_cpu.sh measures it beside the kit's animation.
//   shm_floor
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kWindowW = 1900, kWindowH = 1000;
constexpr int kImageW = 16, kImageH = 4;
constexpr long kStepNs = 17 * 1000000L;

}  // namespace

int main()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "shm_floor: cannot open the display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_shm_id);
    if (!ext || !ext->present) {
        std::fprintf(stderr, "shm_floor: the X server offers no MIT-SHM\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen->root_depth != 24) {
        std::fprintf(stderr, "shm_floor: needs a 24-bit screen\n");
        return 1;
    }

    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t values[] = {screen->black_pixel};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, kWindowW, kWindowH, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_map_window(c, window);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);

    const int shmid = shmget(IPC_PRIVATE, kImageW * kImageH * 4, IPC_CREAT | 0600);
    if (shmid < 0) {
        std::fprintf(stderr, "shm_floor: no shared memory segment\n");
        return 1;
    }
    auto* pixels = static_cast<std::uint32_t*>(shmat(shmid, nullptr, 0));
    const xcb_shm_seg_t seg = xcb_generate_id(c);
    xcb_generic_error_t* e = xcb_request_check(c, xcb_shm_attach_checked(c, seg, static_cast<std::uint32_t>(shmid), 0));
    shmctl(shmid, IPC_RMID, nullptr);  // gone once both sides have let go
    if (e || pixels == reinterpret_cast<std::uint32_t*>(-1)) {
        std::fprintf(stderr, "shm_floor: the X server cannot attach the segment\n");
        return 1;
    }
    std::memset(pixels, 0, kImageW * kImageH * 4);
    xcb_flush(c);

    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    int x = 0, y = 10;
    for (int step = 0;; ++step) {
        // One more 2-pixel step of a yellow line in the image, which goes
        // where the line is.
        const int col = (step * 2) % kImageW;
        if (col == 0)
            std::memset(pixels, 0, kImageW * kImageH * 4);
        pixels[col] = pixels[col + 1] = 0xFFFF00;
        xcb_shm_put_image(c, window, gc, kImageW, kImageH, 0, 0, kImageW, kImageH, static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, seg, 0);
        xcb_flush(c);
        if (col + 2 >= kImageW) {
            x += kImageW;
            if (x + kImageW > kWindowW) {
                x = 0;
                y = y >= kWindowH - 10 ? 10 : y + 4;
            }
        }
        next.tv_nsec += kStepNs;
        if (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        if (xcb_connection_has_error(c))
            return 1;
    }
}
