/*
 * Runs the carried column frame by frame: items hop in, trail one another, pulse in scale and fly
 * off to a site. Pickups, reversals and dispersals change collectionTrs at once, while a delivery
 * takes its items out one frame after the call. The vector can therefore change between two waits
 * of a routine, so routines hold a Ref and test it again after waiting. Move sets an item's full
 * pose; the later LateUpdate pass shifts it horizontally and turns it, but keeps its height, which
 * comes from the routines.
 */
#include "game/carrying/StackCollect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "game/presentation/GameSounds.h"
#include "game/carrying/Collectable.h"
#include "game/carrying/DeliveryReceiver.h"
#include "game/presentation/VibratoManager.h"
#include "game/state/StoredSettings.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TimedChange.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"
#include "platform/render/Camera.h"

namespace {

// Hops, seat moves, lifts and flights advance their t by this much per second (about 0.25 s).
constexpr float kMoveRate = 4.0f;

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

// Normalised linear interpolation along the shorter arc.
glm::quat Nlerp(const glm::quat& a, glm::quat b, float t) {
    // b and -b describe the same rotation, so the sign may be flipped. With a = (1, 0, 0, 0) and b
    // = (-1, 0, 0, 0) the unflipped blend at t = 0.5 would be all zeros, leaving nothing to
    // normalise.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(glm::quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                    a.z + (b.z - a.z) * t));
}

glm::quat RandomTumble() {
    const int x = engine::Random::Range(-180, 180);
    const int y = engine::Random::Range(-180, 180);
    const int z = engine::Random::Range(-180, 180);
    return engine::Transform::EulerToQuat(glm::vec3(x, y, z));
}

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

Pose PoseOf(const engine::Transform& transform) { return {transform.position(), transform.rotation()}; }

// Where a move goes: the anchor's position plus `offset`, read afresh every frame (the stack root
// walks with the character), turned to `rotation`, or to the anchor's own rotation when unset.
struct MoveGoal {
    engine::Ref<engine::Transform> anchor;
    glm::vec3 offset{0.0f};
    std::optional<glm::quat> rotation;
};

// The one timed move of the column (hops, seat moves, lifts and flights): each frame it re-checks
// the item and the goal, lerps the position and nlerps the rotation from `from` at t (t += 4 x
// delta, clamped to 1), and waits a frame; it ends on the first resume at which t has reached 1.
// A gone item or anchor ends it early where it stands; `arrived`, when given, says whether it ran
// to the end.
engine::Routine Move(engine::Ref<Collectable> collectable, Pose from, MoveGoal goal, bool* arrived = nullptr) {
    if (arrived) *arrived = false;
    bool reached = false;
    co_await engine::TimedChange(
        engine::ChangePace::PerSecond(kMoveRate),
        [&](float k) {
            engine::Transform& item = collectable->transform();
            const engine::Transform& anchor = *goal.anchor;
            item.SetPosition(Lerp(from.position, anchor.position() + goal.offset, k));
            item.SetRotation(Nlerp(from.rotation, goal.rotation.value_or(anchor.rotation()), k));
            // An exact comparison works because t is clamped to 1. A move cut short by a lost item
            // or anchor leaves this false.
            reached = k == 1.0f;
        },
        [&] { return collectable && goal.anchor; });
    if (arrived) *arrived = reached;
}

}  // namespace

void StackCollect::Collecting(Collectable& collectable) {
    if (!collectActive) return;
    collectable.LeaveGround();
    firstSize = collectable.transform().localScale();
    collectable.collectActive = false;
    collectable.inStack = true;
    collectionTrs.emplace_back(collectable);
    currentStackCount = static_cast<int32_t>(collectionTrs.size());
    SetCarrying(true);
    GameSounds::Play(GameSound::Pickup);
    // The item is already appended, so its index is the count minus one: the third item gets index
    // 2 and, at the default step, a seat 0.9 above the root.
    StartRoutine(ComeToMe(engine::Ref<Collectable>(collectable), currentStackCount - 1));
    if (scallingEffectActive) StartRoutine(scaleCalling());
}

void StackCollect::DisperseCollected() {
    for (const auto& ref : collectionTrs)
        if (Collectable* item = ref.get()) item->DisperseCollected();
    collectionTrs.clear();
    currentStackCount = 0;
}

void StackCollect::ReverseCollectedList() {
    std::reverse(collectionTrs.begin(), collectionTrs.end());
    currentStackCount = static_cast<int32_t>(collectionTrs.size());
}

// DeliverToSite reverses once before calling this, so the two reversals cancel: A, B, C becomes C,
// B, A and then A, B, C again. DropSequantial picks from that restored order and ListPosReset
// seats by it.
void StackCollect::CollectedListReset() {
    ReverseCollectedList();
    StartRoutine(ListPosReset());
}

void StackCollect::DropCollection(engine::Transform& targetPosTR, int collectID, int collectAmount,
                                  DeliveryReceiver* receiver) {
    if (collectAmount > 0) {
        if (VibratoManager::Instance) VibratoManager::Instance->MediumMultiVibration();
        collectActive = false;
    }
    StartRoutine(DropSequantial(engine::Ref<engine::Transform>(targetPosTR), collectID, collectAmount,
                                engine::Ref<DeliveryReceiver>(receiver)));
}

