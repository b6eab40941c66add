/*
 * Builds UI pieces out of scene objects: Panel and Box create a child with one RectTransform,
 * stretched or fixed, and AddImage and AddText dress an object that already exists. The larger
 * helpers are compositions of these, so a button is a Box with an image, a Button component and,
 * for its caption, a stretched child holding the text. Nothing is kept here between calls; what
 * comes back is a reference to an object or component held by the scene.
 */
#include "game/scenes/UiBuilder.h"

#include "game/presentation/GameSounds.h"
#include "game/presentation/swipeHand.h"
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
    // The corner radius follows the height, so buttons of different sizes keep the same look: a
    // 120 high button gets 36, a 160 high one 48.
    AddImage(o, colour, engine::ui::ImageShape::RoundedRectangle, size.y * 0.3f);
    auto& button = o.AddComponent<engine::ui::Button>();
    // The click sound is bound to `owner` like the handler, so both end with it. It is added even
    // when `onClick` is empty, which gives a button that only sounds.
    button.onClick.Add(owner, [] { GameSounds::Play(GameSound::Click); });
    if (onClick) button.onClick.Add(owner, std::move(onClick));
    if (!caption.empty()) {
        // The caption stands on a child stretched over the button, with its size taken from the
        // height: 160 high gives 67.2. An empty caption makes no child at all.
        engine::GameObject& label = Panel(scene, o.transform(), name + "Label");
        engine::ui::Text& text = AddText(label, caption, size.y * 0.42f, kWhite);
        text.shadow = true;
        text.shadowColor = {0, 0, 0, 0.25f};
    }
    return button;
}

engine::GameObject& HintText(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                             const std::string& caption, glm::vec2 anchor, float size) {
    engine::GameObject& o = Box(scene, parent, name, anchor, {1000, 200});
    engine::ui::Text& text = AddText(o, caption, size, kWhite);
    text.outline = true;
    text.outlineColor = kInk;
    text.outlineWidth = 5;
    text.raycastTarget = false;
    return o;
}

engine::GameObject& SwipeHand(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                              glm::vec2 anchor) {
    engine::GameObject& holder = Box(scene, parent, name + "Holder", anchor, {110, 110});
    // The hand hangs in a holder of the same size, and the tip hangs on the hand, so the tip
    // follows whatever the hand does. Each of the two discs has to give up the pointer for itself.
    engine::GameObject& hand = Box(scene, holder.transform(), name, {0.5f, 0.5f}, {110, 110});
    AddImage(hand, glm::vec4(1.0f, 1.0f, 1.0f, 0.85f), engine::ui::ImageShape::Circle).raycastTarget = false;
    engine::GameObject& tip = Box(scene, hand.transform(), name + "Tip", {0.5f, 0.5f}, {56, 56});
    AddImage(tip, kBlue, engine::ui::ImageShape::Circle).raycastTarget = false;
    auto& swipe = hand.AddComponent<swipeHand>();
    swipe.moveFactors = 2.0f;
    swipe.moveSpeed = 3.0f;
    return holder;
}

}  // namespace uibuild
