/*
 * One routine, started once, does all the work and keeps its place in the loop from frame to
 * frame, holding each copy by a Ref across the wait.
 */
#include "game/spawning/ObjectGenerator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

void ObjectGenerator::Start() { StartRoutine(Generate()); }

engine::Routine ObjectGenerator::Generate() {
    if (objects.empty()) co_return;
    for (int32_t i = 0; i < objCount; ++i) {
        // The upper bound is exclusive: with 3 templates the pick is 0, 1 or 2 and indexes the
        // list directly.
        selection = engine::Random::Range(0, static_cast<int>(objects.size()));
        const float x = engine::Random::Range(-0.5f, 0.5f);
        const float y = engine::Random::Range(0.5f, 2.5f);
        const float z = engine::Random::Range(-0.5f, 0.5f);
        engine::Ref<engine::GameObject> copy =
            scene().Instantiate(objects[static_cast<size_t>(selection)], transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        co_await engine::NextFrame();
        engine::GameObject* placed = copy.get();
        // A copy lost this way still uses up its turn, so fewer than objCount may be placed.
        if (!placed) continue;  // destroyed in the meantime
        // Parenting comes first, because the offset below is in the parent's space.
        placed->transform().SetParent(&transform(), false);
        placed->transform().SetLocalPosition({x, y, z});
        if (auto* body = placed->GetComponent<engine::Rigidbody>()) {
            body->SetKinematic(false);
            body->SetDrag(10.0f);
        }
    }
}
