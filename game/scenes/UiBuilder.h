#pragma once
// Small helpers for building UI objects in code: every screen of the game is put together
// from these, in reference-resolution units (1080x1920).
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
class GameObject;
class Object;
class Scene;
class Transform;
}  // namespace engine

namespace uibuild {

// The game's palette.
inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec4 kInk{0.16f, 0.18f, 0.24f, 1};
inline constexpr glm::vec4 kShade{0.05f, 0.07f, 0.12f, 0.55f};
// The HUD's pills: opaque, so the world's labels passing under them never show through.
inline constexpr glm::vec4 kPill{0.22f, 0.25f, 0.31f, 1};
inline constexpr glm::vec4 kGreen{0.30f, 0.78f, 0.36f, 1};
inline constexpr glm::vec4 kOrange{1.00f, 0.60f, 0.16f, 1};
inline constexpr glm::vec4 kRed{0.92f, 0.30f, 0.30f, 1};
inline constexpr glm::vec4 kBlue{0.26f, 0.59f, 0.96f, 1};  // the transfer pad's blue (hole.json)
inline constexpr glm::vec4 kGold{1.00f, 0.83f, 0.28f, 1};  // the arrows' and site pads' yellow

// An empty UI object stretched over its parent.
engine::GameObject& Panel(engine::Scene& scene, engine::Transform& parent, const std::string& name);
// A fixed-size box at `anchor` of the parent (fractions), offset by `position`.
engine::GameObject& Box(engine::Scene& scene, engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 size, glm::vec2 position = {0, 0});
engine::ui::Image& AddImage(engine::GameObject& object, glm::vec4 colour,
                            engine::ui::ImageShape shape = engine::ui::ImageShape::RoundedRectangle, float radius = 36);
engine::ui::Text& AddText(engine::GameObject& object, const std::string& text, float size, glm::vec4 colour,
                          bool bold = true);
// A rounded button with a caption that clicks audibly; `onClick` is added to its click event
// bound to `owner` (the object the handler calls into), so once that is gone a click does nothing.
engine::ui::Button& AddButton(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                              glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec4 colour,
                              const std::string& caption, const engine::Object& owner,
                              std::function<void()> onClick);

// A hint over the world: white text with a dark outline in a 1000x200 box at `anchor`. Hints do
// not take the pointer, so a press on one still steers.
engine::GameObject& HintText(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                             const std::string& caption, glm::vec2 anchor, float size);
// The tutorial hand at `anchor` of `parent`: a white disc with a blue tip that slides from side to
// side (swipeHand) while swinging a holder of its own, so what stands beside it stays level. It
// does not take the pointer. Returns the holder.
engine::GameObject& SwipeHand(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                              glm::vec2 anchor);

}  // namespace uibuild
