// Captures a window's contents as raw RGB (3 bytes a pixel, rows top to
// bottom) and prints "WIDTH HEIGHT": one process and one request in place of
// a screenshot tool and image converters, so that a test can look at its
// window often and cheaply even on a busy machine. TrueColor visuals only.
//   x11_capture WINDOW_ID OUT.rgb     (decimal or 0x hex)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The shift that brings a mask's top bit to bit 7, and how to apply it.
int TopShift(unsigned long mask)
{
    int top = 0;
    for (int b = 0; b < 64; ++b)
        if (mask & (1UL << b))
            top = b;
    return top - 7;
}

// A channel as it is in the pixel, and the largest value its mask holds.
unsigned long Native(unsigned long pixel, unsigned long mask)
{
    if (!mask)
        return 0;
    while (!(mask & 1)) {
        mask >>= 1;
        pixel >>= 1;
    }
    return pixel & mask;
}

unsigned char Channel(unsigned long pixel, unsigned long mask, int shift)
{
    const unsigned long v = pixel & mask;
    return static_cast<unsigned char>(shift >= 0 ? v >> shift : v << -shift);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool channels = argc > 1 && std::strcmp(argv[1], "--channels") == 0;
    if (channels) {
        --argc;
        ++argv;
    }
    if (channels ? argc < 4 || argc % 2 != 0 : argc != 3) {
        std::fprintf(stderr,
                     "usage: x11_capture WINDOW_ID OUT.rgb\n       x11_capture --channels WINDOW_ID X Y [X Y]...\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "x11_capture: cannot open the display\n");
        return 1;
    }
    const Window w = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a)) {
        std::fprintf(stderr, "x11_capture: no window %s\n", argv[1]);
        return 1;
    }
    if (a.visual->c_class != TrueColor && a.visual->c_class != DirectColor) {
        std::fprintf(stderr, "x11_capture: not a TrueColor window\n");
        return 1;
    }
    XImage* img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) {
        std::fprintf(stderr, "x11_capture: cannot read window %s (is it mapped?)\n", argv[1]);
        return 1;
    }
    if (channels) {
        for (int i = 2; i + 1 < argc; i += 2) {
            const int x = std::atoi(argv[i]), y = std::atoi(argv[i + 1]);
            if (x < 0 || y < 0 || x >= a.width || y >= a.height) {
                std::fprintf(stderr, "x11_capture: (%d, %d) is outside the window\n", x, y);
                return 1;
            }
            const unsigned long p = XGetPixel(img, x, y);
            std::printf("%lu %lu %lu %lu %lu %lu\n", Native(p, img->red_mask), Native(p, img->green_mask),
                        Native(p, img->blue_mask), Native(img->red_mask, img->red_mask),
                        Native(img->green_mask, img->green_mask), Native(img->blue_mask, img->blue_mask));
        }
        XDestroyImage(img);
        XCloseDisplay(d);
        return 0;
    }
    const int rs = TopShift(img->red_mask), gs = TopShift(img->green_mask), bs = TopShift(img->blue_mask);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(a.width) * a.height * 3);
    // 32 bits a pixel in this machine's byte order (any local server) is
    // read as it lies; other layouts through Xlib, pixel by pixel.
    const unsigned one = 1;
    const bool lsbHost = *reinterpret_cast<const unsigned char*>(&one) == 1;
    const bool direct = img->bits_per_pixel == 32 && (img->byte_order == LSBFirst) == lsbHost;
    std::size_t k = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned long p =
                direct ? *reinterpret_cast<const std::uint32_t*>(img->data + y * img->bytes_per_line + 4 * x)
                       : XGetPixel(img, x, y);
            rgb[k++] = Channel(p, img->red_mask, rs);
            rgb[k++] = Channel(p, img->green_mask, gs);
            rgb[k++] = Channel(p, img->blue_mask, bs);
        }
    XDestroyImage(img);
    XCloseDisplay(d);
    std::FILE* f = std::fopen(argv[2], "wb");
    if (!f || std::fwrite(rgb.data(), 1, rgb.size(), f) != rgb.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "x11_capture: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%d %d\n", a.width, a.height);
    return 0;
}
