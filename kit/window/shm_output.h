// The window's picture as an image in memory shared with the X server
// (MIT-SHM). Either thread puts rectangles of it into the window, each on an
// X connection of its own, and neither waits for the server: the program's
// thread when it is about to sleep, the window thread on exposure and when a
// change found no sleep of the program's to come with it.
//
// The server reads the image when it carries out a put, so whichever put it
// carries out last shows the newest pixels; a rectangle changed while the
// server reads it is put again by the put that follows its change.
#pragma once

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include "kit/window/presenter.h"

namespace kit {

class ShmOutput {
public:
    // On the window thread, while no other thread uses Xlib (`display` is
    // SDL's connection, the window thread's). Makes the image at the
    // window's size, attaches it on `display` and on a second connection for
    // the program's thread. False, with nothing left open, where the server
    // cannot share memory with this process (a display on another machine,
    // a server without MIT-SHM) or its pixels are not 32-bit little-endian
    // ones with a channel in each mask.
    bool Open(Display* display, Window window);
    void Close();
    bool IsOpen() const { return image_ != nullptr; }

    // The image, for the presenter.
    const PixelTarget& Target() const { return target_; }

    // Put the rectangle into the window and flush the connection, without
    // waiting for a reply. Never from both threads at once.
    void PutFromWindowThread(const ImageRect& r);
    void PutAllFromWindowThread() { PutFromWindowThread(ImageRect{0, 0, target_.width, target_.height}); }
    // The program's thread speaks XCB on its connection: a put costs it the
    // one write of the request, where Xlib would also look for events.
    void PutFromProgramThread(const ImageRect& r);

private:
    bool OpenOwnConnection(const char* displayName, int shmid);

    Display* display_ = nullptr;
    Window window_ = 0;
    GC gc_ = nullptr;
    XImage* image_ = nullptr;
    void* shm_info_ = nullptr;  // XShmSegmentInfo, kept out of this header
    bool attached_ = false;
    int depth_ = 0;

    xcb_connection_t* own_ = nullptr;
    std::uint32_t own_gc_ = 0;
    std::uint32_t own_segment_ = 0;
    PixelTarget target_;
};

}  // namespace kit
