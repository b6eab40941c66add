#pragma once
// A TTF font baked once, on the CPU, into a signed-distance-field glyph atlas. The bake is kept
// in the user's cache folder (FontCache.h), so later runs read it back instead of baking again.
//
// The atlas is a single-channel bitmap: each texel holds the distance to the glyph outline,
// `kOnEdge` (128) exactly on the edge, larger inside, falling by `sdfUnitsPerPixel` per pixel of
// the bake size outside. A shader draws sharp text at any size with
//     alpha = smoothstep(0.5 - w, 0.5 + w, texel)   (w ~ half a screen pixel in atlas units),
// and an outline by lowering the threshold. Nothing here touches GL: layout, measuring and the
// bitmap work headless; FontTexture.h uploads the atlas to a GL texture.
//
// Coordinates: pixels, +y up (the screen's origin is bottom left). A layout's origin is the
// point the alignment refers to (see LayoutText).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine::ui {

enum class FontWeight { Regular, Bold };

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextAlignment {
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
};

// One glyph of the atlas. Box values are in pixels at the bake size, relative to the pen on the
// baseline, +y up; they include the SDF padding, so quads built from them cover the glow too.
struct Glyph {
    char32_t codepoint = 0;
    float advance = 0.0f;        // pen move after this glyph
    glm::vec2 boxMin{0.0f};      // bottom left of the glyph's quad
    glm::vec2 boxMax{0.0f};      // top right
    glm::vec2 uvMin{0.0f};       // atlas coordinates of boxMin (u right, v down the bitmap rows)
    glm::vec2 uvMax{0.0f};       // atlas coordinates of boxMax
    bool empty = true;           // nothing to draw (space)
};

// The single-channel atlas bitmap, rows top to bottom.
struct FontAtlas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// One textured quad of laid-out text, in pixels (+y up) relative to the layout origin.
struct TextQuad {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // uvMin goes with min's corner (bottom left)
};

struct TextLayout {
    std::vector<TextQuad> quads;
    glm::vec2 boundsMin{0.0f};  // the text's box (line boxes of every line), relative to origin
    glm::vec2 boundsMax{0.0f};
    int lineCount = 0;
};

// What the slow part of a bake produces; the cache stores exactly this.
struct BakedGlyphs {
    static constexpr size_t kKerningEntries = 95 * 95;  // printable ASCII pairs
    FontAtlas atlas;
    std::vector<Glyph> glyphs;        // every baked codepoint, spaces included
    std::vector<float> asciiKerning;  // bake pixels, [left - 32][right - 32] for printable ASCII
};

struct FontBakeOptions {
    float pixelSize = 72.0f;  // bake size: em height of the glyphs in the atlas
    int padding = 10;         // SDF spread around each glyph, in atlas pixels
    int atlasWidth = 1024;    // the height grows (power of two) until every glyph fits
};

class Font {
public:
    static constexpr uint8_t kOnEdge = 128;

    // Bakes `ttfPath` with the codepoints the game shows (ASCII, Latin-1, Turkish letters, a few
    // symbols). Throws std::runtime_error naming the file when it is missing or not a font.
    static std::unique_ptr<Font> Bake(const std::string& ttfPath, const FontBakeOptions& options = {});
    // As Bake, but through the cache in `cacheFolder`: the atlas a previous run stored there for
    // this font file and these options is read back; otherwise it is baked and stored. A missing,
    // damaged or outdated cache file is baked again and replaced without a word, and a folder
    // that cannot be written only means the next run bakes too. An empty folder: no cache.
    static std::unique_ptr<Font> Load(const std::string& ttfPath, const FontBakeOptions& options,
                                      const std::filesystem::path& cacheFolder);

    // The path of the game's font: $SINKHOLE_FONT_DIR, then the system font folders
    // (fonts-dejavu-core: DejaVuSans.ttf, DejaVuSans-Bold.ttf). Throws std::runtime_error
    // listing every place it looked when none has it.
    static std::string FindGameFontPath(FontWeight weight = FontWeight::Regular);

    // The game's fonts, loaded on first use (through the cache in FontCacheFolder()) and kept
    // for the process (the atlas is immutable). Throws as FindGameFontPath and Bake do.
    static const Font& Default(FontWeight weight = FontWeight::Regular);
    // Loads every weight of the game font now, so that no frame pays for it later. False when
    // the font cannot be found or read; Default then throws the reason to whoever asks for it.
    static bool LoadDefaults();

    // True when the atlas was read back from the cache rather than baked.
    bool fromCache() const { return fromCache_; }

    float bakeSize() const { return bakeSize_; }
    int padding() const { return padding_; }
    // How much the SDF value changes per pixel of the bake size (texel units, 0..255).
    float sdfUnitsPerPixel() const { return sdfUnitsPerPixel_; }
    // Line metrics at the bake size, pixels: ascent > 0, descent < 0.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    float LineHeight(float pixelSize) const { return (ascent_ - descent_ + lineGap_) * pixelSize / bakeSize_; }

    const FontAtlas& atlas() const { return atlas_; }
    // The glyph for `codepoint`, or nullptr when it was not baked.
    const Glyph* FindGlyph(char32_t codepoint) const;
    // What an unknown codepoint draws as ('?').
    const Glyph& FallbackGlyph() const;
    float Kerning(char32_t left, char32_t right, float pixelSize) const;

    // Width of the widest line and height of all lines ('\n' breaks lines), in pixels.
    glm::vec2 MeasureText(std::string_view utf8, float pixelSize) const;
    // Quads for `utf8` at `pixelSize`. The origin is the alignment point of the text box:
    // left/centre/right edge horizontally, top/middle/bottom vertically (a box of lineCount line
    // heights); each line is aligned on its own horizontally.
    TextLayout LayoutText(std::string_view utf8, float pixelSize, TextAlignment alignment = {}) const;

    // Decodes UTF-8; a malformed byte decodes as U+FFFD (drawn as the replacement mark).
    static std::u32string DecodeUtf8(std::string_view utf8);

private:
    Font() = default;
    // Reads the font file and its metrics at the bake size (quick); the glyphs come after.
    static std::unique_ptr<Font> Open(const std::string& ttfPath, const FontBakeOptions& options);
    BakedGlyphs BakeGlyphs(const std::vector<char32_t>& codepoints, const FontBakeOptions& options) const;
    void Adopt(BakedGlyphs baked, const std::string& ttfPath);
    float LineWidth(const std::u32string& line, float pixelSize) const;

    std::vector<uint8_t> ttf_;       // kept for kerning queries
    std::shared_ptr<void> info_;     // stbtt_fontinfo
    float scale_ = 1.0f;             // font units to bake pixels
    float bakeSize_ = 0.0f;
    int padding_ = 0;
    float sdfUnitsPerPixel_ = 0.0f;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
    FontAtlas atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<float> asciiKerning_;  // bake pixels, [left - 32][right - 32] for printable ASCII
    char32_t fallback_ = U'?';
    bool fromCache_ = false;
};

}  // namespace engine::ui
