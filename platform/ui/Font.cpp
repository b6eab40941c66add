/*
 * Turns a TrueType file into an atlas of distance-field glyphs and uses it to measure and lay out
 * UTF-8 text. Loading runs in a fixed order: Open reads the font and its metrics, the glyphs come
 * from the cache or from BakeGlyphs, and Adopt moves them into the font. Glyph sizes are stored at
 * the bake size, and the text methods scale them by pixelSize / bakeSize_. LineWidth and
 * LayoutText have to step through a line in the same way, or aligned text would shift. The font
 * bytes stay in memory after loading because kerning outside printable ASCII still reads them.
 */
#include "platform/ui/Font.h"

#include "platform/core/PlatformTraits.h"
#include "platform/ui/FontCache.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace engine::ui {
namespace {

// What the game can show: ASCII, Latin-1, the Turkish letters of its names and a few symbols.
std::vector<char32_t> BakedCodepoints() {
    // This list is also passed to FontCacheKey, so it belongs to what identifies a cached bake.
    std::vector<char32_t> codepoints;
    for (char32_t c = 32; c < 127; ++c) codepoints.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) codepoints.push_back(c);
    // U+FFFD is in the list because DecodeUtf8 puts it in place of bytes it cannot decode.
    for (char32_t c : {U'Ğ', U'ğ', U'İ', U'ı', U'Ş', U'ş', U'€', U'…', U'•', U'×', U'−', U'→', U'←',
                       U'↑', U'↓', U'★', U'✓', U'\uFFFD'})
        codepoints.push_back(c);
    return codepoints;
}

// Throws for an empty file as well as for one that cannot be opened, so the caller has at least
// one byte to parse.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("font: cannot open '" + path + "'");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) throw std::runtime_error("font: '" + path + "' is empty");
    return bytes;
}

// Smallest power of two that is not below v: 341 gives 512, 512 stays 512, and anything up to 1
// gives 1.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Starts with one line, so empty text still counts as one line and "a\n" as two. Carriage returns
// are dropped wherever they stand, which makes "\r\n" a single break.
std::vector<std::u32string> SplitLines(const std::u32string& text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n') lines.emplace_back();
        else if (c != U'\r') lines.back().push_back(c);
    }
    return lines;
}

}  // namespace

