/*
 * Takes a site from its stored progress to a finished building. Start either clears a bought site
 * straight away or loads the counts through TextInit; after that the trigger methods allow one
 * delivery per visit through CollectionChecking. A delivery lowers and stores the counts in
 * SetAmount, while labels and outline catch up in their own routines. OpenBuyCheck then finds
 * nothing remaining and runs buildScaling, which ends in instantiateBuild, where the bought flag
 * is stored. Wood, plastic and iron share this code through Kind.
 */
#include "game/construction/BuyBuild.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/presentation/GameSounds.h"
#include "game/carrying/Collectable.h"
#include "game/carrying/DeliveryReceiver.h"
#include "game/carrying/SiteDelivery.h"
#include "game/carrying/StackCollect.h"
#include "game/construction/AvailableForPurchase.h"
#include "game/construction/Build.h"
#include "game/construction/BuildingManager.h"
#include "game/construction/OutlineFill.h"
#include "game/player/PlayerController.h"
#include "game/presentation/VibratoManager.h"
#include "game/state/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TimedChange.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/core/Warning.h"
#include "platform/core/Wiring.h"
#include "platform/physics/Collider.h"
#include "platform/render/Text3D.h"

namespace {
bool IsCharacter(const engine::Collider& other) { return other.gameObject().GetComponent<PlayerController>() != nullptr; }

// A piece that has shrunk away is destroyed this much later: the items of the finishing delivery
// may still be flying to its labels, and every carried item is gone 4 s after leaving the stack.
constexpr float kShrunkPieceLinger = 4.0f;
}  // namespace

// The result holds references to this site's own fields, so writing through it changes the
// members. Any value other than wood or plastic gives the iron fields, so an index from outside
// must be range-checked before the call.
BuyBuild::KindFields BuyBuild::Kind(int kind) {
    switch (kind) {
        case CollectKind::Wood:
            return {woodCountTotal, woodCountCurrent, woodCountText, woodCountTextArea, currentWood, woodSetActive};
        case CollectKind::Plastic:
            return {plasticCountTotal, plasticCountCurrent, plasticCountText, plasticCountTextArea, currentPlastic,
                    plasticSetActive};
        default:
            return {ironCountTotal, ironCountCurrent, ironCountText, ironCountTextArea, currentIron, ironSetActive};
    }
}

// --- lifecycle ---------------------------------------------------------------------------------

void BuyBuild::Awake() {
    engine::RequireSet(*this, buildingManager, "buildingManager");
    engine::RequireSet(*this, buildPosTR, "buildPosTR");
    engine::RequireSet(*this, outline, "outline");
    engine::RequireSet(*this, buildPrefab, "buildPrefab");
    engine::RequireSet(*this, !buyName.empty(), "buyName");
    // The name tables and authored_ are indexed by kind, so their order must match the CollectKind
    // values: wood, plastic, iron.
    for (int kind = 0; kind < CollectKind::Count; ++kind) {
        static constexpr const char* kKeys[] = {"currentWood", "currentPlastic", "currentIron"};
        static constexpr const char* kAreas[] = {"woodCountTextArea", "plasticCountTextArea", "ironCountTextArea"};
        static constexpr const char* kTexts[] = {"woodCountText", "plasticCountText", "ironCountText"};
        const KindFields k = Kind(kind);
        engine::RequireSet(*this, !k.key.empty(), kKeys[kind]);
        engine::RequireSet(*this, k.area, kAreas[kind]);
        engine::RequireSet(*this, k.text, kTexts[kind]);
        // Recorded here because TextInit, run later from Start, sets the total of a finished kind
        // to 0, and DeliveredCount still needs the full requirement.
        authored_[static_cast<size_t>(kind)] = k.total;
    }
    // Each item that reaches a counter gives it a little pop.
    receiver_ = gameObject().GetComponent<DeliveryReceiver>();
    if (!receiver_) receiver_ = &gameObject().AddComponent<DeliveryReceiver>();
    receiver_->itemLanded.Add(*this, [this](const Collectable& item) { PopCounter(item); });
}

