// The window's picture in memory shared with the X server.
#include "kit/window/shm_output.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <cstdlib>

#include "kit/backend.h"

namespace kit {
namespace {

bool g_x_error = false;

int TrapXError(Display*, XErrorEvent*)
{
    g_x_error = true;
    return 0;
}

}  // namespace

bool ShmOutput::Open(Display* display, Window window)
{
    Close();
    if (!display || !XShmQueryExtension(display))
        return false;
    XWindowAttributes attrs;
    // SDL may choose a DirectColor visual; it fills its colour map as a
    // straight ramp, so that its pixels read as TrueColor ones do.
    if (!XGetWindowAttributes(display, window, &attrs) || !attrs.visual ||
        (attrs.visual->c_class != TrueColor && attrs.visual->c_class != DirectColor))
        return false;
    const Visual* v = attrs.visual;
    if (!v->red_mask || !v->green_mask || !v->blue_mask)
        return false;

    auto* info = new XShmSegmentInfo{};
    info->shmid = -1;
    shm_info_ = info;
    display_ = display;
    window_ = window;
    image_ = XShmCreateImage(display, attrs.visual, static_cast<unsigned>(attrs.depth), ZPixmap, nullptr, info,
                             static_cast<unsigned>(attrs.width), static_cast<unsigned>(attrs.height));
    const bool littleEndianHost = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    if (!image_ || image_->bits_per_pixel != 32 || (image_->byte_order == LSBFirst) != littleEndianHost) {
        Close();
        return false;
    }
    info->shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
    if (info->shmid < 0) {
        Close();
        return false;
    }
    info->shmaddr = static_cast<char*>(shmat(info->shmid, nullptr, 0));
    if (info->shmaddr == reinterpret_cast<char*>(-1)) {
        info->shmaddr = nullptr;
        Close();
        return false;
    }
    image_->data = info->shmaddr;
    info->readOnly = False;

    // Attaching fails only by an X error (the server cannot reach this
    // memory): catch it rather than let the default handler end the process.
    // No other thread uses Xlib meanwhile (the program's thread speaks XCB,
    // and only under the output mutex that the caller holds).
    g_x_error = false;
    XErrorHandler previous = XSetErrorHandler(TrapXError);
    attached_ = XShmAttach(display, info);
    XSync(display, False);
    if (g_x_error)
        attached_ = false;
    XSetErrorHandler(previous);
    if (attached_ && !OpenOwnConnection(DisplayString(display), info->shmid))
        attached_ = false;
    // The segment goes away once the last of the process and the server lets go of it.
    shmctl(info->shmid, IPC_RMID, nullptr);
    if (!attached_) {
        Close();
        return false;
    }

    XGCValues values{};
    values.graphics_exposures = False;
    gc_ = XCreateGC(display, window, GCGraphicsExposures, &values);
    depth_ = attrs.depth;

    target_ = PixelTarget{};
    target_.pixels = reinterpret_cast<std::uint8_t*>(image_->data);
    target_.pitch = image_->bytes_per_line;
    target_.bytesPerPixel = 4;
    target_.width = image_->width;
    target_.height = image_->height;
    // A 32-bit-deep visual has an alpha channel: opaque.
    const unsigned long rgb = v->red_mask | v->green_mask | v->blue_mask;
    const std::uint32_t alpha = attrs.depth == 32 ? static_cast<std::uint32_t>(~rgb) : 0u;
    for (int i = 0; i < 16; ++i)
        target_.palette[i] = NearestPixel(kPalette[i], v->red_mask, v->green_mask, v->blue_mask, alpha);
    return true;
}

// A connection of the program's thread's own, with the segment attached
// and a graphics context for the window; all checked here, once.
bool ShmOutput::OpenOwnConnection(const char* displayName, int shmid)
{
    own_ = xcb_connect(displayName, nullptr);
    if (!own_ || xcb_connection_has_error(own_))
        return false;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(own_, &xcb_shm_id);
    if (!shm || !shm->present)
        return false;
    own_segment_ = xcb_generate_id(own_);
    if (xcb_generic_error_t* e =
            xcb_request_check(own_, xcb_shm_attach_checked(own_, own_segment_, static_cast<std::uint32_t>(shmid), 0))) {
        std::free(e);
        own_segment_ = 0;
        return false;
    }
    own_gc_ = xcb_generate_id(own_);
    const std::uint32_t noExposures = 0;
    if (xcb_generic_error_t* e =
            xcb_request_check(own_, xcb_create_gc_checked(own_, own_gc_, static_cast<xcb_drawable_t>(window_),
                                                          XCB_GC_GRAPHICS_EXPOSURES, &noExposures))) {
        std::free(e);
        own_gc_ = 0;
        return false;
    }
    return true;
}

void ShmOutput::Close()
{
    auto* info = static_cast<XShmSegmentInfo*>(shm_info_);
    if (own_)
        xcb_disconnect(own_);  // the server frees its graphics context and lets go of the segment
    if (display_) {
        if (gc_)
            XFreeGC(display_, gc_);
        if (attached_)
            XShmDetach(display_, info);
        XSync(display_, False);
    }
    if (image_) {
        image_->data = nullptr;  // shared memory, let go of below
        XDestroyImage(image_);
    }
    if (info) {
        if (info->shmid >= 0)
            shmctl(info->shmid, IPC_RMID, nullptr);  // again after a failure before its removal
        if (info->shmaddr)
            shmdt(info->shmaddr);
        delete info;
    }
    own_ = nullptr;
    own_gc_ = own_segment_ = 0;
    display_ = nullptr;
    gc_ = nullptr;
    image_ = nullptr;
    shm_info_ = nullptr;
    attached_ = false;
    target_ = PixelTarget{};
}

void ShmOutput::PutFromWindowThread(const ImageRect& r)
{
    if (!image_ || r.w <= 0 || r.h <= 0)
        return;
    XShmPutImage(display_, window_, gc_, image_, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                 static_cast<unsigned>(r.h), False);
    XFlush(display_);
}

void ShmOutput::PutFromProgramThread(const ImageRect& r)
{
    if (!own_ || r.w <= 0 || r.h <= 0)
        return;
    const auto x = static_cast<std::int16_t>(r.x), y = static_cast<std::int16_t>(r.y);
    xcb_shm_put_image(own_, static_cast<xcb_drawable_t>(window_), own_gc_, static_cast<std::uint16_t>(target_.width),
                      static_cast<std::uint16_t>(target_.height), static_cast<std::uint16_t>(r.x),
                      static_cast<std::uint16_t>(r.y), static_cast<std::uint16_t>(r.w), static_cast<std::uint16_t>(r.h),
                      x, y, static_cast<std::uint8_t>(depth_), XCB_IMAGE_FORMAT_Z_PIXMAP, 0, own_segment_, 0);
    xcb_flush(own_);
}

}  // namespace kit
