#pragma once
// A building site: a marked spot on the character platform where the character pays resource
// items for a building.
//
// The character walks onto the site's pad (this object's trigger) and lifts the finger: the site
// takes from the carried stack as many items of each kind as it still needs, its three labels
// count down and the outline fills with the delivered share. When nothing remains, the site
// completes once: it shrinks its pieces (its direct children) away one after another and creates
// its building (Build) in their place; 4 s after a piece has shrunk it is destroyed, all but the
// build position (the site object itself stays: the progression and the save read it). The
// remaining counts and the bought flag live in the store under the four keys the site names, so
// a half-paid or bought site looks the same after a restart: a remaining count of 0 is stored as
// -1 ("nothing of this kind remains"), because a stored 0 means "nothing delivered yet".
//
// Timings: one delivery per visit, at the first physics step inside with the finger lifted; a
// label roll starts two frames after the delivery and lasts pi/2 s; each item that lands (about
// 0.6 s after it left the stack) pops its counter for 0.25 s; the outline moves for 1 s
// from two frames after the delivery; the completion check runs 1 s after each delivery; the
// pieces start shrinking 0.05 s apart, each gone in about 1/15 s and destroyed 4 s later; the
// building is created after the last piece has started.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/LatestWins.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
class Text3D;
class Transform;
class VirtualCamera;
}  // namespace engine
class BuildingManager;
class Collectable;
class DeliveryReceiver;
class OutlineFill;
class StackCollect;

class BuyBuild : public engine::Component {
public:
    // --- set by the builder --------------------------------------------------------------------
    // The pieces below (all but buildPosTR) read null once the finished site has let them go.
    engine::Ref<engine::VirtualCamera> buyCamera;      // frames the site during an area preview
    engine::Ref<BuildingManager> buildingManager;      // required: the area this site belongs to
    engine::Ref<engine::GameObject> buyArea;           // the ground marking; hidden when found bought
    // Requirement per kind. TextInit sets a kind's total to 0 when its stored count is -1.
    int32_t woodCountTotal = 0, plasticCountTotal = 0, ironCountTotal = 0;
    // Remaining count per kind (the sale progression sums them).
    int32_t woodCountCurrent = 0, plasticCountCurrent = 0, ironCountCurrent = 0;
    engine::Ref<engine::Text3D> woodCountText, plasticCountText, ironCountText;
    // Hold the labels; hidden when their kind needs nothing more; delivered items fly to them.
    engine::Ref<engine::GameObject> woodCountTextArea, plasticCountTextArea, ironCountTextArea;
    engine::Ref<engine::Transform> buildPosTR;  // required: where the building's model stands
    engine::Ref<OutlineFill> outline;           // required: its fill shows the delivered share
    engine::Prefab buildPrefab;                 // required: the building (carries a Build)
    bool isbuy = true;       // for sale; cleared when the building starts (the arrow skips it then)
    bool dropActive = true;  // no delivery armed
    // Stored keys: the bought flag and the three remaining counts. Required, unique per site.
    std::string buyName, currentWood, currentPlastic, currentIron;
    // The latest outline move and the latest roll of each kind win over older ones.
    engine::LatestWins outlineSetActive, woodSetActive, plasticSetActive, ironSetActive;

    // Loads the remaining counts from the store, sets the labels and the outline, then OutlineSet.
    void TextInit();
    // Starts the completion check and the outline smoothing.
    void OutlineSet();
    // One delivery from `_stackCollect`: takes the smaller of carried and still needed per kind,
    // flies those items to the kinds' label areas and rolls the labels.
    void CollectionChecking(StackCollect& _stackCollect);
    // Label rolls: add `amount` (zero or negative) to the kind's remaining count at once, store
    // it, and roll the label to it. Start them with StartRoutine on this site.
    engine::Routine SetWoodAmount(int amount);
    engine::Routine SetPlasticAmount(int amount);
    engine::Routine SetIronAmount(int amount);
    // Completion check: 1 s later, completes the site if nothing remains and it has not already.
    engine::Routine OpenBuyCheck();
    // Clears the site piece by piece, then instantiateBuild.
    engine::Routine buildScaling();
    // Shrinks one piece of the site to nothing, then destroys it 4 s later (not the build position).
    engine::Routine throughlyScaling(engine::Ref<engine::Transform> bld);
    // Creates the building next to the site (as a child of the site's parent), stores the flag.
    void instantiateBuild();

    // 1 - remaining / total over the three kinds; 1 while every total is 0.
    float DeliveredShare() const;
    int32_t RemainingSum() const;
    // The stored bought flag is 1.
    bool IsBought() const;
    // Items delivered to this site so far, from the stored counts and the authored totals.
    int32_t DeliveredCount() const;
    // The requirement as the builder set it, before TextInit zeroes finished kinds.
    const std::array<int32_t, 3>& authoredTotals() const { return authored_; }

    // Checks the wiring, records the authored totals and listens for its items landing.
    void Awake() override;
    // First frame: a bought site clears itself and raises its building again; a site for sale
    // loads its progress and joins the sale progression's list.
    void Start() override;
    // The trigger rules: only the character (an object carrying a PlayerController) counts.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    struct KindFields {
        int32_t& total;
        int32_t& current;
        engine::Ref<engine::Text3D>& text;
        engine::Ref<engine::GameObject>& area;
        const std::string& key;
        engine::LatestWins& setActive;
    };
    KindFields Kind(int kind);
    const KindFields Kind(int kind) const { return const_cast<BuyBuild*>(this)->Kind(kind); }
    engine::Routine SetAmount(int kind, int amount);
    engine::Routine OutlineSmooth();
    void ShowCount(int kind, int32_t value);  // the label only; the area stays as it is
    void HideArea(int kind);
    void DisableTrigger();
    void PopCounter(const Collectable& item);

    engine::Ref<DeliveryReceiver> receiver_;  // hears this site's delivered items land
    std::array<int32_t, 3> authored_{};
    bool completed_ = false;  // the completion ran: a second pending check does nothing
};
