/*
 * Keeps the placed sale areas in step with the stored saleLevel. Start places the areas up to that
 * level and OpenAreaLevelUp adds the next; the newest becomes currentSaleBuilds, through which
 * CurrentManager finds the sites for the arrow and the preview. RequirementsSets instead walks
 * _buyBuild, which is not limited to the current area, and edits the working patterns that
 * SetCollectableList filled during Awake.
 */
#include "game/construction/AvailableForPurchase.h"

#include <algorithm>

#include "game/carrying/Collectable.h"
#include "game/carrying/CollectableArrangement.h"
#include "game/construction/BuildingManager.h"
#include "game/construction/BuyBuild.h"
#include "game/construction/CameraManager.h"
#include "game/construction/IndicatorManager.h"
#include "game/player/PlayerController.h"
#include "game/state/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/Warning.h"
#include "platform/core/Wiring.h"
#include "platform/render/VirtualCamera.h"

void AvailableForPurchase::Awake() {
    Instance = this;
    SetCollectableList();
}

void AvailableForPurchase::OnDestroy() {
    // If another instance has taken over in its own Awake, destroying this one must not clear that
    // newer pointer.
    if (Instance == this) Instance = nullptr;
}

// Undoes the '3' marks RequirementsSets left in the working patterns. The working list is only
// ever lengthened, so entries beyond the authored ones stay as they are.
void AvailableForPurchase::SetCollectableList() {
    CollectableArrangement* patterns = _collectableArrangement;
    if (!patterns) return;
    const auto& authored = patterns->_Collectables2();
    if (patterns->Collectables.size() < authored.size()) patterns->Collectables.resize(authored.size());
    for (size_t i = 0; i < authored.size(); ++i) patterns->Collectables[i] = authored[i];
}

int32_t AvailableForPurchase::SaleLevel() const {
    const int32_t stored = StoredSettings::GetInt(StoredKeys::SaleLevel());
    const int32_t last = static_cast<int32_t>(saleBuilds.size()) - 1;
    // With five areas a stored 9 becomes 4 and a stored -2 becomes 0. The inner max covers an
    // empty list, where last is -1 and std::clamp would get an upper bound below its lower one.
    // The stored value itself is left alone.
    const int32_t level = std::clamp(stored, int32_t{0}, std::max(last, int32_t{0}));
    if (level != stored) {
        // Said once per value, not on every read.
        static engine::WarnOncePerValue outside;
        outside(stored, "stored saleLevel " + std::to_string(stored) + " is outside the " +
                            std::to_string(saleBuilds.size()) + " sale areas; using area " + std::to_string(level));
    }
    return level;
}

void AvailableForPurchase::Start() {
    if (saleBuilds.empty()) return;  // a platform without construction (the data loader refuses it)
    const int32_t current = SaleLevel();
    for (int32_t i = 0; i <= current; ++i) {
        engine::GameObject& area = PlaceArea(i);
        if (i == current) currentSaleBuilds = &area;
    }
    ListSet();
}

// index is not checked here: Start passes values up to the clamped level, and OpenAreaLevelUp
// returns before it could go past the last area.
engine::GameObject& AvailableForPurchase::PlaceArea(int32_t index) {
    return scene().Instantiate(saleBuilds[static_cast<size_t>(index)], transform().position(), glm::quat(1, 0, 0, 0));
}

BuildingManager* AvailableForPurchase::CurrentManager() const {
    engine::GameObject* area = currentSaleBuilds.get();
    return area ? area->GetComponentInChildren<BuildingManager>(true) : nullptr;
}

bool AvailableForPurchase::IsCurrentArea(const BuildingManager& manager) const {
    engine::GameObject* area = currentSaleBuilds.get();
    return area && manager.transform().IsChildOf(area->transform());
}

void AvailableForPurchase::ListSet() {
    BuildingManager* manager = CurrentManager();
    if (!manager || !IndicatorManager::Instance) return;
    IndicatorManager::Instance->ListSet(manager->_buyBuilds);
}

void AvailableForPurchase::OpenAreaLevelUp() {
    const int32_t level = SaleLevel();
    if (level >= static_cast<int32_t>(saleBuilds.size()) - 1) return;
    // SaleLevel() reads the store, so from here on it returns the new level, also for code that
    // runs while the area is being placed.
    StoredSettings::SetInt(StoredKeys::SaleLevel(), level + 1);
    engine::GameObject& area = PlaceArea(level + 1);
    currentSaleBuilds = &area;
    if (CameraManager::Instance) CameraManager::Instance->PlayerCameraFovSet();
    BuildingManager* manager = CurrentManager();
    if (!manager) engine::ReportWiring(*this, "sale area " + std::to_string(level + 1) + " has no BuildingManager");
    StartRoutine(AreaPreview(manager));
    ListSet();
}

engine::Routine AvailableForPurchase::AreaPreview(engine::Ref<BuildingManager> manager) {
    if (PlayerController::Instance) PlayerController::Instance->PlayerControlDeActive();
    co_await engine::Seconds(1.0f);
    if (!manager) co_return;
    for (size_t i = 0; i < manager->_buyBuilds.size(); ++i) {
        // Priorities rise with the index, 2, 3, 4 for three sites, so each camera outranks the one
        // before without lowering it first. A site without a camera still takes its 1.5 s. The
        // loop after this sets them all to 0.
        if (BuyBuild* site = manager->_buyBuilds[i].get())
            if (engine::VirtualCamera* camera = site->buyCamera.get()) camera->SetPriority(static_cast<int>(i) + 2);
        co_await engine::Seconds(1.5f);
        if (!manager) co_return;
    }
    for (const auto& ref : manager->_buyBuilds)
        if (BuyBuild* site = ref.get())
            if (engine::VirtualCamera* camera = site->buyCamera.get()) camera->SetPriority(0);
    if (PlayerController::Instance) PlayerController::Instance->GameStart();
}

void AvailableForPurchase::RequirementsSets() {
    _woodCountCurrent = _plasticCountCurrent = _ironCountCurrent = 0;
    for (const auto& ref : _buyBuild) {
        const BuyBuild* site = ref.get();
        if (!site) continue;
        // Only positive counts are added, so a site at -1 can't hide another's need: 3 and -1 give
        // 3, not 2.
        if (site->woodCountCurrent > 0) _woodCountCurrent += site->woodCountCurrent;
        if (site->plasticCountCurrent > 0) _plasticCountCurrent += site->plasticCountCurrent;
        if (site->ironCountCurrent > 0) _ironCountCurrent += site->ironCountCurrent;
    }
    CollectableArrangement* patterns = _collectableArrangement;
    if (!patterns || patterns->Collectables.empty()) return;
    // With fewer patterns than areas, the later areas share the last pattern.
    const size_t level = static_cast<size_t>(std::min<int32_t>(SaleLevel(), static_cast<int32_t>(patterns->Collectables.size()) - 1));
    const int32_t needed[CollectKind::Count] = {_woodCountCurrent, _plasticCountCurrent, _ironCountCurrent};
    for (int kind = 0; kind < CollectKind::Count; ++kind) {
        if (needed[kind] > 0) continue;
        std::string& pattern = patterns->Collectables[level];
        // If only plastic (kind 1) is no longer needed, "0121" becomes "0323". A '3' matches no
        // kind, so repeating this is harmless, but a digit once replaced returns only through
        // SetCollectableList.
        for (char& slot : pattern)
            if (slot - '0' == kind) slot = '3';
    }
}
