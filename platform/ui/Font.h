#pragma once
// A TTF font baked once, on the CPU, into a signed-distance-field glyph atlas.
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

    // The path of the game's font: $SINKHOLE_FONT_DIR, then the system font folders
    // (fonts-dejavu-core: DejaVuSans.ttf, DejaVuSans-Bold.ttf). Throws std::runtime_error
    // listing every place it looked when none has it.
    static std::string FindGameFontPath(FontWeight weight = FontWeight::Regular);

    // The game's fonts, baked on first use and kept for the process (the atlas is immutable).
    static const Font& Default(FontWeight weight = FontWeight::Regular);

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
};

}  // namespace engine::ui
