#pragma once
// A label in the world (point popups, counters over building sites), drawn with the game's
// baked font after the opaque scene, alpha-blended, depth-tested but not depth-written.
//
// `size` is the world height of one line in metres. The text is laid out in the object's xy
// plane around its position with `alignment` (the object's position is the alignment point);
// with `faceCamera` it turns to face the main camera each frame (rotation taken from the
// camera, so it stays upright and readable), otherwise it keeps its object's rotation and reads
// correctly to a viewer looking along the object's forward() (an object turned like the camera
// faces it).
// The object's scale multiplies the size. Changing `text` or any field takes effect the next
// rendered frame.
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Font.h"

namespace engine {

class Text3D : public Component {
public:
    Text3D() = default;
    explicit Text3D(std::string text) : text(std::move(text)) {}

    std::string text;
    float size = 1.0f;                         // line height, metres
    glm::vec4 colour{1.0f};                    // alpha fades it
    ui::TextAlignment alignment{ui::HorizontalAlign::Center, ui::VerticalAlign::Middle};
    bool faceCamera = true;
    ui::FontWeight weight = ui::FontWeight::Bold;
    glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: no outline
    float outlineWidth = 0.3f;                 // fraction of the SDF spread (the bake padding)

    // OnEnable / OnDisable register the label with its scene's RenderWorld.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    int32_t worldSlot_ = -1;
};

}  // namespace engine
