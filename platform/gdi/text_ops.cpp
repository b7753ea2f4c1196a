// Text: metrics, extents, TextOut and DrawText. Text is ANSI bytes; the
// cell of a line starts at its top (the ascent lies below the y given) and
// is the font's height tall, as with Windows' default text alignment.
#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/dc_access.h"
#include "gdi/font_cache.h"
#include "gdi/operations.h"

namespace win16::gdi {

FontFace* FaceOf(Graphics& g, HFONT handle) {
    Font* font = g.handles().Get<Font>(handle);
    if (!font) return nullptr;
    if (!font->face) {
        const Rendering rendering =
            font->request.lfQuality == DRAFT_QUALITY ? Rendering::Monochrome : Rendering::Antialiased;
        font->face = g.fonts().Resolve(font->request, rendering);
    }
    return font->face.get();
}

namespace {

int Width(FontFace& face, std::string_view text) {
    int width = 0;
    for (unsigned char c : text) width += face.Advance(c);
    return width;
}

// One line as DrawText shows it: the characters, and the position of the
// character a '&' marks for underlining (or npos).
struct TextLine {
    std::string text;
    std::size_t underlined = std::string::npos;
};

// A line to draw, in the caller's text or in a TextLine.
struct LineView {
    std::string_view text;
    std::size_t underlined = std::string::npos;
};

TextLine StripPrefixes(std::string_view raw, bool prefixes) {
    TextLine line;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (prefixes && raw[i] == '&' && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != '&') line.underlined = line.text.size();
        }
        line.text += raw[i];
    }
    return line;
}

std::string ExpandTabs(std::string_view text, FontFace& face) {
    std::string expanded;
    const int blank = std::max(1, face.Advance(' '));
    const int stop = 8 * face.metrics().averageWidth;
    for (char c : text) {
        if (c != '\t') {
            expanded += c;
            continue;
        }
        const int at = Width(face, expanded);
        const int next = (at / stop + 1) * stop;
        expanded.append(static_cast<std::size_t>(std::max(1, (next - at + blank - 1) / blank)), ' ');
    }
    return expanded;
}

// A single line: line breaks show as blanks, carriage returns not at all.
std::string SingleLine(std::string_view text) {
    std::string single(text);
    std::replace(single.begin(), single.end(), '\n', ' ');
    std::erase(single, '\r');
    return single;
}

// Splits at line breaks and, with DT_WORDBREAK, at blanks where a line
// would grow wider than `limit`.
std::vector<std::string> BreakLines(std::string_view text, UINT format, FontFace& face, int limit) {
    std::vector<std::string> paragraphs;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string part(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        std::erase(part, '\r');
        paragraphs.push_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (!(format & DT_WORDBREAK)) return paragraphs;
    const bool prefixes = !(format & DT_NOPREFIX);
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) {
        std::string current;
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            const std::size_t blank = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string word = paragraph.substr(at, blank - at);
            const std::string candidate = current.empty() ? word : current + ' ' + word;
            if (!current.empty() && Width(face, StripPrefixes(candidate, prefixes).text) > limit) {
                lines.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
            at = blank + 1;
        }
        lines.push_back(current);
    }
    return lines;
}

// Queues the glyphs of `text` set from `penX` on `baseline` and blends them
// a run at a time, in one walk over the clip each; an underlined character
// ends a run, since its line is drawn before the glyphs after it.
void DrawGlyphs(Canvas& canvas, FontFace& face, int penX, int baseline, std::string_view text, std::size_t underlined,
                std::uint32_t ink) {
    std::array<PlacedCoverage, 32> run;
    std::size_t queued = 0;
    auto flush = [&] {
        if (queued > 0) canvas.BlendCoverageRun(std::span<const PlacedCoverage>(run.data(), queued), ink);
        queued = 0;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = face.GlyphFor(static_cast<unsigned char>(text[i]));
        const int left = penX + glyph.left, top = baseline - glyph.top;
        if (glyph.width > 0 && glyph.height > 0) {
            if (queued == run.size()) flush();
            run[queued++] = {{left, top, left + glyph.width, top + glyph.height}, glyph.coverage.data(),
                             glyph.inkRows.empty() ? nullptr : glyph.inkRows.data()};
        }
        if (i == underlined) {
            flush();
            canvas.FillBox({penX, baseline + 1, penX + glyph.advance, baseline + 2}, Pattern::Solid(ink), 0xF0);
        }
        penX += glyph.advance;
    }
    flush();
}

