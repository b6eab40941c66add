#include "game/scenes/UiBuilder.h"

#include "platform/core/Scene.h"

namespace uibuild {

engine::GameObject& Panel(engine::Scene& scene, engine::Transform& parent, const std::string& name) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<engine::ui::RectTransform>().SetStretch();
    return o;
}

engine::GameObject& Box(engine::Scene& scene, engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 size, glm::vec2 position) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<engine::ui::RectTransform>().SetFixed(anchor, size, position);
    return o;
}

engine::ui::Image& AddImage(engine::GameObject& object, glm::vec4 colour, engine::ui::ImageShape shape, float radius) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.color = colour;
    image.shape = shape;
    image.cornerRadius = radius;
    return image;
}

engine::ui::Text& AddText(engine::GameObject& object, const std::string& text, float size, glm::vec4 colour, bool bold) {
    auto& label = object.AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.fontSize = size;
    label.color = colour;
    label.weight = bold ? engine::ui::FontWeight::Bold : engine::ui::FontWeight::Regular;
    return label;
}

engine::ui::Button& AddButton(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                              glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec4 colour,
                              const std::string& caption, const engine::Object& owner,
                              std::function<void()> onClick) {
    engine::GameObject& o = Box(scene, parent, name, anchor, size, position);
    AddImage(o, colour, engine::ui::ImageShape::RoundedRectangle, size.y * 0.3f);
    auto& button = o.AddComponent<engine::ui::Button>();
    if (onClick) button.onClick.Add(owner, std::move(onClick));
    if (!caption.empty()) {
        engine::GameObject& label = Panel(scene, o.transform(), name + "Label");
        engine::ui::Text& text = AddText(label, caption, size.y * 0.42f, kWhite);
        text.shadow = true;
        text.shadowColor = {0, 0, 0, 0.25f};
    }
    return button;
}

}  // namespace uibuild