void BuyBuild::Start() {
    if (IsBought()) {
        completed_ = true;
        if (engine::GameObject* area = buyArea.get()) area->SetActive(false);
        // buildScaling counts the site with its manager, but this path does not call
        // BuildCompleteCheck, so restoring a bought site does not itself open the next area.
        StartRoutine(buildScaling());
        DisableTrigger();
        return;
    }
    TextInit();
    if (AvailableForPurchase* sale = AvailableForPurchase::Instance) sale->_buyBuild.emplace_back(this);
}

// --- trigger rules -----------------------------------------------------------------------------

void BuyBuild::OnTriggerEnter(engine::Collider& other) {
    if (!IsCharacter(other)) return;
    // Clearing dropActive arms one delivery for this visit; OnTriggerStay uses it up.
    if (dropActive && !IsBought()) dropActive = false;
}

void BuyBuild::OnTriggerStay(engine::Collider& other) {
    if (!IsCharacter(other)) return;
    PlayerController* player = other.gameObject().GetComponent<PlayerController>();
    // While the joystick is pressed the visit stays armed, and a later physics step inside the pad
    // tries again.
    if (player->pressJoystick || dropActive || IsBought()) return;
    if (StackCollect* stack = player->_stackCollect.get()) CollectionChecking(*stack);
    // Disarms the visit whatever was taken, so standing still does not deliver a second time; the
    // character has to leave and enter again.
    dropActive = true;
}

void BuyBuild::OnTriggerExit(engine::Collider& other) {
    if (IsCharacter(other)) dropActive = true;
}

// --- loading and delivery ----------------------------------------------------------------------

void BuyBuild::TextInit() {
    for (int kind = 0; kind < CollectKind::Count; ++kind) {
        KindFields k = Kind(kind);
        // With a requirement of 20, a stored 0 leaves 20 to pay, a stored 7 leaves 7, and a stored
        // 25 is clamped to 20 with a warning. A stored -1 zeroes the total as well as the
        // remaining count.
        const int32_t stored = StoredSettings::GetInt(k.key);
        if (stored == -1) {
            k.total = 0;
            k.current = 0;
        } else {
            k.current = stored != 0 ? stored : k.total;
            // A count outside 0..requirement (an edited save, a requirement lowered since) would
            // ask for more than the site costs, or never let it complete: clamp it.
            if (k.current < 0 || k.current > k.total) {
                const int32_t clamped = std::clamp(k.current, int32_t{0}, k.total);
                engine::Warn("stored " + k.key + " is " + std::to_string(stored) + ", outside 0.." +
                             std::to_string(k.total) + "; using " + std::to_string(clamped));
                k.current = clamped;
            }
        }
    }
    for (int kind = 0; kind < CollectKind::Count; ++kind) {
        ShowCount(kind, Kind(kind).current);
        // This also hides the label of a kind the site does not ask for, whose requirement is 0.
        if (Kind(kind).current <= 0) HideArea(kind);
    }
    // Set directly, so the outline starts at the restored share and the smoothing started next has
    // no distance to cover.
    outline->fillAmount = DeliveredShare();
    OutlineSet();
}

void BuyBuild::OutlineSet() {
    // The check also runs after loading. A site whose counts were all stored as finished, but
    // whose bought flag was not yet written, therefore completes about 1 s after its first frame.
    StartRoutine(OpenBuyCheck());
    StartRoutine(OutlineSmooth());
}

void BuyBuild::CollectionChecking(StackCollect& _stackCollect) {
    const KindTargets counters{woodCountTextArea->transform(), plasticCountTextArea->transform(),
                               ironCountTextArea->transform()};
    const KindCounts takes = DeliverToSite(_stackCollect, counters,
                                           {woodCountCurrent, plasticCountCurrent, ironCountCurrent}, receiver_.get());
    // The amounts are negated because SetAmount adds. A kind of which nothing was taken still gets
    // a roll, which stores its unchanged count.
    for (int kind = 0; kind < CollectKind::Count; ++kind) StartRoutine(SetAmount(kind, -takes[static_cast<size_t>(kind)]));
    OutlineSet();
}