// Draws `text`, `width` pixels wide, with its cell's top-left corner at
// (x, y) in surface pixels.
void DrawRun(const DcView& view, Canvas& canvas, FontFace& face, int x, int y, std::string_view text,
             std::size_t underlined, int width) {
    const FontMetrics& metrics = face.metrics();
    const auto& a = view.dc.attributes();
    if (a.backgroundMode == OPAQUE)
        canvas.FillBox({x, y, x + width, y + metrics.Height()}, Pattern::Solid(view.Pixel(a.backgroundColor)), 0xF0);
    const std::uint32_t ink = view.Pixel(a.textColor);
    const int baseline = y + metrics.ascent;
    // Text under other windows is measured (its glyphs are rendered by
    // then) but its glyphs are not even placed.
    if (canvas.Meets(face.InkReach(x, baseline, width)))
        DrawGlyphs(canvas, face, x, baseline, text, underlined, ink);
    else if (underlined < text.size()) {
        const int at = x + Width(face, text.substr(0, underlined));
        const int advance = face.Advance(static_cast<unsigned char>(text[underlined]));
        canvas.FillBox({at, baseline + 1, at + advance, baseline + 2}, Pattern::Solid(ink), 0xF0);
    }
    if (face.underline()) canvas.FillBox({x, baseline + 1, x + width, baseline + 2}, Pattern::Solid(ink), 0xF0);
    if (face.strikeOut()) {
        const int strike = baseline - metrics.ascent / 3;
        canvas.FillBox({x, strike, x + width, strike + 1}, Pattern::Solid(ink), 0xF0);
    }
}

std::string_view TextOf(LPCSTR text, int length) {
    if (!text) return {};
    return length < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(length));
}

}  // namespace

BOOL GetTextMetrics(Graphics& g, HDC hdc, LPTEXTMETRIC metrics) {
    auto view = FindDc(g, hdc);
    FontFace* face = view ? FaceOf(g, view->dc.attributes().font) : nullptr;
    if (!face || !metrics) return FALSE;
    const FontMetrics& m = face->metrics();
    *metrics = TEXTMETRIC{};
    metrics->tmHeight = static_cast<INT>(m.Height());
    metrics->tmAscent = static_cast<INT>(m.ascent);
    metrics->tmDescent = static_cast<INT>(m.descent);
    metrics->tmInternalLeading = static_cast<INT>(m.internalLeading);
    metrics->tmExternalLeading = static_cast<INT>(m.externalLeading);
    metrics->tmAveCharWidth = static_cast<INT>(m.averageWidth);
    metrics->tmMaxCharWidth = static_cast<INT>(m.maximumWidth);
    metrics->tmWeight = static_cast<INT>(face->weight());
    metrics->tmItalic = face->italic();
    metrics->tmUnderlined = face->underline();
    metrics->tmStruckOut = face->strikeOut();
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFF;
    metrics->tmDefaultChar = 0x80;
    metrics->tmBreakChar = 0x20;
    metrics->tmPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    metrics->tmCharSet = ANSI_CHARSET;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    return TRUE;
}

DWORD GetTextExtent(Graphics& g, HDC hdc, LPCSTR text, INT length) {
    auto view = FindDc(g, hdc);
    FontFace* face = view ? FaceOf(g, view->dc.attributes().font) : nullptr;
    if (!face || !text || length < 0) return 0;
    const int width = Width(*face, TextOf(text, length));
    return static_cast<DWORD>(MAKELONG(width, face->metrics().Height()));
}