void StackCollect::LateUpdate() {
    // Must come first: the follow chain below dereferences every entry without a test, and one
    // dead entry would also break the chain of leaders.
    std::erase_if(collectionTrs, [](const engine::Ref<Collectable>& ref) { return !ref; });
    if (collectionTrs.empty()) return;

    const float speed = MoveSpeed();
    glm::vec3 cameraPosition;
    const glm::vec3* camera = nullptr;
    if (engine::Camera* main = engine::Camera::MainOf(scene())) {
        cameraPosition = main->transform().position();
        camera = &cameraPosition;
    }
    // Each follower's new position is the next one's leader: carried along, not read back.
    glm::vec3 leader = transform().position();
    leader = Follow(leader, collectionTrs[0]->transform(), 0.0f, speed, camera);
    // Item i + 1 is passed i as its index term, so the two lowest items both use 0, the third uses
    // 1, and so on up.
    for (size_t i = 0; i + 1 < collectionTrs.size(); ++i)
        leader = Follow(leader, collectionTrs[i + 1]->transform(), static_cast<float>(i), speed, camera);
}

void StackCollect::followObj(engine::Transform& leader, engine::Transform& follower, float multiply, float speed,
                             const glm::vec3* cameraPosition) {
    Follow(leader.position(), follower, multiply, speed, cameraPosition);
}

