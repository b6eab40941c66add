#include "game/hole/Environments.h"

#include <algorithm>

#include "game/carrying/Collectable.h"
#include "game/carrying/CollectableArrangement.h"
#include "game/hole/HoleManager.h"
#include "game/popups/Point.h"
#include "game/presentation/GameSounds.h"
#include "game/state/GameManager.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TimedChange.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Text3D.h"

std::string Environments::EnvironmentKey() const { return StoredKeys::EnvironmentKey(collectLevel, EnvironmentNo); }

float Environments::CentreHeight() const {
    if (const engine::Collider* c = gameObject().GetComponent<engine::Collider>())
        return transform().TransformPoint(c->center()).y;
    return transform().position().y;
}

float Environments::TopHeight() const {
    glm::vec3 lo, hi;
    if (const engine::Collider* c = gameObject().GetComponent<engine::Collider>(); c && c->GetWorldBounds(lo, hi)) return hi.y;
    return transform().position().y;
}

void Environments::Awake() {
    homePosition_ = transform().position();
    homeRotation_ = transform().rotation();
    homeScale_ = transform().localScale();
}

void Environments::Start() { rb = gameObject().GetComponent<engine::Rigidbody>(); }

void Environments::Respawn() {
    if (gameObject().activeSelf()) return;
    StopAllRoutines();
    transform().SetPosition(homePosition_);
    transform().SetRotation(homeRotation_);
    transform().SetLocalScale(homeScale_);
    if (engine::Rigidbody* body = rb.get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->SetKinematic(true);
        body->SetStaticContactsOnly(false);
    }
    collectActive = hitActive = true;
    triggerActive = released_ = aboveLetGo_ = wentDown_ = outOfSight_ = watching_ = false;
    gameObject().SetActive(true);
}

// What a loose object checks every frame (a routine, so the hundreds of objects still standing,
// or frozen again, cost nothing per frame): letting go of what stood on it once it has left its
// spot, the gulp as it goes down, contacts only with the ground once it is out of sight, and
// taking it away once it has fallen beside every ground. A release starts it again.
engine::Routine Environments::WatchWhileLoose() {
    while (true) {
        co_await engine::NextFrame();
        if (const engine::Rigidbody* body = rb.get(); !body || body->isKinematic()) {
            watching_ = false;  // frozen where it rests
            co_return;
        }
        if (!aboveLetGo_ && glm::distance(transform().position(), standPosition_) > kSupportLostDistance) LetGoOfAbove();
        if (!wentDown_ && CentreHeight() < -0.5f) {
            wentDown_ = true;
            if (HoleManager::Instance) HoleManager::Instance->Gulp();
        }
        const float top = TopHeight();
        // Under the hole platform and out of the hole camera's sight: what it meets on the way
        // down (the others falling with it) no longer matters, only the ground it lands on.
        if (!outOfSight_ && top < outOfSightHeight) {
            outOfSight_ = true;
            if (engine::Rigidbody* body = rb.get()) body->SetStaticContactsOnly(true);
        }
        // Fell past both platforms (off the edge of the lower one): it will never land.
        if (hitActive && top < lostHeight) {
            LetGoOfAbove();
            gameObject().SetActive(false);
            co_return;
        }
    }
}

void Environments::Release() {
    engine::Rigidbody* body = rb.get();
    if (!body || !body->isKinematic()) return;
    body->SetKinematic(false);
    body->WakeUp();
    // A release after it had let go of what stood on it (it was pulled, stayed up and was frozen
    // again, perhaps with those objects come to rest on it once more) watches its new spot
    // afresh: leaving it lets them go again, so nothing is left floating where it stood.
    if (!released_ || aboveLetGo_) {
        standPosition_ = transform().position();
        aboveLetGo_ = false;
    }
    released_ = true;
    if (!watching_) {
        watching_ = true;
        StartRoutine(WatchWhileLoose());
    }
}

void Environments::LetGoOfAboveIfMoved() {
    if (!gameObject().activeInHierarchy() || glm::distance(transform().position(), homePosition_) <= kSupportLostDistance)
        return;
    for (auto& ref : above) {
        Environments* e = ref.get();
        if (!e || !e->gameObject().activeInHierarchy()) continue;
        if (engine::Rigidbody* body = e->rb.get(); body && body->isKinematic()) e->LetGoUnsupported();
    }
}

void Environments::LetGoOfAbove() {
    if (aboveLetGo_) return;
    aboveLetGo_ = true;
    for (auto& ref : above) {
        Environments* e = ref.get();
        if (!e || !e->gameObject().activeInHierarchy()) continue;
        if (engine::Rigidbody* body = e->rb.get(); body && body->isKinematic()) e->LetGoUnsupported();
    }
}

void Environments::LetGoUnsupported() {
    Release();
    StartRoutine(FreezeWhenSettled());
}

engine::Routine Environments::FreezeWhenSettled() {
    // A block whose support went tumbles down; once it rests it is frozen again, as a pulled
    // object that stayed up is, so the platform does not fill with loose bodies. Only what rests:
    // under gravity nothing stays still for kRestTime unless something holds it up, so a block
    // still falling, or at the top of a bounce, is never stopped in the air. One that goes down
    // the opening or over the edge falls on: it lands, or is lost, and this ends with it.
    co_await engine::Seconds(1.0f);
    for (float still = 0.0f; still < kRestTime;) {
        co_await engine::NextFrame();
        engine::Rigidbody* body = rb.get();
        if (!body || body->isKinematic() || !hitActive) co_return;
        const bool resting = glm::length(body->velocity()) < kRestSpeed &&
                             glm::length(body->angularVelocity()) < kRestSpin && CentreHeight() >= 0.0f;
        still = resting ? still + engine::Time::deltaTime() : 0.0f;
    }
    if (!triggerActive) rb->SetKinematic(true);
}