BOOL TextOut(Graphics& g, HDC hdc, INT x, INT y, LPCSTR text, INT length) {
    auto view = FindDc(g, hdc);
    FontFace* face = view ? FaceOf(g, view->dc.attributes().font) : nullptr;
    if (!face || !text || length < 0) return FALSE;
    Canvas canvas = view->MakeCanvas();
    const std::string_view run = TextOf(text, length);
    DrawRun(*view, canvas, *face, view->X(x), view->Y(y), run, std::string::npos, Width(*face, run));
    return TRUE;
}

INT DrawText(Graphics& g, HDC hdc, LPCSTR text, INT length, LPRECT rect, UINT format) {
    auto view = FindDc(g, hdc);
    FontFace* face = view ? FaceOf(g, view->dc.attributes().font) : nullptr;
    if (!face || !text || !rect) return 0;
    // Laid out in full ints: a line centred in a rectangle across the whole
    // 16-bit plane starts where the middle of the plane puts it.
    const Box box = Box::FromRect(*rect);
    const bool prefixes = !(format & DT_NOPREFIX);
    std::string_view source = TextOf(text, length);
    std::string expanded;
    if (format & DT_EXPANDTABS) source = expanded = ExpandTabs(source, *face);
    const int lineHeight = face->metrics().Height() + ((format & DT_EXTERNALLEADING) ? face->metrics().externalLeading : 0);
    // Most text is one line (captions, menu items, labels): it is laid
    // out without a list of lines, and drawn from the caller's own bytes
    // when it has no line break or prefix to take out.
    TextLine single;
    std::vector<TextLine> broken;
    std::vector<LineView> brokenViews;
    LineView singleView{source};
    std::span<const LineView> lines(&singleView, 1);
    if (!(format & DT_SINGLELINE)) {
        for (const std::string& raw : BreakLines(source, format, *face, box.Width()))
            broken.push_back(StripPrefixes(raw, prefixes));
        for (const TextLine& line : broken) brokenViews.push_back({line.text, line.underlined});
        lines = brokenViews;
    } else if (std::any_of(source.begin(), source.end(),
                           [&](char c) { return c == '\n' || c == '\r' || (prefixes && c == '&'); })) {
        single = StripPrefixes(SingleLine(source), prefixes);
        singleView = {single.text, single.underlined};
    }
    const int total = lineHeight * static_cast<int>(lines.size());
    // The height is handed back in 16 bits, as Windows computes it.
    const INT height = static_cast<INT>(total);
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const LineView& line : lines) widest = std::max(widest, Width(*face, line.text));
        // The caller gets the 16-bit sums of its own corner and the size.
        *rect = Box{box.left, box.top, box.left + widest, box.top + total}.WrappedRect();
        return height;
    }
    int top = box.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) top = box.top + (box.Height() - lineHeight) / 2;
        else if (format & DT_BOTTOM) top = box.bottom - lineHeight;
    }
    // Unless DT_NOCLIP, nothing is drawn outside the rectangle: the canvas
    // is limited to it rather than handed a clip cut down to it.
    const Region& clip = view->dc.EffectiveClip(view->surface.Bounds());
    const Box limit = (format & DT_NOCLIP) ? view->surface.Bounds()
                                           : Ordered(view->ToSurface(box.left, box.top, box.right, box.bottom));
    // Text clipped away entirely is laid out (for the height it returns)
    // but not drawn.
    if (!clip.Meets(limit)) return height;
    Canvas canvas(view->surface, clip, limit);
    for (const LineView& line : lines) {
        const int width = Width(*face, line.text);
        int left = box.left;
        if (format & DT_CENTER) left = box.left + (box.Width() - width) / 2;
        else if (format & DT_RIGHT) left = box.right - width;
        DrawRun(*view, canvas, *face, view->X(left), view->Y(top), line.text, line.underlined, width);
        top += lineHeight;
    }
    return height;
}

}  // namespace win16::gdi
