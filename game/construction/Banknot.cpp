/*
 * Pays for a touched banknote at once and leaves the rest to a per-frame flight. OnTriggerEnter
 * settles the pile count and the money, then strips the physics parts; Flight moves what remains
 * and destroys it. The target reference links the two.
 */
#include "game/construction/Banknot.h"

#include <algorithm>

#include "game/presentation/GameSounds.h"
#include "game/construction/MoneyCollect.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void Banknot::OnTriggerEnter(engine::Collider& other) {
    // Keeps a second contact from paying twice.
    if (picked_) return;
    PlayerController* player = other.gameObject().GetComponent<PlayerController>();
    if (!player) return;
    picked_ = true;
    if (MoneyCollect* pile = mnyCollect.get()) --pile->moneyNum;
    for (engine::Collider* own : gameObject().GetComponentsInChildren<engine::Collider>(true)) own->SetEnabled(false);
    if (GameManager* game = GameManager::Instance) game->MoneyUpdate(banknotValue);
    GameSounds::Play(GameSound::Banknote);
    target = player->moneyTarget;
    // The flight sets the transform directly, so no rigid body may drive it as well.
    if (engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>()) engine::Destroy(*body);
    StartRoutine(Flight());
}

engine::Routine Banknot::Flight() {
    for (;;) {
        engine::GameObject* goal = target.get();
        if (!goal) break;  // no money target: the value is paid, the banknote just goes
        engine::Transform& t = transform();
        const glm::vec3 to = goal->transform().position();
        const glm::vec3 gap = to - t.position();
        const float d = glm::length(gap);
        if (d <= 0.3f) break;
        // The cap at d prevents overshooting. At speed 50 and a delta of 0.02, a distance of 5
        // gives a step of 2; a distance of 2 would give 5 and is cut to 2.
        const float step = std::min(10.0f / d * motionSpeed * engine::Time::deltaTime(), d);
        t.SetPosition(t.position() + gap / d * step);
        const float k = std::clamp(motionSpeed * 0.1f * engine::Time::deltaTime(), 0.0f, 1.0f);
        // With the same numbers k is 0.1, a tenth of the remaining size difference per frame.
        t.SetLocalScale(t.localScale() + (goal->transform().localScale() - t.localScale()) * k);
        co_await engine::NextFrame();
    }
    engine::haptics::Current().LightImpact();
    transform().SetParent(nullptr);
    engine::Destroy(gameObject());
}
