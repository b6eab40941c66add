/*
 * Resolves anchored rectangles into a 2D affine map to screen pixels plus a rectangle around the
 * pivot. ComputeLayout climbs from an object to its nearest canvas, then runs LayoutChild from the
 * top down, each result serving as the parent of the next. Nothing is cached, so every call walks
 * the ancestors again and sees current values. RectLayout then uses the finished map for corners,
 * bounds and the way back from screen to local space.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace engine::ui {
namespace {

// glm matrices are column-major: index 2 is the third column, which holds the offset.
glm::mat3 Translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// The object's turn about z, from its local rotation.
float ZRadians(const glm::quat& q) {
    return std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
}

// Scales first and then rotates, so the scale acts along the object's own axes.
glm::mat3 RotationScale(float radians, glm::vec2 scale) {
    const float c = std::cos(radians), s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    return m;
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}

}  // namespace

std::array<glm::vec2, 4> RectLayout::ScreenCorners() const {
    return {Apply(toScreen, localRect.min), Apply(toScreen, {localRect.max.x, localRect.min.y}),
            Apply(toScreen, localRect.max), Apply(toScreen, {localRect.min.x, localRect.max.y})};
}

ScreenRect RectLayout::ScreenBounds() const {
    const auto corners = ScreenCorners();
    ScreenRect r{corners[0], corners[0]};
    for (const auto& c : corners) {
        r.min = glm::min(r.min, c);
        r.max = glm::max(r.max, c);
    }
    return r;
}

bool RectLayout::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    const float det = glm::determinant(toScreen);
    // `local` is left untouched on failure, so callers must check the result before using it.
    if (std::abs(det) < 1e-12f) return false;
    local = Apply(glm::inverse(toScreen), screen);
    return true;
}

void RectTransform::SetFixed(glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = position;
    pivot = pivotAt;
}

// With insets (10, 20) and (30, 40), sizeDelta is (-40, -60) and anchoredPosition (-10, -10). In a
// parent 200 wide that gives width 160 with the pivot at 90, hence a span from 10 to 170.
void RectTransform::SetStretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    sizeDelta = -(insetMin + insetMax);
    anchoredPosition = (insetMin - insetMax) * 0.5f;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectLayout RectTransform::LayoutChild(const RectTransform& child, const RectLayout* parent, glm::vec2 canvasSize,
                                      float scaleFactor) {
    RectLayout out;
    // A root ignores `child` altogether: its origin is the bottom left corner of the screen, not a
    // pivot.
    if (!parent) {
        out.localRect = {{0.0f, 0.0f}, canvasSize};
        out.toScreen = glm::mat3(1.0f);
        out.toScreen[0][0] = out.toScreen[1][1] = scaleFactor;
        return out;
    }
    const ScreenRect& p = parent->localRect;
    const glm::vec2 parentSize = p.size();
    const glm::vec2 aMin = p.min + parentSize * child.anchorMin;
    const glm::vec2 aMax = p.min + parentSize * child.anchorMax;
    const glm::vec2 size = (aMax - aMin) + child.sizeDelta;
    const Transform& t = child.transform();
    const glm::vec2 pivotAt =
        glm::mix(aMin, aMax, child.pivot) + child.anchoredPosition + glm::vec2(t.localPosition());
    // Puts the pivot at the origin: width 100 with pivot 0.25 spans -25 to 75.
    out.localRect = {-size * child.pivot, size * (glm::vec2(1.0f) - child.pivot)};
    // Applied right to left: scale and turn about the pivot, move it to its place in the parent,
    // then follow the parent's own map.
    out.toScreen = parent->toScreen * Translation(pivotAt) *
                   RotationScale(ZRadians(t.localRotation()), glm::vec2(t.localScale()));
    return out;
}

RectLayout RectTransform::ComputeLayout() const {
    // Gather the chain of rectangles from this one up to its canvas (objects without a
    // RectTransform in between pass their parent's rectangle through).
    std::vector<const RectTransform*> chain;
    const Canvas* root = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        // The canvas's own RectTransform is left out, because the root layout below already stands
        // for it.
        if (auto* rt = o.GetComponent<RectTransform>(); rt && !o.GetComponent<Canvas>()) chain.push_back(rt);
        if (auto* c = o.GetComponent<Canvas>()) {
            root = c;
            break;
        }
    }
    const glm::vec2 screen(Screen::size());
    const float scale = root ? root->ScaleFactorFor(screen) : 1.0f;
    // Dividing by the scale gives canvas units: a 1920 * 1080 screen at scale 2 is a 960 * 540
    // canvas.
    const glm::vec2 canvasSize = screen / scale;
    RectLayout layout = LayoutChild(*this, nullptr, canvasSize, scale);
    // The chain was gathered from child to ancestor, so it is walked in reverse to have each
    // parent's layout ready first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) layout = LayoutChild(**it, &layout, canvasSize, scale);
    return layout;
}

}  // namespace engine::ui
