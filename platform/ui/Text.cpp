/*
 * Breaks a label's text into lines and places the resulting glyph quads inside a rectangle.
 * LayoutIn compares its inputs with the cached ones, and on a mismatch wraps the text, lets the
 * font lay it out around an origin, then shifts everything to the aligned anchor. The cache is
 * mutable state behind const methods.
 */
#include "platform/ui/Text.h"

#include <sstream>

namespace engine::ui {

std::string Text::WrappedText(float maxWidth) const {
    if (!wrap || maxWidth <= 0.0f || text_.find(' ') == std::string::npos) return text_;
    const Font& f = font();
    std::string out;
    std::istringstream paragraphs(text_);
    std::string paragraph;
    bool firstParagraph = true;
    while (std::getline(paragraphs, paragraph, '\n')) {
        if (!firstParagraph) out += '\n';
        firstParagraph = false;
        std::string line;
        size_t start = 0;
        // The <= lets a trailing space yield one last empty word, so "a " keeps its space.
        while (start <= paragraph.size()) {
            size_t end = paragraph.find(' ', start);
            if (end == std::string::npos) end = paragraph.size();
            const std::string word = paragraph.substr(start, end - start);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // A word alone on its line is accepted without measuring, so one wider than maxWidth
            // stays whole and overflows.
            if (!line.empty() && f.MeasureText(candidate, fontSize).x > maxWidth) {
                out += line + '\n';
                line = word;
            } else {
                line = candidate;
            }
            start = end + 1;
        }
        out += line;
    }
    // getline does not report an empty last line, so the final newline of "a b\n" is put back
    // here.
    if (!text_.empty() && text_.back() == '\n') out += '\n';
    return out;
}

const TextLayout& Text::LayoutIn(glm::vec2 rectMin, glm::vec2 rectMax) const {
    LayoutCache& c = cache_;
    // Every input of the layout must be compared here and stored below; one left out would leave a
    // stale layout on screen.
    if (c.valid && c.text == text_ && c.fontSize == fontSize && c.weight == weight &&
        c.alignment.horizontal == alignment.horizontal && c.alignment.vertical == alignment.vertical &&
        c.wrap == wrap && c.rectMin == rectMin && c.rectMax == rectMax)
        return c.layout;
    glm::vec2 anchor{0.0f};
    switch (alignment.horizontal) {
        case HorizontalAlign::Left: anchor.x = rectMin.x; break;
        case HorizontalAlign::Center: anchor.x = (rectMin.x + rectMax.x) * 0.5f; break;
        case HorizontalAlign::Right: anchor.x = rectMax.x; break;
    }
    switch (alignment.vertical) {
        // y grows upwards, so the top edge is rectMax.y.
        case VerticalAlign::Top: anchor.y = rectMax.y; break;
        case VerticalAlign::Middle: anchor.y = (rectMin.y + rectMax.y) * 0.5f; break;
        case VerticalAlign::Bottom: anchor.y = rectMin.y; break;
    }
    TextLayout layout = font().LayoutText(WrappedText(rectMax.x - rectMin.x), fontSize, alignment);
    for (TextQuad& q : layout.quads) {
        q.min += anchor;
        q.max += anchor;
    }
    layout.boundsMin += anchor;
    layout.boundsMax += anchor;
    c = LayoutCache{true, text_, fontSize, weight, alignment, wrap, rectMin, rectMax, std::move(layout)};
    return c.layout;
}

}  // namespace engine::ui
