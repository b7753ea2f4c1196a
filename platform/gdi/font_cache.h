// Fonts: a LOGFONT request is matched through fontconfig to a scalable face
// on the system and drawn with FreeType. Face names that Windows programs
// use are mapped to metric-compatible families ("Arial" gets Liberation Sans,
// through fontconfig's own aliases). DRAFT_QUALITY fonts and the stock fonts
// are rendered without anti-aliasing, as on the original screen.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "gdi/box.h"
#include "win16/gdi.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace win16 {

// One character's picture: coverage 0 to 255, row-major, placed with its
// top-left corner at (left, -top) from the pen position on the baseline.
struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage;
    // The coverage as one word of bits a row, when it is only 0 and 255
    // (see PlacedCoverage); empty otherwise.
    std::vector<std::uint64_t> inkRows;
};

struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageWidth = 0;
    int maximumWidth = 0;
    int Height() const { return ascent + descent; }
};

enum class Rendering { Antialiased, Monochrome };

class FontFace {
public:
    FontFace(FT_Face face, int pixelSize, Rendering rendering, bool embolden, const LOGFONT& request);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FontMetrics& metrics() const { return metrics_; }
    int weight() const { return weight_; }
    bool italic() const { return italic_; }
    bool underline() const { return underline_; }
    bool strikeOut() const { return strikeOut_; }
    Rendering rendering() const { return rendering_; }
    const std::string& family() const { return family_; }

    // `character` is a byte of the ANSI (Windows-1252) character set. Text
    // asks for every character several times (measured, then drawn), so
    // the glyph already rendered is found without a call.
    const Glyph& GlyphFor(unsigned char character) {
        const std::optional<Glyph>& kept = glyphs_[character];
        return kept ? *kept : Render(character);
    }
    int Advance(unsigned char character) { return GlyphFor(character).advance; }
    // The box that the ink of glyphs already rendered can reach when they
    // are set from `penX` on `baseline` and advance the pen by `advance`
    // in all: a glyph may stand out before its pen position, past its
    // advance and above the ascent, so the cell alone would not do.
    Box InkReach(int penX, int baseline, int advance) const {
        return Box{penX - reach_.before, baseline - reach_.above, penX + advance + reach_.after, baseline + reach_.below};
    }

private:
    const Glyph& Render(unsigned char character);

    FT_Face face_;
    Rendering rendering_;
    bool embolden_;
    int weight_;
    bool italic_;
    bool underline_;
    bool strikeOut_;
    std::string family_;
    FontMetrics metrics_;
    std::array<std::optional<Glyph>, 256> glyphs_;
    // How far the ink of the glyphs rendered so far stands out from the
    // pen position on the baseline and the glyph's advance.
    struct Reach {
        int before = 0, above = 0, after = 0, below = 0;
    } reach_;
};

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The face that draws `request`; nullptr when no font file matches at
    // all (no fonts installed).
    std::shared_ptr<FontFace> Resolve(const LOGFONT& request, Rendering rendering);

private:
    using Key = std::tuple<std::string, int, int, bool, bool, bool, int>;
    FT_Library library_ = nullptr;
    std::map<Key, std::shared_ptr<FontFace>> faces_;
};

// The family that fontconfig is asked for, given a request's face name and
// pitch and family bits.
std::string FamilyForRequest(const LOGFONT& request);

}  // namespace win16
