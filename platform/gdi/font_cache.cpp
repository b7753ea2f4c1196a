/*
 * Turns a LOGFONT into a sized FreeType face and rasterizes its characters one at a time. Resolve
 * picks a family name, looks the request up in the map of faces, and on a miss asks fontconfig for
 * a file, opens it, works out the pixel size and keeps the new FontFace. The face computes its
 * metrics on construction and fills its glyph slots on demand through GlyphFor and Render. Each
 * face must be released before the FreeType library that opened it.
 */
#include "gdi/font_cache.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstring>

#include "gdi/canvas.h"

namespace win16 {
namespace {

// Windows-1252 characters 0x80 to 0x9F; 0 where the code is unassigned.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Outside 0x80 to 0x9F the byte is its own code point. 0x80 gives 0x20AC, while the unassigned
// 0x81 gives 0, which Render draws as the missing glyph.
char32_t UnicodeFromAnsi(unsigned char character) {
    if (character >= 0x80 && character < 0xA0) return kWindows1252High[character - 0x80];
    return character;
}

std::string Lowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The two figures of a face that Windows builds its font heights from: the
// extent above and below the baseline, in font units.
std::pair<int, int> WindowsExtents(FT_Face face) {
    // Without an OS/2 table, or with a zero ascent in it, the face's own figures are used.
    // FreeType's descender is negative below the baseline, so it is negated to match usWinDescent.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->usWinAscent)
        return {os2->usWinAscent, os2->usWinDescent};
    return {face->ascender, -face->descender};
}

int AverageWidthUnits(FT_Face face) {
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->xAvgCharWidth)
        return os2->xAvgCharWidth;
    return face->max_advance_width / 2;
}

// A negative height asks for the character height (the em), a positive one
// for the cell height (ascent plus descent); 0 asks for the default size.
int PixelSizeFor(FT_Face face, int requestedHeight) {
    if (requestedHeight < 0) return -requestedHeight;
    const int cell = requestedHeight == 0 ? 16 : requestedHeight;
    const auto [ascent, descent] = WindowsExtents(face);
    const int units = std::max(1, ascent + descent);
    // With an ascent of 1854, a descent of 434 and an em of 2048 units, a cell of 16 pixels gives
    // 16 * 2048 / 2288 = 14.3, so an em of 14.
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(cell) * face->units_per_EM / units)));
}

struct MatchedFile {
    std::string path;
    int index = 0;
    bool bold = false;
    std::string family;
};

// Fontconfig answers with the closest font it has, so an unknown family still yields a file;
// nullopt means no match or a match without a path.
std::optional<MatchedFile> MatchFont(const std::string& family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must run before FcFontMatch: the first applies the configured aliases,
    // the second fills in what the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    MatchedFile file;
    FcChar8* path = nullptr;
    FcChar8* matchedFamily = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    // The strings belong to the match pattern, so they are copied before it is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file.path = reinterpret_cast<char*>(path);
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch)
        file.family = reinterpret_cast<char*>(matchedFamily);
    FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    file.bold = weight >= FC_WEIGHT_DEMIBOLD;
    FcPatternDestroy(match);
    if (file.path.empty()) return std::nullopt;
    return file;
}

}  // namespace

std::string FamilyForRequest(const LOGFONT& request) {
    char face[LF_FACESIZE + 1] = {};
    // The buffer is one byte longer than the field and zeroed, so a name that fills lfFaceName
    // without a terminator still ends.
    std::memcpy(face, request.lfFaceName, LF_FACESIZE);
    const std::string name = Lowercase(face);
    // The bitmap faces of the original system have no scalable files; their
    // closest metric-compatible families stand in for them.
    if (name == "ms sans serif" || name == "helv" || name == "system" || name == "helvetica") return "Arial";
    if (name == "ms serif" || name == "tms rmn" || name == "times") return "Times New Roman";
    if (name == "courier" || name == "fixedsys" || name == "terminal") return "Courier New";
    if (!name.empty()) return face;
    // With no name, the pitch decides before the family: FIXED_PITCH with FF_ROMAN gives Courier
    // New.
    const int family = request.lfPitchAndFamily & 0xF0;
    if ((request.lfPitchAndFamily & 0x3) == FIXED_PITCH || family == FF_MODERN) return "Courier New";
    if (family == FF_ROMAN) return "Times New Roman";
    return "Arial";
}

