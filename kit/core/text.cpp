// Text: settextstyle and outtextxy. Liberation Serif and Liberation Mono
// (metric-compatible with Times New Roman and Courier New) are found through
// fontconfig and rendered by FreeType without anti-aliasing, scaled in x and
// y separately so that the cell height and the average character width are
// the ones a Windows font request of that size gives.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/backend.h"
#include "kit/core/state.h"

namespace kit {
namespace {

enum Family { kSerif, kMono };

struct Metrics {
    Family family;
    int height;    // character cell height in pixels
    int avgWidth;  // average character width in pixels
};

// Font 8 and the default font 0 are fixed-pitch (Liberation Mono); every
// other font number is drawn with the serif face (Liberation Serif). Font 6
// sizes 5 and 4 and font 8 sizes 3 and 2 have their own cells; other sizes
// scale the nearest of these in proportion to the size (sizes below 1 count
// as 1, above 10 as 10).
Metrics MetricsFor(int font, int size)
{
    size = std::clamp(size, 1, 10);
    // Each family's two sizes with cells of their own: the larger, then the smaller.
    struct Cell {
        int size, height, width;
    };
    struct OwnCells {
        Family family;
        Cell large, small;
    };
    static constexpr OwnCells kMonoCells = {.family = kMono, .large = {3, 24, 14}, .small = {2, 21, 12}};
    static constexpr OwnCells kSerifCells = {.family = kSerif, .large = {5, 42, 25}, .small = {4, 32, 19}};
    const OwnCells& c = (font == 8 || font == 0) ? kMonoCells : kSerifCells;
    auto scaled = [](int base, int baseSize, int s) { return std::max(1, (base * s + baseSize / 2) / baseSize); };
    if (size == c.large.size)
        return {c.family, c.large.height, c.large.width};
    if (size == c.small.size)
        return {c.family, c.small.height, c.small.width};
    const Cell& from = size > c.large.size ? c.large : c.small;
    return {c.family, scaled(from.height, from.size, size), scaled(from.width, from.size, size)};
}

// ---- Fonts ---------------------------------------------------------------

const char* const kFamilyName[2] = {"Liberation Serif", "Liberation Mono"};

// Weights of the classic average character width (lower-case letters a..z,
// then the space), per thousand characters of typical text.
const int kAvgWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                             56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};

struct Glyph {
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<std::uint8_t> bits;  // width * rows, 1 = ink
};

struct Face {
    bool tried = false;
    FT_Face face = nullptr;
    std::string file;
    long cellUnits = 0;    // usWinAscent + usWinDescent
    long ascentUnits = 0;  // usWinAscent
    long avgWeighted = 0;  // sum of weight * advance, in font units
    long weightTotal = 0;
    std::unordered_map<unsigned, long> advance;       // code -> advance in font units
    std::unordered_map<std::uint64_t, Glyph> glyphs;  // (cell, code) -> bitmap
    int sizedH = 0, sizedW = 0;
};

FT_Library gLibrary = nullptr;
Face gFaces[2];

// The file of each family's Regular style, looked up once per process: one
// fontconfig configuration is loaded (the costly part) and asked for both
// families, then released. fonts-liberation (1.07, in a ".../liberation/"
// directory) comes first, then fonts-liberation2 (".../liberation2/"), then
// any other file of that exact family, each group in the order of the file
// names, so the choice does not depend on fontconfig's preferences.
std::string FamilyFile(const FcConfig* config, const char* family)
{
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8*>("Regular"));
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, nullptr);
    FcFontSet* set = FcFontList(const_cast<FcConfig*>(config), pat, os);
    std::vector<std::pair<int, std::string>> found;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        std::string f(reinterpret_cast<const char*>(file));
        int rank = f.find("/liberation/") != std::string::npos    ? 0
                   : f.find("/liberation2/") != std::string::npos ? 1
                                                                  : 2;
        found.emplace_back(rank, f);
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    if (found.empty())
        return std::string();
    std::sort(found.begin(), found.end());
    return found.front().second;
}

