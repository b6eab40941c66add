/*
 * Turns the UI's draw items into one vertex and index list. BuildUiDrawList takes the items in
 * draw order, tints their colours through the governing button and passes them to AddImage or
 * AddText. Both pack their shader parameters into a template vertex, and AddQuad stamps it onto
 * four transformed corners. List order is paint order, since later quads cover earlier ones.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace engine::ui {
namespace {

glm::vec2 ToScreen(const glm::mat3& m, glm::vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}

// The edge value of the SDF for a text grown by `widthUnits` canvas units (an outline).
float EdgeValueFor(const Text& text, float widthUnits) {
    const Font& font = text.font();
    // Converts canvas units to atlas pixels: 3 units at font size 48 is a sixteenth of the em, so
    // a sixteenth of bakeSize. The max avoids dividing by a zero font size.
    const float bakePixels = widthUnits * font.bakeSize() / std::max(text.fontSize, 1e-3f);
    const float value = (Font::kOnEdge - bakePixels * font.sdfUnitsPerPixel()) / 255.0f;
    // With an edge of 0, texels storing 0 would get half coverage in the shader and tint the whole
    // quad.
    return std::max(value, 0.02f);
}

}  // namespace

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    usesBoldFont = false;
}

// Takes the min and max over all four corners because a rotated quad's first and third corners
// need not be its extremes. The quad index must be below quadCount().
ScreenRect UiDrawList::QuadBounds(size_t quad) const {
    ScreenRect r{vertices[quad * 4].position, vertices[quad * 4].position};
    for (size_t i = 0; i < 4; ++i) {
        r.min = glm::min(r.min, vertices[quad * 4 + i].position);
        r.max = glm::max(r.max, vertices[quad * 4 + i].position);
    }
    return r;
}

void UiDrawList::AddQuad(const RectLayout& layout, glm::vec2 localMin, glm::vec2 localMax, const UiVertex& common,
                         glm::vec2 uvMin, glm::vec2 uvMax, bool isText) {
    // Read before the corners are appended, so the six indices below point at this quad's own
    // vertices.
    const auto base = static_cast<uint32_t>(vertices.size());
    const glm::vec2 corners[4] = {localMin, {localMax.x, localMin.y}, localMax, {localMin.x, localMax.y}};
    const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    const glm::vec2 center = (localMin + localMax) * 0.5f;
    for (int i = 0; i < 4; ++i) {
        UiVertex v = common;
        v.position = ToScreen(layout.toScreen, corners[i]);
        // Interpolating the offset from the centre gives the shader each fragment's position in
        // canvas units, unaffected by the screen transform.
        v.local = isText ? uvs[i] : corners[i] - center;
        vertices.push_back(v);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void UiDrawList::AddImage(const Image& image, const RectLayout& layout, const glm::vec4& color) {
    const ScreenRect& r = layout.localRect;
    const glm::vec2 size = r.size();
    if (size.x <= 0.0f || size.y <= 0.0f || color.a <= 0.0f) return;
    if (image.fillMethod != FillMethod::None && image.fillAmount() <= 0.0f) return;
    UiVertex v;
    v.color = color;
    v.halfSize = size * 0.5f;
    // A full image is sent with fill method 0. Otherwise the soft fill edge would halve the
    // coverage where the fill coordinate reaches 1.
    v.shape = {static_cast<float>(image.shape), image.EffectiveRadius(size),
               image.fillAmount() >= 1.0f ? 0.0f : static_cast<float>(image.fillMethod), image.fillAmount()};
    if (image.fillMethod == FillMethod::Horizontal) v.fill = {image.fillFromEnd ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
    else v.fill = {image.fillClockwise ? 1.0f : 0.0f, image.fillOriginDegrees * 3.14159265f / 180.0f, 0.0f, 0.0f};
    AddQuad(layout, r.min, r.max, v, {}, {}, false);
}

void UiDrawList::AddText(const Text& text, const RectLayout& layout, const glm::vec4& color,
                         const glm::vec4& shadowColor, const glm::vec4& outlineColor) {
    if (text.text().empty()) return;
    // This reference points into the label's cache, so LayoutIn must not be called on it again
    // until the passes below are done.
    const TextLayout& laid = text.LayoutIn(layout.localRect.min, layout.localRect.max);
    if (laid.quads.empty()) return;
    const UiDrawKind kind = text.weight == FontWeight::Bold ? UiDrawKind::TextBold : UiDrawKind::TextRegular;
    if (kind == UiDrawKind::TextBold) usesBoldFont = true;
    // Adds one copy of all the glyph quads in a single colour, edge and offset; a fully
    // transparent pass adds nothing.
    auto pass = [&](const glm::vec4& c, float edge, glm::vec2 offset) {
        if (c.a <= 0.0f) return;
        UiVertex v;
        v.color = c;
        v.shape = {static_cast<float>(kind), 0.0f, 0.0f, 1.0f};
        v.fill = {0.0f, 0.0f, edge, 0.0f};
        for (const TextQuad& q : laid.quads) AddQuad(layout, q.min + offset, q.max + offset, v, q.uvMin, q.uvMax, true);
    };
    const float outlineEdge = EdgeValueFor(text, text.outlineWidth);
    const float plainEdge = Font::kOnEdge / 255.0f;
    // The shadow and outline fade with the letters.
    auto faded = [&](glm::vec4 c) { return glm::vec4(glm::vec3(c), c.a * color.a); };
    // An outlined label casts a shadow of the grown shape, so both share one edge. With letters at
    // alpha 0.5, the default shadow alpha of 0.5 becomes 0.25.
    if (text.shadow) pass(faded(shadowColor), text.outline ? outlineEdge : plainEdge, text.shadowOffset);
    if (text.outline) pass(faded(outlineColor), outlineEdge, {0.0f, 0.0f});
    pass(color, plainEdge, {0.0f, 0.0f});
}

void BuildUiDrawList(const UiSystem& ui, UiDrawList& out) {
    out.Clear();
    for (const UiDrawItem& item : ui.CollectDrawItems(true)) {
        // Graphics with no button above them keep their own colours.
        auto look = [&](glm::vec4 c) { return item.look ? item.look->ApplyLook(c) : c; };
        // A graphic that is neither an Image nor a Text adds no quads.
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            out.AddImage(*image, item.layout, look(image->color));
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            out.AddText(*text, item.layout, look(text->color), look(text->shadowColor), look(text->outlineColor));
        }
    }
}

}  // namespace engine::ui
