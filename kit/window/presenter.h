// Turns canvas pixels (palette indices) into the pixels of a window image:
// one to one, or scaled down to a smaller window so that a line keeps its
// exact colour.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

// A window-sized image in memory that converted pixels go to.
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;          // bytes from one row to the next
    int bytesPerPixel = 4;  // 1, 2, 3 or 4, little-endian
    int width = 0;
    int height = 0;
    std::uint32_t palette[16] = {};  // the 16 colours as pixel values of this image
};

// A palette colour as a pixel value of an image whose channels are the bits
// of the three masks: each channel the value its bits hold nearest to the
// colour's (of n bits: round(v (2^n - 1) / 255)), so BLACK is 0 and WHITE
// all ones; `extra` (an opaque alpha, say) is or-ed in.
std::uint32_t NearestPixel(const std::uint8_t rgb[3], unsigned long redMask, unsigned long greenMask,
                           unsigned long blueMask, std::uint32_t extra);

// A rectangle of the window image; w == 0 when nothing was written.
struct ImageRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Presenter {
public:
    // The window shows the canvas part canvasWidth x canvasHeight.
    Presenter(int canvasWidth, int canvasHeight) : width_(canvasWidth), height_(canvasHeight) {}

    // Where the pixels go from now on; scaled when its size is not the canvas part's.
    void SetTarget(const PixelTarget& target);
    bool HasTarget() const { return target_.pixels != nullptr; }

    // Takes the canvas's dirty rectangle and converts it; returns the image
    // rectangle written. Takes CanvasMutex() itself.
    ImageRect ConvertDirty();
    // Converts the whole canvas part (and forgets the dirty rectangle).
    ImageRect ConvertAll();

private:
    ImageRect Convert(int x0, int y0, int x1, int y1);  // inclusive, clipped; caller holds the mutex
    void Put(std::uint8_t* row, int x, std::uint32_t v) const;
    int CoverColor(int dx, int dy) const;
    static void BuildSpans(int dst, int src, std::vector<int>& lo, std::vector<int>& hi);
    static int FirstCovering(const std::vector<int>& hi, int c);
    static int LastCovering(const std::vector<int>& lo, int c);

    int width_, height_;
    PixelTarget target_;
    bool scaled_ = false;
    std::vector<int> col_lo_, col_hi_, row_lo_, row_hi_;
};

}  // namespace kit
