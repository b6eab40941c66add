#include "game/construction/OutlineFill.h"

#include <algorithm>

#include "game/models/ModelParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Corners in the order the fill runs, seen from above with -z at the back.
std::array<glm::vec2, 4> Corners(glm::vec2 size) {
    const glm::vec2 h = size * 0.5f;
    return {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)};
}

float EdgeLength(glm::vec2 size, int edge) { return edge % 2 == 0 ? size.x : size.y; }

}  // namespace

void OutlineFill::Awake() {
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& back = scene().CreateObject("OutlineBack", &transform());
        back.AddComponent<engine::MeshRenderer>(UnitMesh(PartShape::Box), SharedMaterial(backColour));
        PlaceBar(back.transform(), i, EdgeLength(size, i), 0.0f);
    }
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& bar = scene().CreateObject("OutlineBar", &transform());
        bars_[static_cast<size_t>(i)] =
            &bar.AddComponent<engine::MeshRenderer>(UnitMesh(PartShape::Box), SharedMaterial(colour));
    }
    Layout();
}

void OutlineFill::LateUpdate() {
    if (std::clamp(fillAmount, 0.0f, 1.0f) != shown_) Layout();
}

float OutlineFill::FilledLength(int edge, float fill) const {
    const float perimeter = 2.0f * (size.x + size.y);
    float before = 0.0f;
    for (int i = 0; i < edge; ++i) before += EdgeLength(size, i);
    return std::clamp(std::clamp(fill, 0.0f, 1.0f) * perimeter - before, 0.0f, EdgeLength(size, edge));
}

void OutlineFill::Layout() {
    shown_ = std::clamp(fillAmount, 0.0f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        engine::MeshRenderer* bar = bars_[static_cast<size_t>(i)].get();
        if (!bar) continue;
        const float length = FilledLength(i, shown_);
        bar->SetEnabled(length > 0.0f);
        if (length <= 0.0f) continue;
        PlaceBar(bar->transform(), i, length, 0.01f);
    }
}

void OutlineFill::PlaceBar(engine::Transform& bar, int edge, float length, float lift) const {
    const auto corners = Corners(size);
    const glm::vec2 from = corners[static_cast<size_t>(edge)];
    const glm::vec2 along = glm::normalize(corners[static_cast<size_t>((edge + 1) % 4)] - from);
    // Each bar reaches half a width past its corner, so full edges meet in square corners.
    const glm::vec2 start = from - along * (width * 0.5f);
    const float reach = length + width * (length >= EdgeLength(size, edge) ? 1.0f : 0.5f);
    const glm::vec2 middle = start + along * (reach * 0.5f);
    // The fill stands a little taller and wider than the frame under it, so the two never share a face.
    const float h = height + lift;
    const float w = width + 2.0f * lift;
    bar.SetLocalPosition({middle.x, h * 0.5f, middle.y});
    bar.SetLocalScale(edge % 2 == 0 ? glm::vec3(reach, h, w) : glm::vec3(w, h, reach));
}