const std::string& FindFontFile(Family family)
{
    static bool looked = false;
    static std::string files[2];
    if (!looked) {
        looked = true;
        // A configuration of our own, released once the files are known.
        if (FcConfig* config = FcInitLoadConfigAndFonts()) {
            for (int f = 0; f < 2; ++f)
                files[f] = FamilyFile(config, kFamilyName[f]);
            FcConfigDestroy(config);
        }
    }
    return files[family];
}

long AdvanceUnits(Face& f, unsigned code)
{
    auto it = f.advance.find(code);
    if (it != f.advance.end())
        return it->second;
    long adv = 0;
    if (FT_Load_Char(f.face, code, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        adv = f.face->glyph->metrics.horiAdvance;
    f.advance.emplace(code, adv);
    return adv;
}

// The face of a family, opened on first use; null (after one line on stderr)
// when it cannot be had.
Face* FaceOf(Family family)
{
    Face& f = gFaces[family];
    if (f.tried)
        return f.face ? &f : nullptr;
    f.tried = true;
    const char* name = kFamilyName[family];
    f.file = FindFontFile(family);
    const char* why = nullptr;
    if (f.file.empty()) {
        why = "not found through fontconfig (package fonts-liberation)";
    } else if (!gLibrary && FT_Init_FreeType(&gLibrary) != 0) {
        why = "FreeType did not start";
    } else if (FT_New_Face(gLibrary, f.file.c_str(), 0, &f.face) != 0) {
        f.face = nullptr;
        why = "could not be opened";
    } else {
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f.face, FT_SFNT_OS2));
        if (!os2 || os2->usWinAscent + os2->usWinDescent == 0) {
            why = "has no usable OS/2 table";
        } else {
            f.ascentUnits = os2->usWinAscent;
            f.cellUnits = long{os2->usWinAscent} + os2->usWinDescent;
            for (int i = 0; i < 27; ++i) {
                f.avgWeighted += kAvgWeights[i] * AdvanceUnits(f, i < 26 ? 'a' + i : ' ');
                f.weightTotal += kAvgWeights[i];
            }
            if (f.avgWeighted <= 0)
                why = "has no advances for the letters";
        }
        if (why) {
            FT_Done_Face(f.face);
            f.face = nullptr;
        }
    }
    if (why) {
        std::fprintf(stderr, "kit: font %s %s%s%s; its texts are drawn as empty boxes\n", name, why,
                     f.file.empty() ? "" : ": ", f.file.c_str());
        return nullptr;
    }
    return &f;
}

// Pixel offset of a pen position given in font units: the face's x scale
// makes the weighted average advance exactly `avgWidth` pixels.
long UnitsToPx(const Face& f, long units, int avgWidth)
{
    const long long num = static_cast<long long>(units) * avgWidth * f.weightTotal;
    return static_cast<long>((2 * num + f.avgWeighted) / (2LL * f.avgWeighted));
}

const Glyph& GlyphOf(Face& f, unsigned code, const Metrics& m)
{
    const std::uint64_t key =
        (static_cast<std::uint64_t>(m.height) << 48) | (static_cast<std::uint64_t>(m.avgWidth) << 32) | code;
    auto it = f.glyphs.find(key);
    if (it != f.glyphs.end())
        return it->second;
    Glyph g;
    if (f.sizedH != m.height || f.sizedW != m.avgWidth) {
        const double upem = f.face->units_per_EM;
        const double yPpem = m.height * upem / f.cellUnits;
        const double xPpem = m.avgWidth * upem * f.weightTotal / f.avgWeighted;
        FT_Set_Char_Size(f.face, static_cast<FT_F26Dot6>(xPpem * 64 + 0.5), static_cast<FT_F26Dot6>(yPpem * 64 + 0.5),
                         72, 72);
        f.sizedH = m.height;
        f.sizedW = m.avgWidth;
    }
    if (FT_Load_Char(f.face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
        const FT_GlyphSlot slot = f.face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.rows = static_cast<int>(bm.rows);
        g.bits.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
        const int pitch = bm.pitch < 0 ? -bm.pitch : bm.pitch;
        for (int r = 0; r < g.rows; ++r) {
            const unsigned char* src =
                bm.buffer + static_cast<std::ptrdiff_t>(bm.pitch < 0 ? g.rows - 1 - r : r) * pitch;
            for (int c = 0; c < g.width; ++c) {
                bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (src[c >> 3] >> (7 - (c & 7))) & 1 : src[c] >= 128;
                g.bits[static_cast<std::size_t>(r) * g.width + c] = ink ? 1 : 0;
            }
        }
    }
    return f.glyphs.emplace(key, std::move(g)).first->second;
}

Metrics Current()
{
    return MetricsFor(State().font, State().charSize);
}

// Text bytes are Latin-1 characters; control characters (C0, DEL, C1) draw
// nothing and take no room.
inline bool IsControl(unsigned char c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

// Total width in font units (face present) or in characters (face missing).
long TextUnits(Face* f, const char* text)
{
    long units = 0;
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (!IsControl(c))
            units += f ? AdvanceUnits(*f, c) : 1;
    }
    return units;
}

}  // namespace

