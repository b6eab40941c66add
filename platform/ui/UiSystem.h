#pragma once
// The UI of one scene: its canvases, pointer hit-testing and button presses.
//
// Created with the scene's first Canvas (Scene::System<UiSystem>()). Each frame, in its phase Ui
// (after the fixed steps, before any Update; Engine.h), it reads the pointer:
// - pointer down: the topmost raycast-target graphic under it takes the hit; the nearest Button
//   on that graphic's object or its ancestors is pressed, if it is pressable. A press that lands
//   on any UI graphic is "captured" by the UI until the pointer comes up, pressable button or not.
// - pointer up: if the pressed button is under the pointer again (the same hit rule) and still
//   pressable, its onClick runs; otherwise nothing. A press and release within one frame click.
// Gameplay asks IsPointerOverUi() / IsPointerCapturedByUi() to leave such presses alone.
//
// Hit-testing and layout need no GL: tests drive them headless through scripted input.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

class Button;
class Canvas;
class Graphic;

// One graphic in draw order with where it lands on screen.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    RectLayout layout;              // with the pressed-button scale applied when drawing
    const Button* look = nullptr;   // nearest button on it or an ancestor: its pressed/disabled look
};

class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene) : SceneSystem(SystemPhase::Ui), scene_(scene) {}

    // The active scene's UI (nullptr when it has no canvas).
    static UiSystem* Active();
    // Whether the current pointer position is over a raycast-target graphic of the active scene.
    static bool IsPointerOverUi();
    // Whether the press now held began on the UI (false when the pointer is up).
    static bool IsPointerCapturedByUi();

    bool IsOverUi(glm::vec2 screen) const { return RaycastAt(screen) != nullptr; }
    // The topmost raycast-target graphic at a screen point (pixels, origin bottom left).
    Graphic* RaycastAt(glm::vec2 screen) const;
    // The button a press at that point would go to, or nullptr.
    Button* ButtonAt(glm::vec2 screen) const;
    Button* pressedButton() const;
    bool pointerCaptured() const { return captured_; }

    // Active, enabled canvases in draw order (sort order, then the order they were enabled).
    std::vector<Canvas*> CanvasesInOrder() const;
    // Every drawable graphic in draw order, laid out against the current Screen. With
    // `forDrawing` the pressed buttons' shrink is applied (hit-testing uses the true layout).
    std::vector<UiDrawItem> CollectDrawItems(bool forDrawing = true) const;

    // The UI step of each frame (before any Update): hands out this frame's press and click.
    void BeforeUpdate() override;

    // Canvas bookkeeping (Canvas::OnEnable / OnDisable).
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

private:
    void HandlePointer(const InputFrame& frame);

    Scene& scene_;
    std::vector<Ref<Canvas>> canvases_;
    Ref<Button> pressed_;
    bool captured_ = false;
};

}  // namespace engine::ui
