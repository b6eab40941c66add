#pragma once
// One on/off setting (the pause panel's sound and vibration): its caption reads "<NAME> ON" on
// `onColour` or "<NAME> OFF" on `offColour`, refreshed whenever it shows and at each Flip, which
// flips the stored setting through `setOn`.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

class SettingToggle : public engine::Component {
public:
    std::string name;
    bool (*isOn)() = nullptr;
    void (*setOn)(bool) = nullptr;
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ui::Image> background;
    glm::vec4 onColour{0.30f, 0.78f, 0.36f, 1.0f};   // the interface's green
    glm::vec4 offColour{0.55f, 0.58f, 0.64f, 1.0f};  // grey

    void OnEnable() override { Refresh(); }
    void Flip();
    void Refresh();
};