int CellHeight()
{
    return Current().height;
}
int CellAverageWidth()
{
    return Current().avgWidth;
}

int TextPixelWidth(const char* text)
{
    if (!text)
        return 0;
    const Metrics m = Current();
    Face* f = FaceOf(m.family);
    const long units = TextUnits(f, text);
    return static_cast<int>(f ? UnitsToPx(*f, units, m.avgWidth) : units * m.avgWidth);
}

}  // namespace kit

void settextstyle(int font, int direction, int charsize)
{
    kit::Record(kit::Op::kSettextstyle, font, direction, charsize);
    // Text is always drawn horizontally.
    kit::State().font = font;
    kit::State().direction = direction;
    kit::State().charSize = charsize;
}

void outtextxy(int x, int y, const char* text)
{
    kit::RecordWithText(kit::Op::kOuttextxy, text, x, y);
    if (!text)
        return;
    using namespace kit;
    const Metrics m = Current();
    Face* f = FaceOf(m.family);
    const long w = TextPixelWidth(text);
    if (w <= 0)
        return;
    // The opaque box; glyph ink is kept inside it.
    const long bx0 = std::max<long>(x, 0), bx1 = std::min<long>(long{x} + w - 1, kCanvasWidth - 1);
    const long by0 = std::max<long>(y, 0), by1 = std::min<long>(long{y} + m.height - 1, kCanvasHeight - 1);
    if (bx0 > bx1 || by0 > by1)
        return;
    const auto color = static_cast<std::uint8_t>(State().color);
    {
        std::lock_guard<std::mutex> lock(CanvasMutex());
        for (long py = by0; py <= by1; ++py)
            std::fill(CanvasRow(static_cast<int>(py)) + bx0, CanvasRow(static_cast<int>(py)) + bx1 + 1, BLACK);
        if (f && color != BLACK) {
            const long baseline = y + (f->ascentUnits * m.height * 2 + f->cellUnits) / (2 * f->cellUnits);
            long pen = 0;
            for (const char* p = text; *p; ++p) {
                const auto c = static_cast<unsigned char>(*p);
                if (IsControl(c))
                    continue;
                const Glyph& g = GlyphOf(*f, c, m);
                const long ox = x + UnitsToPx(*f, pen, m.avgWidth) + g.left;
                const long oy = baseline - g.top;
                for (int r = 0; r < g.rows; ++r) {
                    const long py = oy + r;
                    if (py < by0 || py > by1)
                        continue;
                    std::uint8_t* row = CanvasRow(static_cast<int>(py));
                    const std::uint8_t* bits = g.bits.data() + static_cast<std::size_t>(r) * g.width;
                    for (int col = 0; col < g.width; ++col) {
                        const long px = ox + col;
                        if (bits[col] && px >= bx0 && px <= bx1)
                            row[px] = color;
                    }
                }
                pen += AdvanceUnits(*f, c);
            }
        }
        MarkDirty(static_cast<int>(bx0), static_cast<int>(by0), static_cast<int>(bx1), static_cast<int>(by1));
    }
    BackendCanvasChanged();
}