glm::vec3 StackCollect::Follow(const glm::vec3& lead, engine::Transform& follower, float multiply, float speed,
                               const glm::vec3* cameraPosition) const {
    const glm::vec3 here = follower.position();
    const glm::vec3 target(lead.x, here.y, lead.z);  // trails horizontally only
    const float distance = glm::length(lead - here);
    // With distance 0.45, speed 5, index 0 and oscillationHalfLife 10 (a factor of 1), the item
    // moves at (0.09 + 1.5) x 5 = 7.95 units per second. distance includes the height between the
    // two, while gap below is purely horizontal.
    float step = engine::Time::deltaTime() * ((0.2f * distance + 1.5f) * speed - 0.015f * multiply) *
                 oscillationHalfLife * 0.1f;
    // Very high in a slow column the index term wins; such an item holds still rather than drift away.
    step = std::max(step, 0.0f);

    const glm::vec3 toTarget = target - here;
    const float gap = glm::length(toTarget);
    // Lands exactly on the target when the step would reach or pass it, so an item can't overshoot
    // and a zero gap is never divided by.
    const glm::vec3 moved = gap <= step || gap <= 0.0f ? target : here + toTarget * (step / gap);
    follower.SetPosition(moved);

    if (cameraPosition) {
        const glm::vec3 look = *cameraPosition - moved;
        if (glm::dot(look, look) >= 1e-12f)
            follower.SetRotation(engine::Transform::LookRotation(look, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    return moved;
}

// Two moves: first to a random, tumbled point around the seat, then onto the seat with a slight
// yaw. Both goals are offsets from the root, so the hop keeps up with a walking character.
engine::Routine StackCollect::ComeToMe(engine::Ref<Collectable> collectable, int index) {
    Collectable* item = collectable.get();
    if (!item) co_return;
    const Pose start = PoseOf(item->transform());
    const float a = engine::Random::Range(-0.5f, 0.5f);
    const float b = engine::Random::Range(-0.5f, 1.0f);
    const float c = engine::Random::Range(-0.5f, 0.5f);
    const glm::vec3 hopOffset(a, b + stackStepOffset * static_cast<float>(index), c);
    const glm::quat tumble = RandomTumble();
    const int yaw = engine::Random::Range(-15, 15);
    const glm::quat finalRotation = engine::Transform::EulerToQuat(glm::vec3(0.0f, static_cast<float>(yaw), 0.0f));

    co_await Move(collectable, start, {transform(), hopOffset, tumble});
    if (!(item = collectable.get())) co_return;
    const Pose hopped = PoseOf(item->transform());
    co_await engine::Seconds(0.1f);

    const glm::vec3 seatOffset(0.0f, stackStepOffset * static_cast<float>(index), 0.0f);
    co_await Move(collectable, hopped, {transform(), seatOffset, finalRotation});
}

// Counts from the top down: three items are started as indices 2, 1, 0, about 0.033 s apart at the
// default frequency. The size is read afresh on each pass because the column may change during the
// wait, and the loop test keeps the subtraction from wrapping.
engine::Routine StackCollect::scaleCalling() {
    for (size_t i = 0; i < collectionTrs.size(); ++i) {
        if (Collectable* item = collectionTrs[collectionTrs.size() - 1 - i].get())
            StartRoutine(throughlyScaling(engine::Ref<engine::Transform>(item->transform())));
        co_await engine::Seconds(0.1f / scaleFrequency);
    }
}

engine::Routine StackCollect::throughlyScaling(engine::Ref<engine::Transform> item) {
    co_await engine::TimedCount(
        engine::ChangePace::PerSecond(scaleDamping), 0.0f, std::numbers::pi_v<float>,
        [&](float phase) {
            // Zero at phase 0 and pi, largest at pi / 2. With scaleRatio 1.3 the peak is 0.3,
            // added to each axis rather than multiplied: a scale of 1 reaches 1.3, a scale of 0.5
            // reaches 0.8.
            const float grow = (scaleRatio - 1.0f) * (1.0f - std::abs(std::cos(phase)));
            item->SetLocalScale(firstSize + glm::vec3(grow));
        },
        [&] { return static_cast<bool>(item); });
    if (engine::Transform* t = item.get()) t->SetLocalScale(firstSize);
}

engine::Routine StackCollect::ListPosReset() {
    co_await engine::Seconds(0.5f);
    // Slots are the indices at this moment, after the delivery's removals. If items 1 and 3 of
    // five were taken, the old 0, 2 and 4 now seat at slots 0, 1 and 2, heights 0, 0.45 and 0.9 by
    // default.
    for (size_t i = 0; i < collectionTrs.size(); ++i) {
        if (collectionTrs[i]) StartRoutine(CollectablePosReset(collectionTrs[i], static_cast<int>(i)));
        co_await engine::NextFrame();
    }
}

engine::Routine StackCollect::CollectablePosReset(engine::Ref<Collectable> collectable, int slot) {
    Collectable* item = collectable.get();
    if (!item) co_return;
    const glm::vec3 seatOffset(0.0f, stackStepOffset * static_cast<float>(slot), 0.0f);
    co_await Move(collectable, PoseOf(item->transform()), {transform(), seatOffset, std::nullopt});
}

// Gathers, removes, then launches. There is no wait between gathering and removal, so the column
// can't change in between and each picked ref is still live for Destroy. An amount of 0 or less
// picks nothing and goes straight to the closing steps.
engine::Routine StackCollect::DropSequantial(engine::Ref<engine::Transform> targetPosTR, int collectID,
                                             int collectAmount, engine::Ref<DeliveryReceiver> receiver) {
    co_await engine::NextFrame();

    std::vector<engine::Ref<Collectable>> picked;
    for (const auto& ref : collectionTrs) {
        if (static_cast<int>(picked.size()) >= collectAmount) break;
        if (Collectable* item = ref.get(); item && item->collectID == collectID) picked.push_back(ref);
    }
    for (const auto& ref : picked) {
        std::erase(collectionTrs, ref);
        // The delay starts for all picked items together, though they launch one per frame. Sixty
        // items at 60 frames per second need about 1 s of launching plus 0.6 s for the last
        // flight, well inside the 4 s.
        scene().Destroy(ref->gameObject(), 4.0f);
    }
    for (const auto& ref : picked) {
        StartRoutine(Drop(targetPosTR, ref, receiver));
        co_await engine::NextFrame();
    }

    // Tested even when nothing was picked. currentStackCount is not lowered by a delivery;
    // collectionTrs.size() is the live count.
    if (collectionTrs.empty()) SetCarrying(false);
    collectActive = true;
}

engine::Routine StackCollect::Drop(engine::Ref<engine::Transform> dropPosTR, engine::Ref<Collectable> collectable,
                                   engine::Ref<DeliveryReceiver> receiver) {
    Collectable* item = collectable.get();
    if (!item) co_return;
    // Counted before the first wait, so the stored total includes an item whose flight is later
    // cut short. An item with an empty name has no counter.
    if (!item->malzemeName.empty())
        StoredSettings::AddInt(item->malzemeName, 1);  // saturates at the 32-bit limit

    const Pose start = PoseOf(item->transform());
    const float a = engine::Random::Range(-0.5f, 0.5f);
    const float b = engine::Random::Range(1.0f, 2.0f);
    const float c = engine::Random::Range(-0.5f, 0.5f);
    const glm::vec3 liftOffset(a, b, c);
    const glm::quat tumble = RandomTumble();

    co_await Move(collectable, start, {transform(), liftOffset, tumble});
    if (!(item = collectable.get())) co_return;
    const Pose lifted = PoseOf(item->transform());
    co_await engine::Seconds(0.1f);

    // A site that went away mid-flight just leaves the item to be hidden; it did not land.
    bool landed = false;
    co_await Move(collectable, lifted, {dropPosTR, glm::vec3(0.0f), std::nullopt}, &landed);
    if (!(item = collectable.get())) co_return;
    // Hidden now and destroyed later by the delay set in DropSequantial, so itemLanded hands its
    // listeners an inactive item that still exists.
    item->gameObject().SetActive(false);
    if (DeliveryReceiver* site = receiver.get(); site && landed) site->itemLanded.Invoke(*item);
}

void StackCollect::SetCarrying(bool value) {
    carrying_ = value;
    if (carryingAnimation) carryingAnimation(value);
}

// Read on every follow pass with items in the column, so a change of speed level acts from the
// next pass without any notification.
float StackCollect::MoveSpeed() const {
    engine::RequireSet(*this, _characterUpgradeSettings, "_characterUpgradeSettings");
    return _characterUpgradeSettings->CurrentCharacterSpeed();
}