void BuyBuild::PopCounter(const Collectable& item) {
    // Items that land after completion are ignored, as the counters are shrinking away by then.
    // The range check must come before Kind, which would treat an unknown id as iron.
    if (completed_ || item.collectID < 0 || item.collectID >= CollectKind::Count) return;
    GameSounds::Play(GameSound::Deliver);
    engine::GameObject& area = *Kind(item.collectID).area;
    // The tween holds a Ref and looks the counter up at every update, so a counter destroyed in
    // the meantime is skipped.
    engine::Ref<engine::Transform> counter = area.transform();
    engine::TweenSettings pop(&area, 1.3f, 1.0f, 0.25f);
    pop.SetEase(engine::Ease::OutBack).OnUpdate([counter](float s) {
        if (engine::Transform* t = counter.get()) t->SetLocalScale(glm::vec3(s));
    });
    scene().tweens().Play(std::move(pop));
}

engine::Routine BuyBuild::SetWoodAmount(int amount) { return SetAmount(CollectKind::Wood, amount); }
engine::Routine BuyBuild::SetPlasticAmount(int amount) { return SetAmount(CollectKind::Plastic, amount); }
engine::Routine BuyBuild::SetIronAmount(int amount) { return SetAmount(CollectKind::Iron, amount); }

// The count changes and is stored before the first wait, so the completion check and the outline
// see the new value while the label is still rolling.
engine::Routine BuyBuild::SetAmount(int kind, int amount) {
    KindFields k = Kind(kind);
    const int32_t old = k.current;
    k.current += amount;
    StoredSettings::SetInt(k.key, k.current == 0 ? -1 : k.current);
    // An older roll of this kind that is counting stops while this one takes the ticket.
    co_await k.setActive.Take();
    co_await engine::TimedChange(
        engine::ChangePace::Over(std::numbers::pi_v<float> / 2.0f),
        [&](float f) {
            // Going from 12 to 7, the halfway value is 12 - 5 x 0.5 = 9.5, shown as 9. k.current
            // refers to the member, so a newer delivery changes the end value as well.
            const float shown = static_cast<float>(old) + static_cast<float>(k.current - old) * f;
            ShowCount(kind, static_cast<int32_t>(std::trunc(shown)));
        },
        [&] { return k.setActive.Held(); });
    // Only the finished roll hides the area, so the final 0 is seen.
    ShowCount(kind, k.current);
    if (k.current <= 0) HideArea(kind);
}

engine::Routine BuyBuild::OutlineSmooth() {
    co_await outlineSetActive.Take();
    const float from = outline->fillAmount;
    // DeliveredShare is read again at every step, so the move heads for the latest share: from 0.2
    // towards 0.6 it stands at 0.4 halfway.
    co_await engine::TimedChange(
        engine::ChangePace::Over(1.0f), [&](float f) { outline->fillAmount = from + f * (DeliveredShare() - from); },
        [&] { return outlineSetActive.Held(); });
}

// --- completion --------------------------------------------------------------------------------

engine::Routine BuyBuild::OpenBuyCheck() {
    co_await engine::Seconds(1.0f);
    if (RemainingSum() != 0) co_return;
    // Leaving and entering again within a second of the finishing delivery leaves two checks
    // pending: the first completes the site, the second finds it done.
    if (completed_) co_return;
    completed_ = true;
    if (VibratoManager::Instance) VibratoManager::Instance->HeavyVibration();
    GameSounds::Play(GameSound::SiteComplete);
    outlineSetActive.Stop();  // a smoothing still running would fill it again
    outline->fillAmount = 0.0f;
    StartRoutine(buildScaling());
    // The bought flag is stored only in instantiateBuild, so IsBought is still false while the
    // pieces shrink; switching the trigger off closes the pad from now on.
    DisableTrigger();
    // This must come after the BuildOpen call at the top of buildScaling, or the area's last site
    // would find the count one short and the next area would not open.
    buildingManager->BuildCompleteCheck();
}

