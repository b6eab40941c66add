/*
 * Flattens the canvases into an ordered list of laid-out graphics and routes the pointer to
 * buttons. Walk visits each canvas tree parent first, and that one order serves both drawing,
 * front to back of the list, and hit testing, back to front. HandlePointer turns the frame's
 * pointer flags into press, hold and release. It shares two pieces of state between frames:
 * pressed_, the button that took the press, and captured_, whether the press landed on any UI.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"

namespace engine::ui {
namespace {

struct WalkContext {
    Canvas* canvas;
    glm::vec2 canvasSize;
    float scale;
    bool forDrawing;
    std::vector<UiDrawItem>* out;
};

// Appends the object's graphics before its children's, so children paint over their parents. The
// look argument is the nearest button at or above the object, and its tint reaches everything
// below it.
void Walk(const GameObject& object, const RectLayout* parent, const Button* look, const WalkContext& ctx) {
    if (!object.activeInHierarchy() || object.destroyQueued()) return;
    const RectTransform* rt = object.GetComponent<RectTransform>();
    // An object without a RectTransform hands its parent's layout on to its children.
    RectLayout layout = rt ? RectTransform::LayoutChild(*rt, parent, ctx.canvasSize, ctx.scale)
                           : (parent ? *parent : RectLayout{});
    if (!rt && !parent) return;  // a canvas root always has one (Canvas::Awake)
    if (const Button* button = object.GetComponent<Button>()) {
        look = button;
        // Hit testing skips this scale, so a button that shrinks when pressed does not slip out
        // from under a pointer at its edge.
        if (ctx.forDrawing) {
            const float s = button->LookScale();
            if (s != 1.0f) {
                glm::mat3 scale(1.0f);
                scale[0][0] = scale[1][1] = s;
                layout.toScreen = layout.toScreen * scale;  // about the pivot: its space's origin
            }
        }
    }
    // Graphics on an object without a RectTransform are left out, though its children are still
    // walked.
    if (rt) {
        for (Graphic* g : object.GetComponents<Graphic>())
            if (g->enabled()) ctx.out->push_back({g, ctx.canvas, layout, look});
    }
    for (const Transform* child : object.transform().children()) {
        const GameObject& c = child->gameObject();
        // Walking it here as well would list its graphics twice.
        if (c.GetComponent<Canvas>()) continue;  // a nested canvas draws as a canvas of its own
        Walk(c, &layout, look, ctx);
    }
}

}  // namespace

UiSystem* UiSystem::Active() {
    Scene* scene = Engine::Current().activeScene();
    return scene ? scene->FindSystem<UiSystem>() : nullptr;
}

bool UiSystem::IsPointerOverUi() {
    UiSystem* ui = Active();
    return ui && ui->IsOverUi(Engine::Current().input().current().pointerPosition);
}

bool UiSystem::IsPointerCapturedByUi() {
    UiSystem* ui = Active();
    return ui && ui->pointerCaptured();
}

// Registering the same canvas again does nothing; a second entry would draw it twice.
void UiSystem::Register(Canvas& canvas) {
    for (const auto& c : canvases_)
        if (c == &canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c == &canvas; });
}

std::vector<Canvas*> UiSystem::CanvasesInOrder() const {
    std::vector<Canvas*> out;
    for (const auto& ref : canvases_)
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && !c->gameObject().destroyQueued()) out.push_back(c);
    // The stable sort keeps canvases of equal sortOrder in registration order, so their stacking
    // does not flicker between frames.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

std::vector<UiDrawItem> UiSystem::CollectDrawItems(bool forDrawing) const {
    std::vector<UiDrawItem> items;
    const glm::vec2 screen(Screen::size());
    for (Canvas* canvas : CanvasesInOrder()) {
        const float scale = canvas->ScaleFactorFor(screen);
        // The canvas is sized in its own units: a 2160x3840 screen at scale 2 gives 1080x1920.
        const WalkContext ctx{canvas, screen / scale, scale, forDrawing, &items};
        Walk(canvas->gameObject(), nullptr, nullptr, ctx);
    }
    return items;
}

Graphic* UiSystem::RaycastAt(glm::vec2 screen) const {
    const auto items = CollectDrawItems(false);
    // The last item is painted on top, so the search runs backwards and the first hit wins.
    // Graphics that are not raycast targets let the pointer through.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget) continue;
        glm::vec2 local;
        if (!it->layout.ScreenToLocal(screen, local)) continue;
        if (it->graphic->HitsLocalPoint(local, it->layout.localRect.min, it->layout.localRect.max)) return it->graphic;
    }
    return nullptr;
}

Button* UiSystem::ButtonAt(glm::vec2 screen) const {
    Graphic* hit = RaycastAt(screen);
    if (!hit) return nullptr;
    // The hit may be a child graphic, so the button is looked up through its parents. If the
    // topmost hit leads to no pressable button, nothing behind it is tried.
    Button* button = hit->gameObject().GetComponentInParent<Button>();
    return button && button->IsPressable() ? button : nullptr;
}

Button* UiSystem::pressedButton() const { return pressed_.get(); }

void UiSystem::BeforeUpdate() { HandlePointer(scene_.engine().input().current()); }

void UiSystem::HandlePointer(const InputFrame& frame) {
    const glm::vec2 at = frame.pointerPosition;
    // Any raycast target captures the pointer, even a plain panel without a button. A button still
    // held from an earlier press loses its pressed look first.
    auto press = [&] {
        captured_ = RaycastAt(at) != nullptr;
        if (Button* old = pressed_.get()) old->pressed_ = false;
        Button* button = ButtonAt(at);
        pressed_ = button;
        if (button) button->pressed_ = true;
    };
    // A click needs the release over the same, still pressable button. The pressed state is
    // cleared before onClick runs, so a handler finds no button held, and the button is not
    // touched afterwards.
    auto release = [&] {
        Button* button = pressed_.get();
        pressed_.reset();
        if (!button) return;
        button->pressed_ = false;
        if (button->IsPressable() && ButtonAt(at) == button) button->onClick.Invoke();
    };

    // A press from an earlier frame that ended: the UI lets go of the pointer.
    if (!frame.pointerDown && !frame.pointerUp && !frame.pointerHeld) captured_ = false;

    // Both edges can fall in one frame, and the order decides the result: handling only the press
    // would lose a quick tap's click.
    if (frame.pointerDown && frame.pointerUp) {
        // Held at the end: the old press ended, then a new one began. Otherwise a quick tap.
        if (frame.pointerHeld) {
            release();
            press();
        } else {
            press();
            release();
        }
        return;
    }
    if (frame.pointerDown) {
        press();
        return;
    }
    // captured_ is left set in the release frame, so the UI still owns the pointer there; the next
    // idle frame clears it.
    if (frame.pointerUp) {
        release();
        return;
    }
    // Held: the pressed look shows only while the pointer stays over the button.
    if (Button* button = pressed_.get()) button->pressed_ = frame.pointerHeld && ButtonAt(at) == button;
}

}  // namespace engine::ui