// Takes over `face`, which the destructor closes.
FontFace::FontFace(FT_Face face, int pixelSize, Rendering rendering, bool embolden, const LOGFONT& request)
    : face_(face),
      rendering_(rendering),
      embolden_(embolden),
      weight_(request.lfWeight == FW_DONTCARE ? FW_NORMAL : request.lfWeight),
      italic_(request.lfItalic != 0),
      underline_(request.lfUnderline != 0),
      strikeOut_(request.lfStrikeOut != 0),
      family_(face->family_name ? face->family_name : "") {
    FT_Set_Pixel_Sizes(face_, 0, pixelSize);
    const auto [ascentUnits, descentUnits] = WindowsExtents(face_);
    const double scale = static_cast<double>(pixelSize) / face_->units_per_EM;
    // The 0.01 keeps a value barely above a whole pixel from being rounded up to the next one. At
    // 14 pixels, 1854 and 434 units of 2048 give 12.67 and 2.97, so 13 and 3, a height of 16 and
    // an internal leading of 2.
    metrics_.ascent = static_cast<int>(std::ceil(ascentUnits * scale - 0.01));
    metrics_.descent = static_cast<int>(std::ceil(descentUnits * scale - 0.01));
    metrics_.internalLeading = std::max(0, metrics_.Height() - pixelSize);
    metrics_.averageWidth = std::max(1, static_cast<int>(std::lround(AverageWidthUnits(face_) * scale)));
    metrics_.maximumWidth = static_cast<int>(std::ceil(face_->max_advance_width * scale));
}

FontFace::~FontFace() { FT_Done_Face(face_); }

const Glyph& FontFace::Render(unsigned char character) {
    // The slot is filled before anything can fail, so a character that cannot be loaded stays an
    // empty glyph and is not tried again.
    Glyph& glyph = glyphs_[character].emplace();
    const char32_t code = UnicodeFromAnsi(character);
    const FT_UInt index = code ? FT_Get_Char_Index(face_, code) : 0;
    const FT_Int32 target = rendering_ == Rendering::Monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | target) != 0) return glyph;
    FT_GlyphSlot slot = face_->glyph;
    // Emboldening can widen the advance, so it has to come before the advance is read.
    if (embolden_) FT_GlyphSlot_Embolden(slot);
    if (italic_ && !(face_->style_flags & FT_STYLE_FLAG_ITALIC)) FT_GlyphSlot_Oblique(slot);
    // Advances are in 64ths of a pixel; adding 32 rounds to the nearest, so 500 becomes 8.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    // Control characters move the pen but get no picture.
    if (character < 0x20) return glyph;
    const FT_Render_Mode mode = rendering_ == Rendering::Monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
    if (FT_Render_Glyph(slot, mode) != 0) return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
            // Monochrome rows hold eight pixels a byte, leftmost in the high bit: x = 10 is bit 5
            // of byte 1. Set bits become 255, so both modes share one coverage format.
            const int value = mono ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
            glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] = static_cast<std::uint8_t>(value);
        }
    }
    glyph.inkRows = InkRowsOf(glyph.coverage.data(), glyph.width, glyph.height);
    if (glyph.width > 0 && glyph.height > 0) {
        reach_.before = std::max(reach_.before, -glyph.left);
        reach_.above = std::max(reach_.above, glyph.top);
        // A glyph with left 1, width 9 and advance 8 sticks out 2 pixels past its advance.
        reach_.after = std::max(reach_.after, glyph.left + glyph.width - glyph.advance);
        reach_.below = std::max(reach_.below, glyph.height - glyph.top);
    }
    return glyph;
}

FontCache::FontCache() {
    [[maybe_unused]] const FT_Error error = FT_Init_FreeType(&library_);
    assert(error == 0 && "FreeType could not start");
    FcInit();
}

FontCache::~FontCache() {
    // Closing a face needs the library alive, so the faces go first. A shared_ptr held elsewhere
    // must be gone by then too.
    faces_.clear();
    FT_Done_FreeType(library_);
}

std::shared_ptr<FontFace> FontCache::Resolve(const LOGFONT& request, Rendering rendering) {
    const std::string family = FamilyForRequest(request);
    const bool bold = request.lfWeight >= FW_SEMIBOLD;
    // The key holds each request field that PixelSizeFor and FontFace read; a further field used
    // there must be added here, or differing requests would share a face. The family is the mapped
    // one, so "Helv" and "Arial" meet in one entry.
    const Key key{Lowercase(family), request.lfHeight, request.lfWeight, request.lfItalic != 0,
                  request.lfUnderline != 0, request.lfStrikeOut != 0, static_cast<int>(rendering)};
    if (auto found = faces_.find(key); found != faces_.end()) return found->second;
    const auto file = MatchFont(family, bold, request.lfItalic != 0);
    if (!file) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file->path.c_str(), file->index, &face) != 0) return nullptr;
    const int pixelSize = PixelSizeFor(face, request.lfHeight);
    // Bold is synthesized only when the matched file is not bold itself.
    auto resolved = std::make_shared<FontFace>(face, pixelSize, rendering, bold && !file->bold, request);
    faces_.emplace(key, resolved);
    return resolved;
}

}  // namespace win16