engine::Routine BuyBuild::buildScaling() {
    isbuy = false;
    buildingManager->BuildOpen();
    // A copy of the child list, because the loop waits between pieces and the children may change
    // meanwhile; a piece destroyed by then is skipped through its Ref.
    std::vector<engine::Ref<engine::Transform>> pieces(transform().children().begin(), transform().children().end());
    for (const auto& piece : pieces) {
        StartRoutine(throughlyScaling(piece));
        // The wait also follows the last piece, so with ten pieces the building is created about
        // 0.5 s after the first began to shrink.
        co_await engine::Seconds(0.05f);
    }
    instantiateBuild();
}

engine::Routine BuyBuild::throughlyScaling(engine::Ref<engine::Transform> bld) {
    // The negative pace counts down from 1 to 0. A long frame could step below zero, which would
    // turn the piece inside out, so the scale is held at 0.
    co_await engine::TimedCount(
        engine::ChangePace::PerSecond(-15.0f), 1.0f, 0.0f,
        [&](float s) { bld->SetLocalScale(glm::vec3(std::max(s, 0.0f))); }, [&] { return static_cast<bool>(bld); });
    engine::Transform* piece = bld.get();
    if (!piece) co_return;
    piece->SetLocalScale(glm::vec3(0.0f));
    // What showed the site is no longer needed; the building stands at the build position.
    if (piece != buildPosTR.get()) scene().Destroy(piece->gameObject(), kShrunkPieceLinger);
}

void BuyBuild::instantiateBuild() {
    if (AvailableForPurchase* sale = AvailableForPurchase::Instance) sale->ListSet();
    // The parent is the site's own parent, so the new building can find the area's manager by
    // walking up the hierarchy, and it is not among the site's shrinking pieces.
    engine::GameObject& building =
        scene().Instantiate(buildPrefab, transform().position(), transform().rotation(), transform().parent());
    Build* build = building.GetComponent<Build>();
    if (!build) engine::ReportWiring(*this, "the building template '" + buildPrefab.name() + "' has no Build");
    // Has to be set before the building's first frame, when Build::Start reads it to place the
    // model.
    build->buildPositionTR = buildPosTR;
    StoredSettings::SetInt(buyName, 1);
}

// --- reading the state -------------------------------------------------------------------------

float BuyBuild::DeliveredShare() const {
    const int32_t total = woodCountTotal + plasticCountTotal + ironCountTotal;
    // Avoids a division by zero when nothing is required. Otherwise, with 20 required and 5
    // remaining, the share is 1 - 5/20 = 0.75.
    if (total <= 0) return 1.0f;
    return 1.0f - static_cast<float>(RemainingSum()) / static_cast<float>(total);
}

int32_t BuyBuild::RemainingSum() const { return woodCountCurrent + plasticCountCurrent + ironCountCurrent; }

bool BuyBuild::IsBought() const { return StoredSettings::GetInt(buyName) == 1; }

// Works from the store and authored_ instead of the live counts, so the result does not depend on
// whether TextInit has run. For a requirement of 10, a stored -1 adds 10, a stored 4 adds 6, and a
// stored 0 or anything above 10 adds nothing.
int32_t BuyBuild::DeliveredCount() const {
    if (IsBought()) return authored_[0] + authored_[1] + authored_[2];
    int32_t delivered = 0;
    for (int kind = 0; kind < CollectKind::Count; ++kind) {
        const int32_t total = authored_[static_cast<size_t>(kind)];
        const int32_t stored = StoredSettings::GetInt(Kind(kind).key);
        if (stored == -1) delivered += total;
        else if (stored > 0) delivered += std::max(0, total - std::min(stored, total));
    }
    return delivered;
}

void BuyBuild::ShowCount(int kind, int32_t value) {
    KindFields k = Kind(kind);
    if (engine::Text3D* text = k.text.get()) text->text = std::to_string(value);
}

void BuyBuild::HideArea(int kind) {
    if (engine::GameObject* area = Kind(kind).area.get()) area->SetActive(false);
}

void BuyBuild::DisableTrigger() {
    if (engine::Collider* trigger = gameObject().GetComponent<engine::Collider>()) trigger->SetEnabled(false);
}
