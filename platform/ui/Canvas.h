#pragma once
// A screen-space canvas: the root of a tree of UI objects, drawn over the 3D frame.
//
// Its objects are laid out in canvas units: the reference resolution (1080x1920 portrait) scaled
// to the screen by one factor. The default mode, Expand, takes the smaller of width/ref width and
// height/ref height, so the whole reference area is always on screen and nothing designed for it
// is cut off; on a screen of another shape the extra room shows on one axis. MatchWidthOrHeight
// blends the two ratios logarithmically by `matchWidthOrHeight` (0 = width, 1 = height).
//
// The canvas object's own Transform is ignored (it always covers the screen); every UI object
// below it needs a RectTransform. Canvases draw in `sortOrder` order (then creation order),
// each over the 3D frame and the canvases before it.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine::ui {

enum class CanvasScaleMode { Expand, Shrink, MatchWidthOrHeight };

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    float matchWidthOrHeight = 0.0f;  // MatchWidthOrHeight only: 0 = width, 1 = height
    int sortOrder = 0;

    // Screen pixels per canvas unit for a screen of `screenPixels`. Throws std::invalid_argument
    // for a non-positive reference resolution or screen size.
    float ScaleFactorFor(glm::vec2 screenPixels) const;
    // For the current Screen.
    float scaleFactor() const;
    // The canvas size in canvas units (screen pixels / scale factor).
    glm::vec2 canvasSize() const;

    // Awake: adds a RectTransform to its object when it has none.
    void Awake() override;
    // OnEnable / OnDisable: joins and leaves the scene's UiSystem (created on first use), which
    // draws and hit-tests only enabled canvases on active objects.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