// The lead byte tells how many continuation bytes follow, and each of those adds six bits: C4 9F
// gives 4, then 4 * 64 + 31 = 287, which is 'ğ'. A broken sequence yields one U+FFFD and moves on
// by a single byte, so decoding picks up again at the next readable character: E2 82 41 becomes
// two U+FFFD and an 'A'.
std::u32string Font::DecodeUtf8(std::string_view s) {
    std::u32string out;
    // The byte count is an upper bound, since each step consumes at least one byte and emits one
    // character.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80) { cp = b0; }
        else if ((b0 & 0xE0) == 0xC0) { cp = b0 & 0x1F; extra = 1; }
        else if ((b0 & 0xF0) == 0xE0) { cp = b0 & 0x0F; extra = 2; }
        else if ((b0 & 0xF8) == 0xF0) { cp = b0 & 0x07; extra = 3; }
        else { out.push_back(U'\uFFFD'); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // A sequence cut off by the end of the text is treated like a broken one.
            if (i + k >= s.size()) { ok = false; break; }
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The folder from SINKHOLE_FONT_DIR is tried first, so it overrides an installed copy; the system
// folders come next and the user's own last. The first match wins, and if there is none the
// exception lists each path tried.
std::string Font::FindGameFontPath(FontWeight weight) {
    const char* file = weight == FontWeight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::vector<std::filesystem::path> folders;
    if (const char* dir = std::getenv("SINKHOLE_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/share/fonts/dejavu");
    folders.emplace_back("/usr/share/fonts/TTF");
    folders.emplace_back("/usr/local/share/fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    std::string looked;
    for (const auto& folder : folders) {
        std::error_code ec;
        const auto candidate = folder / file;
        // With the error code overload, a folder that is missing or cannot be read counts as "not
        // here" and the search goes on instead of throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
        looked += "\n  " + candidate.string();
    }
    throw std::runtime_error(std::string("font: ") + file +
                             " not found (install the Debian package fonts-dejavu-core, or set "
                             "SINKHOLE_FONT_DIR); looked in:" + looked);
}

// The slot's lock is held during the whole load, so a second caller asking for the same weight
// waits for the first result instead of baking again. A filled slot is not replaced, which keeps
// the returned reference valid for later callers.
const Font& Font::Default(FontWeight weight) {
    // One slot per weight, so the two can load at the same time. A load that throws leaves its
    // slot empty and the next call tries again.
    struct Slot {
        std::mutex mutex;
        std::unique_ptr<Font> font;
    };
    static Slot slots[2];
    Slot& slot = slots[weight == FontWeight::Bold ? 1 : 0];
    std::lock_guard lock(slot.mutex);
    if (!slot.font) slot.font = Load(FindGameFontPath(weight), {}, FontCacheFolder());
    return *slot.font;
}

// Loads both weights ahead of use and turns a failure into false. The reason is dropped here, but
// a later Default call for that weight tries again and throws it.
bool Font::LoadDefaults() {
    auto load = [](FontWeight weight) {
        try {
            Default(weight);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    // Without threads (the browser) the weights load one after the other.
    if constexpr (!platform::kHasThreads) {
        // Stored before the second load so that bold is still attempted when regular fails.
        const bool regularLoaded = load(FontWeight::Regular);
        return load(FontWeight::Bold) && regularLoaded;
    }
    // The weights load side by side: a first run bakes both in the time of one.
    bool boldLoaded = true;
    // The lambda catches inside the thread because an exception leaving a thread function would
    // end the program. boldLoaded is read only after the join, so it needs no lock.
    std::thread bold([&] { boldLoaded = load(FontWeight::Bold); });
    const bool regularLoaded = load(FontWeight::Regular);
    bold.join();
    return regularLoaded && boldLoaded;
}

// The empty folder switches the cache off for both reading and writing.
std::unique_ptr<Font> Font::Bake(const std::string& ttfPath, const FontBakeOptions& options) {
    return Load(ttfPath, options, {});
}

// A cache hit replaces only the glyph bake: the font file is opened either way, because the key is
// computed from its bytes and later kerning lookups need them.
std::unique_ptr<Font> Font::Load(const std::string& ttfPath, const FontBakeOptions& options,
                                 const std::filesystem::path& cacheFolder) {
    std::unique_ptr<Font> font = Open(ttfPath, options);
    const std::vector<char32_t> codepoints = BakedCodepoints();
    std::optional<BakedGlyphs> baked;
    std::filesystem::path cacheFile;
    uint64_t key = 0;
    if (!cacheFolder.empty()) {
        key = FontCacheKey(font->ttf_, options, codepoints);
        cacheFile = FontCacheFile(cacheFolder, ttfPath, options);
        baked = ReadFontCache(cacheFile, key);
    }
    font->fromCache_ = baked.has_value();
    if (!baked) {
        baked = font->BakeGlyphs(codepoints, options);
        // A cache that cannot be written costs the next run a bake, nothing more.
        if (!cacheFile.empty()) WriteFontCache(cacheFile, key, *baked);
    }
    // Has to come after the cache is written, since it moves the glyphs and pixels out of `baked`.
    font->Adopt(std::move(*baked), ttfPath);
    return font;
}

// Builds a font with metrics but no glyphs; it cannot draw text until Adopt has run.
std::unique_ptr<Font> Font::Open(const std::string& ttfPath, const FontBakeOptions& options) {
    // The padding check also protects the division below that spreads the edge value over the
    // padding.
    if (options.pixelSize < 4.0f || options.padding < 1 || options.atlasWidth < 64)
        throw std::runtime_error("font: bake options out of range (pixelSize >= 4, padding >= 1, atlasWidth >= 64)");

    std::unique_ptr<Font> font(new Font());
    // stb keeps a raw pointer to these bytes instead of copying them, so ttf_ must not be changed
    // or freed while info_ is in use.
    font->ttf_ = ReadFile(ttfPath);
    auto info = std::make_shared<stbtt_fontinfo>();
    const unsigned char* data = font->ttf_.data();
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(info.get(), data, offset))
        throw std::runtime_error("font: '" + ttfPath + "' is not a TrueType font");
    font->info_ = info;
    font->bakeSize_ = options.pixelSize;
    font->padding_ = options.padding;
    // pixelSize is the size of the em square, not the distance from ascent to descent.
    font->scale_ = stbtt_ScaleForMappingEmToPixels(info.get(), options.pixelSize);
    // The value drops from kOnEdge to 0 over `padding` pixels outside the outline.
    font->sdfUnitsPerPixel_ = static_cast<float>(kOnEdge) / static_cast<float>(options.padding);

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &lineGap);
    font->ascent_ = ascent * font->scale_;
    font->descent_ = descent * font->scale_;
    font->lineGap_ = lineGap * font->scale_;
    return font;
}

// Works in three stages: collect the glyphs the font has, compute their distance fields in
// parallel, then pack and copy the bitmaps on the calling thread.
BakedGlyphs Font::BakeGlyphs(const std::vector<char32_t>& codepoints, const FontBakeOptions& options) const {
    const auto* info = static_cast<const stbtt_fontinfo*>(info_.get());
    // One glyph on its way into the atlas: w and h are the bitmap size, x and y its top-left texel
    // once packed.
    struct Pending {
        Glyph glyph;
        int index = 0;
        int w = 0, h = 0, x = 0, y = 0;
        std::vector<uint8_t> bitmap;
    };
    std::vector<Pending> pending;
    for (char32_t cp : codepoints) {
        const int index = stbtt_FindGlyphIndex(info, static_cast<int>(cp));
        if (index == 0 && cp != U' ') continue;  // the font lacks it: the fallback draws instead
        Pending p;
        p.glyph.codepoint = cp;
        p.index = index;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
        p.glyph.advance = advance * scale_;
        pending.push_back(std::move(p));
    }
    // The distance fields are the slow part (a third of a second on one core): glyphs are
    // independent and stb only reads the font, so they are computed on a few threads.
    auto bakeRange = [&](size_t begin, size_t end) {
        // Workers hold references into `pending`, so the vector must not grow or shrink until they
        // are joined.
        for (size_t i = begin; i < end; ++i) {
            Pending& p = pending[i];
            int w = 0, h = 0, xoff = 0, yoff = 0;
            unsigned char* sdf = stbtt_GetGlyphSDF(info, scale_, p.index, options.padding, kOnEdge,
                                                   sdfUnitsPerPixel_, &w, &h, &xoff, &yoff);
            // A glyph without an outline, such as the space, has no field. It skips packing but
            // keeps its advance, so it still moves the pen.
            if (!sdf) continue;
            p.w = w;
            p.h = h;
            p.bitmap.assign(sdf, sdf + static_cast<size_t>(w) * h);
            stbtt_FreeSDF(sdf, nullptr);
            // stb gives the top-left offset with +y down; our boxes are +y up.
            p.glyph.boxMin = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
            // With yoff = -30 and h = 40 the box runs from y = -10 to y = 30, so ten pixels hang
            // below the baseline.
            p.glyph.boxMax = {static_cast<float>(xoff + w), static_cast<float>(-yoff)};
            p.glyph.empty = false;
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    const size_t threads = platform::kHasThreads ? std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8) : 1;
    std::vector<std::thread> workers;
    // Interleaved slices would balance better, but contiguous ones keep each thread's writes apart.
    const size_t chunk = (pending.size() + threads - 1) / threads;
    for (size_t t = 1; t < threads; ++t) {
        // The slice size is rounded up, so the last slices can be short or empty: 10 glyphs on 8
        // threads make slices of 2, and threads 5 to 7 are not started.
        const size_t begin = std::min(pending.size(), t * chunk), end = std::min(pending.size(), (t + 1) * chunk);
        if (begin < end) workers.emplace_back(bakeRange, begin, end);
    }
    // The calling thread takes the first slice itself while the workers run.
    bakeRange(0, std::min(pending.size(), chunk));
    for (auto& w : workers) w.join();

    // Shelf packing, tallest first, one texel of gap so linear filtering never bleeds.
    std::vector<Pending*> order;
    for (auto& p : pending)
        if (!p.glyph.empty) order.push_back(&p);
    // With the tallest first, the glyph that opens a shelf sets its height and little space is
    // lost above the shorter ones after it.
    std::sort(order.begin(), order.end(), [](const Pending* a, const Pending* b) { return a->h > b->h; });
    const int width = options.atlasWidth;
    int penX = 1, penY = 1, shelf = 0;
    for (Pending* p : order) {
        // The 2 is the gap on both sides. Without this check a too wide glyph would start a new
        // shelf and still run past the row's end.
        if (p->w + 2 > width) throw std::runtime_error("font: glyph wider than the atlas; raise atlasWidth");
        // In an atlas 512 wide with the pen at 480, a glyph 31 wide just fits (480 + 31 + 1 =
        // 512), while one 32 wide starts a new shelf.
        if (penX + p->w + 1 > width) {
            penX = 1;
            penY += shelf + 1;
            shelf = 0;
        }
        p->x = penX;
        p->y = penY;
        penX += p->w + 1;
        shelf = std::max(shelf, p->h);
    }
    // Adds the gap below the last shelf before rounding: a shelf at 300 that is 40 high needs 341
    // rows and gets 512.
    const int height = NextPowerOfTwo(penY + shelf + 1);

    BakedGlyphs baked;
    FontAtlas& atlas = baked.atlas;
    atlas.width = width;
    atlas.height = height;
    // Zero is the value the field falls to outside an outline, so gaps and unused space read as
    // outside.
    atlas.pixels.assign(static_cast<size_t>(width) * height, 0);
    for (Pending* p : order) {
        for (int row = 0; row < p->h; ++row)
            std::copy_n(p->bitmap.data() + static_cast<size_t>(row) * p->w, p->w,
                        atlas.pixels.data() + static_cast<size_t>(p->y + row) * width + p->x);
        // boxMin is the bottom left: the bitmap's last row.
        p->glyph.uvMin = {static_cast<float>(p->x) / width, static_cast<float>(p->y + p->h) / height};
        // v grows downward in the atlas while y grows upward in the box, so uvMax.y is smaller
        // than uvMin.y.
        p->glyph.uvMax = {static_cast<float>(p->x + p->w) / width, static_cast<float>(p->y) / height};
    }
    // Runs after the packing loop so that the copies carry their UVs, and goes over `pending`
    // instead of `order` to include the glyphs without a bitmap.
    for (auto& p : pending) baked.glyphs.push_back(p.glyph);
    // Kerning of printable ASCII pairs, looked up once here: most of what the game shows.
    baked.asciiKerning.resize(BakedGlyphs::kKerningEntries);
    // One row of 95 per left character, covering codes 32 to 126. Kerning uses the same index
    // formula, so the two must change together.
    for (int l = 0; l < 95; ++l)
        for (int r = 0; r < 95; ++r)
            baked.asciiKerning[l * 95 + r] = stbtt_GetCodepointKernAdvance(info, l + 32, r + 32) * scale_;
    return baked;
}

// Takes glyphs from a fresh bake and from the cache alike, so both pass the fallback check below.
void Font::Adopt(BakedGlyphs baked, const std::string& ttfPath) {
    atlas_ = std::move(baked.atlas);
    glyphs_.clear();
    for (const Glyph& g : baked.glyphs) glyphs_.emplace(g.codepoint, g);
    asciiKerning_ = std::move(baked.asciiKerning);
    // Checked once here so that FallbackGlyph can look the glyph up later without a missing case.
    if (!FindGlyph(fallback_))
        throw std::runtime_error("font: '" + ttfPath + "' has no '?' glyph to stand in for missing ones");
}

// Null when the codepoint was not baked; LineWidth and LayoutText then use the fallback glyph.
const Glyph* Font::FindGlyph(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

const Glyph& Font::FallbackGlyph() const { return glyphs_.at(fallback_); }

// Printable ASCII pairs come from the baked table: 'A' then 'V' is entry 33 * 95 + 54 = 3189.
// Other pairs are looked up in the font on each call, in font units that scale_ brings to the bake
// size. Both results are then scaled to pixelSize.
float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
    if (left >= 32 && left < 127 && right >= 32 && right < 127)
        return asciiKerning_[(left - 32) * 95 + (right - 32)] * pixelSize / bakeSize_;
    const auto* info = static_cast<const stbtt_fontinfo*>(info_.get());
    const int k = stbtt_GetCodepointKernAdvance(info, static_cast<int>(left), static_cast<int>(right));
    return k * scale_ * pixelSize / bakeSize_;
}

// Adds up advances and the kerning between neighbours, with none after the last character. The
// result is how far the pen moves, not the extent of the drawn shapes.
float Font::LineWidth(const std::u32string& line, float pixelSize) const {
    const float toSize = pixelSize / bakeSize_;
    float width = 0.0f;
    for (size_t i = 0; i < line.size(); ++i) {
        const Glyph* g = FindGlyph(line[i]);
        if (!g) g = &FallbackGlyph();
        width += g->advance * toSize;
        if (i + 1 < line.size()) width += Kerning(line[i], line[i + 1], pixelSize);
    }
    return width;
}

// The height counts lines, not ink: empty text is one line high, and a trailing newline adds
// another.
glm::vec2 Font::MeasureText(std::string_view utf8, float pixelSize) const {
    const auto lines = SplitLines(DecodeUtf8(utf8));
    float widest = 0.0f;
    for (const auto& line : lines) widest = std::max(widest, LineWidth(line, pixelSize));
    return {widest, LineHeight(pixelSize) * static_cast<float>(lines.size())};
}

// Positions are relative to an origin at (0, 0) with y up; the alignment decides which part of the
// text box lies on it. The bounds come from pen widths and line heights, so a quad, which includes
// the distance field's padding, can reach beyond them.
TextLayout Font::LayoutText(std::string_view utf8, float pixelSize, TextAlignment alignment) const {
    TextLayout layout;
    const auto lines = SplitLines(DecodeUtf8(utf8));
    const float toSize = pixelSize / bakeSize_;
    const float lineHeight = LineHeight(pixelSize);
    const float totalHeight = lineHeight * static_cast<float>(lines.size());
    layout.lineCount = static_cast<int>(lines.size());

    // Top edge of the text box relative to the origin.
    float top = 0.0f;
    switch (alignment.vertical) {
        case VerticalAlign::Top: top = 0.0f; break;
        // For two lines of height 30 the top is at 30 and the bottom at -30, which centres the box
        // on the origin.
        case VerticalAlign::Middle: top = totalHeight * 0.5f; break;
        case VerticalAlign::Bottom: top = totalHeight; break;
    }
    layout.boundsMin = {0.0f, top - totalHeight};
    layout.boundsMax = {0.0f, top};
    bool anyLine = false;

    for (size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        // Each line is measured and aligned on its own, so centred lines of different widths start
        // at different x.
        const float width = LineWidth(line, pixelSize);
        float x = 0.0f;
        switch (alignment.horizontal) {
            case HorizontalAlign::Left: x = 0.0f; break;
            case HorizontalAlign::Center: x = -width * 0.5f; break;
            case HorizontalAlign::Right: x = -width; break;
        }
        if (!anyLine) {
            layout.boundsMin.x = x;
            layout.boundsMax.x = x + width;
            anyLine = true;
        } else {
            layout.boundsMin.x = std::min(layout.boundsMin.x, x);
            layout.boundsMax.x = std::max(layout.boundsMax.x, x + width);
        }
        // With top = 30, a line height of 30 and a scaled ascent of 24, the baselines lie at 6 and
        // -24.
        const float baseline = top - static_cast<float>(li) * lineHeight - ascent_ * toSize;
        for (size_t i = 0; i < line.size(); ++i) {
            const Glyph* g = FindGlyph(line[i]);
            if (!g) g = &FallbackGlyph();
            // Glyphs without a bitmap add no quad but still move the pen, so there can be fewer
            // quads than characters.
            if (!g->empty) {
                TextQuad q;
                q.min = {x + g->boxMin.x * toSize, baseline + g->boxMin.y * toSize};
                q.max = {x + g->boxMax.x * toSize, baseline + g->boxMax.y * toSize};
                q.uvMin = g->uvMin;
                q.uvMax = g->uvMax;
                layout.quads.push_back(q);
            }
            x += g->advance * toSize;
            // Kerning uses the characters of the text even where the fallback glyph was drawn,
            // just as LineWidth does.
            if (i + 1 < line.size()) x += Kerning(line[i], line[i + 1], pixelSize);
        }
    }
    return layout;
}

}  // namespace engine::ui
