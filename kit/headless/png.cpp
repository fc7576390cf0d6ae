// PNG pictures of the canvas, or of the copy taken at a key read, for tests
// and the command-line renderer: 4-bit palette images (the canvas holds the
// sixteen colour numbers), compressed row by row at zlib's fastest level
// through small buffers, so that a picture costs no large allocation.
#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "kit/backend.h"
#include "kit/headless.h"

namespace kit {

// The copy taken at a key read (headless_backend.cpp); null when none.
const std::uint8_t* SnapshotPixels();

namespace {

constexpr int kRowBytes = 1 + (kCanvasWidth + 1) / 2;  // filter byte, then two pixels a byte
constexpr std::size_t kChunkBytes = 65536;             // compressed data per IDAT chunk at most

void Put32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

bool Chunk(FILE* f, const char* type, const std::uint8_t* data, std::size_t size)
{
    std::uint8_t head[8];
    Put32(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, head + 4, 4);
    if (size)
        crc = crc32(crc, data, static_cast<uInt>(size));
    std::uint8_t tail[4];
    Put32(tail, static_cast<std::uint32_t>(crc));
    return std::fwrite(head, 1, 8, f) == 8 && (size == 0 || std::fwrite(data, 1, size, f) == size) &&
           std::fwrite(tail, 1, 4, f) == 4;
}

// Row y of the picture: `rows` holds kCanvasHeight rows of kCanvasWidth palette indices, or is
// null for the canvas itself (the caller holds the canvas mutex).
const std::uint8_t* Row(const std::uint8_t* rows, int y)
{
    return rows ? rows + static_cast<std::size_t>(y) * kCanvasWidth : CanvasRow(y);
}

bool Encode(FILE* f, const std::uint8_t* rows)
{
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::fwrite(kSignature, 1, 8, f) != 8)
        return false;

    std::uint8_t ihdr[13];
    Put32(ihdr, kCanvasWidth);
    Put32(ihdr + 4, kCanvasHeight);
    ihdr[8] = 4;   // bits per pixel
    ihdr[9] = 3;   // palette colour
    ihdr[10] = 0;  // deflate
    ihdr[11] = 0;  // adaptive filtering (every row uses filter 0, none)
    ihdr[12] = 0;  // not interlaced
    if (!Chunk(f, "IHDR", ihdr, sizeof ihdr))
        return false;

    std::uint8_t plte[16 * 3];
    for (int c = 0; c < 16; ++c)
        std::memcpy(plte + 3 * c, kPalette[c], 3);
    if (!Chunk(f, "PLTE", plte, sizeof plte))
        return false;

    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK)
        return false;
    static std::uint8_t out[kChunkBytes];
    std::uint8_t row[kRowBytes];
    bool ok = true;
    z.next_out = out;
    z.avail_out = sizeof out;
    for (int y = 0; y <= kCanvasHeight && ok; ++y) {
        const bool last = y == kCanvasHeight;
        if (!last) {
            const std::uint8_t* px = Row(rows, y);
            row[0] = 0;
            for (int x = 0; x < kCanvasWidth; x += 2)
                row[1 + x / 2] =
                    static_cast<std::uint8_t>((px[x] & 15) << 4 | (x + 1 < kCanvasWidth ? px[x + 1] & 15 : 0));
            z.next_in = row;
            z.avail_in = kRowBytes;
        }
        for (;;) {
            const int r = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            if (r == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            if (z.avail_out == 0 || (last && r == Z_STREAM_END)) {
                ok = Chunk(f, "IDAT", out, sizeof out - z.avail_out);
                z.next_out = out;
                z.avail_out = sizeof out;
            }
            if (!ok || (last ? r == Z_STREAM_END : z.avail_in == 0))
                break;
        }
    }
    deflateEnd(&z);
    return ok && Chunk(f, "IEND", nullptr, 0);
}

bool WritePng(const char* path, const std::uint8_t* rows)
{
    if (!path)
        return false;
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    bool ok;
    if (rows) {
        ok = Encode(f, rows);
    } else {
        std::lock_guard<std::mutex> lock(CanvasMutex());
        ok = Encode(f, nullptr);
    }
    return std::fclose(f) == 0 && ok;
}

}  // namespace

bool SavePng(const char* path)
{
    return WritePng(path, nullptr);
}

bool SaveSnapshotPng(const char* path)
{
    const std::uint8_t* rows = SnapshotPixels();
    return rows && WritePng(path, rows);
}

}  // namespace kit
