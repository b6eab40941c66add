#pragma once
// A text label drawn from the baked game font (Font.h), placed in its rectangle.
//
// `fontSize` is the em size in canvas units (reference pixels). The text is aligned in its
// rectangle horizontally (left/centre/right) and vertically (top/middle/bottom); with `wrap` it
// breaks lines at spaces to fit the rectangle's width ('\n' always breaks). Text may overflow
// its rectangle; it is never clipped. An optional outline and drop shadow keep it readable over
// a busy 3D frame. Labels do not take the pointer unless `raycastTarget` is set.
#include <glm/glm.hpp>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    float fontSize = 48.0f;
    FontWeight weight = FontWeight::Regular;
    TextAlignment alignment{HorizontalAlign::Center, VerticalAlign::Middle};
    bool wrap = true;
    bool outline = false;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 3.0f;  // canvas units; wider than fontSize / 7 is cut to the font's SDF spread
    bool shadow = false;
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowOffset{3.0f, -3.0f};  // canvas units

    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }

    const Font& font() const { return Font::Default(weight); }

    // The text laid out in its own space (origin at the pivot, canvas units) for a rectangle
    // [rectMin, rectMax]: the quads to draw, and the box of the text. Kept until the text, its
    // settings or the rectangle change, so an unchanged label costs nothing per frame; the
    // reference is valid until the next call.
    const TextLayout& LayoutIn(glm::vec2 rectMin, glm::vec2 rectMax) const;
    // The lines after wrapping to `maxWidth` canvas units (no wrapping when `wrap` is off).
    std::string WrappedText(float maxWidth) const;

private:
    struct LayoutCache {
        bool valid = false;
        std::string text;
        float fontSize = 0.0f;
        FontWeight weight = FontWeight::Regular;
        TextAlignment alignment;
        bool wrap = false;
        glm::vec2 rectMin{0.0f}, rectMax{0.0f};
        TextLayout layout;
    };
    std::string text_;
    mutable LayoutCache cache_;
};

}  // namespace engine::ui
