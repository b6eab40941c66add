/*
 * Switches on the objects the save still allows, hands out their numbers, drop pattern and fall
 * limit, and keeps enough of them on the platform. Start does the first showing and the unlocked
 * looks; AddCheck later counts what is left and brings in the reserve first, then, if the level
 * asks for it, the swallowed objects. Stored values are found by tier and list index, so
 * reordering a list ties saved values to other objects.
 */
#include "game/hole/EnvironmentList.h"

#include <algorithm>

#include "game/hole/Environments.h"
#include "game/hole/HoleController.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using List = std::vector<engine::Ref<Environments>>;

int StoredValue(int tier, size_t index) { return StoredSettings::GetInt(StoredKeys::EnvironmentKey(tier, static_cast<int>(index))); }

// Hands the pattern and the number to entries [from, to) of a list and shows those whose key allows it.
int ShowAvailable(const List& list, int tier, size_t from, size_t to, const CollectableArrangement* arrangement) {
    int shown = 0;
    for (size_t i = from; i < std::min(to, list.size()); ++i) {
        Environments* e = list[i].get();
        if (!e) continue;
        e->_collectableArrangement = arrangement;
        // The object builds its own stored key from this number and its collectLevel, so
        // collectLevel has to match the tier of its list.
        e->EnvironmentNo = static_cast<int>(i);
        // Objects are only switched on here; one whose value forbids it keeps the state it had and
        // is not counted.
        if (EnvironmentAvailable(tier, StoredValue(tier, i))) {
            e->gameObject().SetActive(true);
            ++shown;
        }
    }
    return shown;
}

// The bottom of the lowest collider tagged "Ground": what falls below it beside every ground can
// never land.
float LowestGroundBottom(engine::Scene& scene) {
    engine::PhysicsWorld::Of(scene).SyncTransforms();  // built before the first step
    float lowest = Environments::kLostHeight;
    bool found = false;
    for (engine::GameObject* ground : scene.FindGameObjectsWithTag("Ground"))
        for (engine::Collider* c : ground->GetComponents<engine::Collider>()) {
            glm::vec3 lo, hi;
            if (c->isTrigger() || !c->GetWorldBounds(lo, hi)) continue;
            // The first solid ground replaces the default even when it lies higher, so kLostHeight
            // remains only when no such collider is found.
            lowest = found ? std::min(lowest, lo.y) : lo.y;
            found = true;
        }
    return lowest;
}

void SetLostHeight(const List& list, float height) {
    for (const auto& ref : list)
        if (Environments* e = ref.get()) e->lostHeight = height;
}

int CountActive(const List& list, size_t to) {
    int count = 0;
    for (size_t i = 0; i < std::min(to, list.size()); ++i)
        if (Environments* e = list[i].get(); e && e->gameObject().activeSelf()) ++count;
    return count;
}

void Unlock(const List& list, int tier) {
    for (size_t i = 0; i < list.size(); ++i)
        if (Environments* e = list[i].get(); e && EnvironmentAvailable(tier, StoredValue(tier, i))) e->UnlockMaterial();
}

}  // namespace

// A stored 1 hides an object of tier 0 or 1 but not of tier 2; a stored 2 does the opposite.
bool EnvironmentAvailable(int tier, int storedValue) { return tier == 2 ? storedValue <= 1 : storedValue != 1; }

void EnvironmentList::Awake() { Instance = this; }

void EnvironmentList::OnDestroy() {
    // Another instance may have registered since, and its entry must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void EnvironmentList::Start() {
    const float lost = LowestGroundBottom(scene());
    // Covers the reserve too, since adding it later does not set the height.
    for (const List* list : {&L1environments, &L2environments, &L3environments}) SetLostHeight(*list, lost);
    int count = ShowAvailable(L1environments, 0, 0, L1environments.size(), _collectableArrangement);
    count += ShowAvailable(L2environments, 1, 0, L2environments.size(), _collectableArrangement);
    count += ShowAvailable(L3environments, 2, 0, kMainTier2, _collectableArrangement);
    if (count < kRefillBelow) AddNewObjects();
    EnvironmentsUnlockCheckStartGame();
}

void EnvironmentList::AddNewObjects() {
    // AddCheck can ask for the reserve on every call, even twice in one, so repeats must do
    // nothing.
    if (newObjectActive) return;
    newObjectActive = true;
    ShowAvailable(L3environments, 2, kMainTier2, L3environments.size(), _collectableArrangement);
}

int EnvironmentList::ActiveCount() const {
    return CountActive(L1environments, L1environments.size()) + CountActive(L2environments, L2environments.size()) +
           CountActive(L3environments, kMainTier2);
}

void EnvironmentList::AddCheck() {
    if (ActiveCount() < kRefillBelow) AddNewObjects();
    // With refillBelow 10 and 8 takeable, a reserve that brings 5 more gives 13 and no refill; one
    // that brings 1 gives 9 and the refill runs. Once the reserve is out, the second count has
    // nothing new to find.
    if (refillBelow <= 0 || TakeableCount() >= refillBelow) return;
    AddNewObjects();
    if (TakeableCount() < refillBelow) Refill();
}

int EnvironmentList::TakeableCount() const {
    // The hole's x scale serves as its size; without a hole, reach is judged at size 1.
    const float size = HoleController::Instance ? HoleController::Instance->transform().localScale().x : 1.0f;
    int count = 0;
    for (const List* list : {&L1environments, &L2environments, &L3environments})
        for (const auto& ref : *list)
            if (const Environments* e = ref.get(); e && e->gameObject().activeInHierarchy() &&
                                                   e->collectLevel <= Globals::holeRadiusLevel &&
                                                   HoleController::WithinReach(e->transform().position(), size))
                ++count;
    return count;
}

// The two passes must stay separate: the second skips inactive objects, so all have to be standing
// again before supports are checked, or a block later in the lists would be missed.
void EnvironmentList::Refill() {
    ++refills;
    for (const List* list : {&L1environments, &L2environments, &L3environments})
        for (const auto& ref : *list)
            if (Environments* e = ref.get(); e && !e->gameObject().activeSelf()) e->Respawn();
    // What stands again on a spot whose support lies elsewhere now would hang in the air.
    for (const List* list : {&L1environments, &L2environments, &L3environments})
        for (const auto& ref : *list)
            if (Environments* e = ref.get()) e->LetGoOfAboveIfMoved();
    EnvironmentsUnlockCheck();
}

// Can be repeated freely, as it only assigns the unlocked materials again and never takes a look
// back.
void EnvironmentList::EnvironmentsUnlockCheck() {
    const int r = Globals::holeRadiusLevel;
    L1_EnvMaterialChange();
    if (r >= 1) L2_EnvMaterialChange();
    if (r >= 2) L3_EnvMaterialChange();
}

void EnvironmentList::EnvironmentsUnlockCheckStartGame() { EnvironmentsUnlockCheck(); }

// List names run one ahead of the tiers: L1 is tier 0, and the tier number picks both the stored
// key and the availability rule.
void EnvironmentList::L1_EnvMaterialChange() { Unlock(L1environments, 0); }
void EnvironmentList::L2_EnvMaterialChange() { Unlock(L2environments, 1); }
void EnvironmentList::L3_EnvMaterialChange() { Unlock(L3environments, 2); }
