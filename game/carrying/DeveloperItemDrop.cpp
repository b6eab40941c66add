#include "game/carrying/DeveloperItemDrop.h"

#include <stdexcept>

#include "game/carrying/CarryingSetup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

void DeveloperItemDrop::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::K)) return;
    if (!data) throw std::logic_error("DeveloperItemDrop on '" + gameObject().name + "': data is not set");
    engine::Transform* groundTR = ground.get();
    if (!groundTR)
        if (engine::GameObject* tagged = scene().FindWithTag("Ground")) groundTR = &tagged->transform();
    ScatterItems(scene(), transform().position() + glm::vec3(0.0f, dropHeight, 0.0f), radius, count, groundTR, *data);
}
