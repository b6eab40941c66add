#pragma once
// The UI of a scene as triangles, built on the CPU (no GL): what the UI renderer uploads and
// draws in one call. Headless tests read it to check what would be drawn.
//
// Every element is one quad of four vertices. Shapes carry their own rectangle so the fragment
// shader cuts rounded corners, circles and fills with a signed distance (smooth edges at any
// scale); text quads carry atlas coordinates into the baked SDF font.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace engine::ui {

class UiSystem;
class Image;
class Text;
class Button;

enum class UiDrawKind : int { Rectangle = 0, RoundedRectangle = 1, Circle = 2, TextRegular = 3, TextBold = 4 };

struct UiVertex {
    glm::vec2 position{0.0f};  // screen pixels, origin bottom left
    glm::vec2 local{0.0f};     // shapes: offset from the rectangle's centre (canvas units); text: atlas uv
    glm::vec2 halfSize{0.0f};  // shapes: half the rectangle's size (canvas units)
    glm::vec4 color{1.0f};
    glm::vec4 shape{0.0f};     // kind, corner radius, fill method (0 none, 1 horizontal, 2 radial), fill amount
    glm::vec4 fill{0.0f};      // from the end (1) or not; radial: clockwise (1) or not, origin radians; text: edge value
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    bool usesBoldFont = false;

    void Clear();
    size_t quadCount() const { return vertices.size() / 4; }
    UiDrawKind KindOfQuad(size_t quad) const { return static_cast<UiDrawKind>(static_cast<int>(vertices[quad * 4].shape.x + 0.5f)); }
    // Screen box of one quad.
    ScreenRect QuadBounds(size_t quad) const;

    void AddImage(const Image& image, const RectLayout& layout, const glm::vec4& color);
    // The text's shadow, outline and letters, in that order.
    void AddText(const Text& text, const RectLayout& layout, const glm::vec4& color, const glm::vec4& shadowColor,
                 const glm::vec4& outlineColor);

private:
    void AddQuad(const RectLayout& layout, glm::vec2 localMin, glm::vec2 localMax, const UiVertex& common,
                 glm::vec2 uvMin, glm::vec2 uvMax, bool isText);
};

// Everything the scene's canvases show, in draw order, laid out for the current Screen.
void BuildUiDrawList(const UiSystem& ui, UiDrawList& out);

}  // namespace engine::ui