void Environments::ForceObject(engine::Transform& target) {
    targetTR = &target;
    StartRoutine(ForceAppling());
    StartRoutine(ScaleDown());
}

engine::Routine Environments::ForceAppling() {
    // Half a second of pull towards the hole, one push a frame.
    co_await engine::TimedChange(engine::ChangePace::Over(0.5f), [&](float) {
        engine::Transform* target = targetTR.get();
        engine::Rigidbody* body = rb.get();
        if (target && body) {
            const glm::vec3 at = transform().position(), to = target->position();
            body->AddForce(glm::vec3((to.x - at.x) * 14.0f, -70.0f, (to.z - at.z) * 14.0f));
        }
    });
    collectActive = true;
}

engine::Routine Environments::ScaleDown() {
    firstSize = transform().localScale();
    const glm::vec3 squashed(0.5f * firstSize.x, 1.4f * firstSize.y, 0.5f * firstSize.z);
    co_await engine::TimedChange(engine::ChangePace::Over(0.5f), [&](float f) {
        transform().SetLocalScale(firstSize + (squashed - firstSize) * f);
    });
    StartRoutine(ScaleReset());
}

engine::Routine Environments::ScaleReset() {
    const glm::vec3 last = transform().localScale();
    co_await engine::TimedChange(engine::ChangePace::Over(0.5f), [&](float f) {
        transform().SetLocalScale(last + (firstSize - last) * f);
    });
    transform().SetLocalScale(firstSize);
}

void Environments::ForceLockedObject(engine::Transform& target) {
    targetTR = &target;
    StartRoutine(ForceLockedAppling());
}

engine::Routine Environments::ForceLockedAppling() {
    firstPos = transform().position();
    co_await engine::TimedChange(engine::ChangePace::PerSecond(38.0f), [&](float f) {
        glm::vec3 direction(0.0f);
        if (engine::Transform* target = targetTR.get()) {
            const glm::vec3 at = transform().position(), to = target->position();
            const glm::vec3 d(to.x - at.x, (to.y - at.y) - at.y, to.z - at.z);
            const float length = glm::length(d);
            if (length > 0.00001f) direction = d / length;
        }
        transform().SetPosition(firstPos + direction * 0.1f * f);
    });
    StartRoutine(ForceLockedApplingExit());
}

engine::Routine Environments::ForceLockedApplingExit() {
    const glm::vec3 last = transform().position();
    co_await engine::TimedChange(engine::ChangePace::PerSecond(22.0f), [&](float f) {
        transform().SetPosition(last + (firstPos - last) * f);
    });
    collectActive = true;
}

void Environments::OnCollisionEnter(const engine::Collision& collision) {
    if (!hitActive || !collision.gameObject.CompareTag("Ground")) return;
    hitActive = false;
    HitGround(collision.gameObject.transform());
    // The body stays (out of the physics world while the object is hidden): a refill stands the
    // object again with it, still one body to the detector's trigger.
    if (engine::Rigidbody* body = rb.get()) body->SetKinematic(true);
    gameObject().SetActive(false);
}

void Environments::HitGround(engine::Transform& ground) {
    ++swallowedCount;
    StoredSettings::AddInt(StoredKeys::LevelKey(StoredKeys::citySwallowed), 1);
    const glm::vec3 at = transform().position();
    if (point) {
        engine::GameObject& popup = scene().Instantiate(point, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (Point* p = popup.GetComponent<Point>()) {
            p->pointValue = earnMoney;
            p->PointInit(earnMoney);
            if (engine::Text3D* label = p->PointText.get())
                label->transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
        }
        popup.transform().SetLocalScale(glm::vec3(engine::Random::Range(0.6f, 1.0f)));
    }
    if (GameManager::Instance) GameManager::Instance->MoneyUpdate(earnMoney);
    GameSounds::Play(GameSound::Payout);
    if (deadParticlePrefab)
        scene().Instantiate(deadParticlePrefab, at + glm::vec3(0.0f, 1.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ScatterItems(ground);
}

void Environments::ScatterItems(engine::Transform& ground) {
    const glm::vec3 at = transform().position();
    const int saleLevel = StoredSettings::GetInt(StoredKeys::SaleLevel());
    // No pattern for this sale level (the data lost it, or a run trimmed it away): nothing is
    // scattered and the object is not marked used up, so it comes back on the next launch.
    if (!_collectableArrangement || _collectableArrangement->PatternFor(saleLevel).empty()) {
        Globals::collectCounter += coinCount;
        return;
    }
    for (int i = 0; i < coinCount; ++i) {
        const int kind = NextDropSlot(*_collectableArrangement, saleLevel);
        if (kind >= 0 && kind <= 2 && coinPrefabs[static_cast<size_t>(kind)]) {
            const float u1 = engine::Random::Range(-0.5f, 0.5f);
            const float u2 = engine::Random::Range(-0.5f, 0.5f);
            engine::GameObject& item = scene().Instantiate(coinPrefabs[static_cast<size_t>(kind)], at + glm::vec3(u1, 0.0f, u2),
                                                           glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            if (Collectable* c = item.GetComponent<Collectable>()) {
                c->ground = &ground;
                c->malzemeName = EnvironmentKey();
            }
        } else if (collectLevel != 2) {
            StoredSettings::SetInt(EnvironmentKey(), 1);
        }
    }
}

void Environments::UnlockMaterial() {
    const size_t n = std::min(childrenMesh.size(), _unlockMaterial.size());
    for (size_t i = 0; i < n; ++i)
        if (engine::MeshRenderer* r = childrenMesh[i].get()) r->material = _unlockMaterial[i];
}
