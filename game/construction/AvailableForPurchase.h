#pragma once
// The sale progression: the sale areas in opening order and the current one, stored as
// "saleLevel". On its first frame it places every area up to the current one (all at its own
// position, identity rotation, no parent) and gives the current area's sites to the arrow. When
// every site of the current area has completed, it places the next area and previews each new
// site through the site's own camera, then hands control back. After the last area nothing
// further opens.
//
// It also trims the hole's drops: each time play moves up to the hole platform, RequirementsSets
// turns every kind that no open site still needs into empty slots of the current drop pattern.
//
// A stored "saleLevel" outside the list (a damaged or edited save) is read as the nearest area.
// Timings: the preview of an area with n sites takes 1 + 1.5 x n seconds.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
}
class BuyBuild;
class BuildingManager;
class CollectableArrangement;

class AvailableForPurchase : public engine::Component {
public:
    // Set in Awake, cleared when this one is destroyed.
    static inline AvailableForPurchase* Instance = nullptr;

    // The sale areas in opening order: each builds a root carrying a BuildingManager with its sites
    // as children, laid out relative to the root. Empty: nothing is placed.
    std::vector<engine::Prefab> saleBuilds;
    // The drop patterns (shared with the landings of swallowed objects); must outlive the scene.
    CollectableArrangement* _collectableArrangement = nullptr;
    // Every site that was for sale on its first frame (each adds itself); never shrinks.
    std::vector<engine::Ref<BuyBuild>> _buyBuild;
    // Still-needed totals per kind, worked out by RequirementsSets.
    int32_t _woodCountCurrent = 0, _plasticCountCurrent = 0, _ironCountCurrent = 0;
    engine::Ref<engine::GameObject> currentSaleBuilds;  // the placed copy of the current area

    // Copies the authored drop patterns over the working ones (every run starts from them).
    void SetCollectableList();
    // Gives the current area's sites to the arrow (IndicatorManager::ListSet).
    void ListSet();
    // Opens the next area: stores "saleLevel" + 1, places it, widens the character camera's view,
    // previews its sites and gives them to the arrow. Does nothing at the last area.
    void OpenAreaLevelUp();
    // Recomputes the still-needed totals from every listed site and, for each kind no longer
    // needed, turns its digits of the current level's working pattern into '3' (an empty slot).
    void RequirementsSets();
    // The area preview: control off, each site's camera in turn for 1.5 s, control back.
    engine::Routine AreaPreview(engine::Ref<BuildingManager> manager);

    // Called once every site of the last area has risen: the level's city is built. Filled by the
    // scene builder (it raises Win); may be empty.
    std::function<void()> onCityBuilt;
    // The current area is the last one of the list.
    bool AtLastArea() const { return SaleLevel() >= static_cast<int32_t>(saleBuilds.size()) - 1; }

    // "saleLevel" as stored, clamped into the list (one line on stderr when it was outside).
    int32_t SaleLevel() const;
    // `manager` belongs to the placed copy of the current area.
    bool IsCurrentArea(const BuildingManager& manager) const;

    void Awake() override;
    // Places the areas up to the current one.
    void Start() override;
    void OnDestroy() override;

private:
    engine::GameObject& PlaceArea(int32_t index);
    BuildingManager* CurrentManager() const;
};
