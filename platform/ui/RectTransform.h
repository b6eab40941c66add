#pragma once
// The rectangle of a UI object, relative to its parent's rectangle.
//
// As in common UI systems: `anchorMin`/`anchorMax` pick a region of the parent rectangle as
// fractions (0,0 bottom left, 1,1 top right); the object's size is that region's size plus
// `sizeDelta`; its `pivot` (a fraction of its own size) sits at the point of the anchor region
// that the pivot names, moved by `anchoredPosition`. All lengths are canvas units (see Canvas.h).
// Equal anchors give a fixed-size box at a point; anchors 0..1 stretch with the parent.
//
// The object's Transform adds on top: its local position as an extra offset of the pivot (so
// scripts that move a transform, like a bobbing hint, move UI objects too), its local scale
// (x, y) and its rotation about z, both about the pivot, carried down to the children.
//
// Screen values are pixels, origin bottom left, +y up: the pointer's space.
#include <array>
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine::ui {

class Canvas;

struct ScreenRect {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

// Where a RectTransform ended up: a 2D affine map from its own space (origin at the pivot,
// canvas units) to screen pixels, and its rectangle in its own space.
struct RectLayout {
    glm::mat3 toScreen{1.0f};
    ScreenRect localRect;  // in its own space: min = -size * pivot
    // The four corners on screen: bottom left, bottom right, top right, top left.
    std::array<glm::vec2, 4> ScreenCorners() const;
    // The screen box around the corners (the rectangle itself when nothing is rotated).
    ScreenRect ScreenBounds() const;
    // A screen point in the object's own space (nothing when the map is degenerate, scale 0).
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // Shorthands for the usual set-ups.
    void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min; anchorMax = max; }
    // A fixed-size box anchored at one point of the parent.
    void SetFixed(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f}, glm::vec2 pivotAt = {0.5f, 0.5f});
    // Stretched over the parent, inset by `insetMin` (left, bottom) and `insetMax` (right, top).
    void SetStretch(glm::vec2 insetMin = {0.0f, 0.0f}, glm::vec2 insetMax = {0.0f, 0.0f});

    // The canvas this object is drawn on (nearest Canvas among itself and its ancestors).
    Canvas* canvas() const;
    // Computes the layout through the parents now, against the current Screen. Objects not
    // under a canvas lay out against the screen at scale 1.
    RectLayout ComputeLayout() const;
    ScreenRect ScreenBounds() const { return ComputeLayout().ScreenBounds(); }

    // The layout of a child given its parent's (the renderer and hit-tests walk down with it).
    // `parent` null: the object is a canvas root covering `canvasSize` at `scaleFactor`.
    static RectLayout LayoutChild(const RectTransform& child, const RectLayout* parent, glm::vec2 canvasSize,
                                  float scaleFactor);
};

}  // namespace engine::ui
