// PNG snapshots of the canvas for tests and the command-line renderer.
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "kit/backend.h"
#include "kit/headless.h"

namespace kit {

bool SavePng(const char* path) {
    if (!path) return false;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kW) * kH * 3);
    {
        std::lock_guard<std::mutex> lock(CanvasMutex());
        std::size_t i = 0;
        for (int y = 0; y < kH; ++y) {
            const std::uint8_t* row = CanvasRow(y);
            for (int x = 0; x < kW; ++x) {
                const std::uint8_t* c = kPalette[row[x] & 15];
                rgb[i++] = c[0];
                rgb[i++] = c[1];
                rgb[i++] = c[2];
            }
        }
    }
    return stbi_write_png(path, kW, kH, 3, rgb.data(), kW * 3) != 0;
}

}  // namespace kit
