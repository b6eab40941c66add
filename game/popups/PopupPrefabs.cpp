/*
 * Builds the two popup templates from a style. The style functions supply defaults, the prefab
 * functions wrap a builder around a style, and BuildPopup makes the objects when that builder
 * runs. Both templates share one builder and differ in component type, object name and default
 * style.
 */
#include "game/popups/PopupPrefabs.h"

#include "game/popups/Point.h"
#include "game/popups/Text3D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Text3D.h"

namespace {

// Root with the popup component, child "PointText" with the label.
template <class Popup>
engine::GameObject& BuildPopup(engine::Scene& scene, const char* name, const PopupStyle& style) {
    engine::GameObject& root = scene.CreateObject(name);
    engine::GameObject& labelObject = scene.CreateObject("PointText", &root.transform());
    auto& label = labelObject.AddComponent<engine::Text3D>();
    label.size = style.textSize;
    label.colour = style.colour;
    label.outlineColour = style.outlineColour;
    label.faceCamera = style.faceCamera;

    // The label goes in through the constructor, so the popup's Awake finds it set and skips its
    // search of the children.
    auto& popup = root.AddComponent<Popup>(engine::Ref<engine::Text3D>(label));
    // Needed besides the label's own colour, because Start overwrites that with `_color`.
    popup._color = style.colour;
    popup.alpha = style.alpha;
    popup.UpwardSpeed = style.upwardSpeed;
    popup.SimulationSpeed = style.simulationSpeed;
    return root;
}

}  // namespace

PopupStyle MoneyPopupStyle() {
    PopupStyle style;
    style.colour = glm::vec4(0.45f, 0.95f, 0.35f, 1.0f);
    style.textSize = 0.9f;
    style.upwardSpeed = 4.0f;
    style.simulationSpeed = 2.0f;
    return style;
}

PopupStyle UpgradeTextStyle() {
    PopupStyle style;
    style.colour = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    style.textSize = 0.7f;
    style.upwardSpeed = 2.4f;
    style.simulationSpeed = 1.6f;
    return style;
}

engine::Prefab MoneyPopupPrefab(const PopupStyle& style) {
    // The style is captured by value: the default argument is a temporary that is gone before a
    // later build.
    return engine::Prefab("pointMoney", [style](engine::Scene& scene) -> engine::GameObject& {
        return BuildPopup<Point>(scene, "pointMoney", style);
    });
}

engine::Prefab UpgradeTextPrefab(const PopupStyle& style) {
    return engine::Prefab("pointText", [style](engine::Scene& scene) -> engine::GameObject& {
        return BuildPopup<Text3D>(scene, "pointText", style);
    });
}
