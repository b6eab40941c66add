/*
 * Gives each UI test a scene with a canvas object already in it, plus helpers that hang boxes and
 * buttons below that canvas or a chosen parent. The screen size is static state shared between
 * tests, so it is reset both before and after each one.
 */
#pragma once
// A headless scene with one canvas and helpers to add UI objects under it.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace ui_testing {

class UiFixture : public testing_support::EngineFixture {
protected:
    UiFixture() {
        engine::ui::Screen::Reset();
        canvasObject = &scene().CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::ui::Canvas>();
    }
    ~UiFixture() override { engine::ui::Screen::Reset(); }

    engine::GameObject& AddBox(const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {},
                               engine::GameObject* parent = nullptr) {
        // A null parent means the canvas itself.
        engine::GameObject& o = scene().CreateObject(name, &(parent ? parent : canvasObject)->transform());
        // Both anchors sit on one point and position offsets the centre from it: anchor {1, 0}
        // with {-60, 60} puts the centre 60 in from the bottom right corner.
        o.AddComponent<engine::ui::RectTransform>().SetFixed(anchor, size, position);
        return o;
    }
    engine::ui::Button& AddButton(const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {},
                                  engine::GameObject* parent = nullptr) {
        engine::GameObject& o = AddBox(name, anchor, size, position, parent);
        // Gives the button a picture on its own object, which callers can fetch to restyle.
        o.AddComponent<engine::ui::Image>();
        return o.AddComponent<engine::ui::Button>();
    }
    engine::ui::UiSystem& ui() { return scene().System<engine::ui::UiSystem>(); }

    engine::GameObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};

}  // namespace ui_testing
