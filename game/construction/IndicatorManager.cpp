/*
 * Aims one arrow at the nearest listed site, or at the control centre once ShowControlCenter has
 * taken over. Update chooses and shows the site target each frame; the control-centre routine
 * empties the site list and then drives the same arrow itself.
 */
#include "game/construction/IndicatorManager.h"

#include "game/construction/BuyBuild.h"
#include "game/state/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"

void IndicatorManager::Awake() {
    engine::RequireSet(*this, Indicator, "Indicator");
    // Kept because ShowControlCenterDelay lowers the distance for a while and restores it from
    // here.
    indicatorDistanceTemp = indicatorDistance;
    Instance = this;
}

void IndicatorManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Takes the sites with isbuy set at the time of the call; a later change of the flag needs another
// call.
void IndicatorManager::ListSet(const std::vector<engine::Ref<BuyBuild>>& buildList) {
    _buyBuildsTR.clear();
    for (const auto& ref : buildList)
        if (BuyBuild* site = ref.get(); site && site->isbuy) _buyBuildsTR.emplace_back(site->transform());
}

void IndicatorManager::ShowIndicator(glm::vec3 targetPos) {
    engine::Transform& arrow = Indicator->transform();
    const glm::vec3 to = targetPos - arrow.position();
    // With the target at the arrow's own position there is no direction to look in, so the last
    // rotation stays.
    if (glm::dot(to, to) < 1e-10f) return;
    arrow.SetRotation(engine::Transform::LookRotation(to, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void IndicatorManager::IndicatorOpenCloese(bool active) {
    engine::GameObject& arrow = *Indicator;
    if (arrow.activeSelf() != active) arrow.SetActive(active);
}

void IndicatorManager::Update() {
    target.reset();
    float nearest = 0.0f;
    const glm::vec3 from = Indicator->transform().position();
    for (const auto& ref : _buyBuildsTR) {
        engine::Transform* site = ref.get();
        if (!site) continue;
        const float d = glm::distance(site->position(), from);
        // The first live site is taken whatever its distance, so the starting 0 in nearest does no
        // harm.
        if (!target || d < nearest) {
            target = site;
            nearest = d;
        }
    }
    // Only the nearest site counts: with sites at 3.2 and 5 and a limit of 3.5 the arrow is
    // hidden.
    if (engine::Transform* t = target.get(); t && nearest > indicatorDistance) {
        ShowIndicator(t->position());
        IndicatorOpenCloese(true);
    } else {
        IndicatorOpenCloese(false);
    }
}

void IndicatorManager::ShowControlCenter() { StartRoutine(ShowControlCenterDelay()); }

engine::Routine IndicatorManager::ShowControlCenterDelay() {
    // While the sale level is still 0, site arrows stay visible until the character is within 1
    // unit.
    indicatorDistance = 1.0f;
    while (StoredSettings::GetInt(StoredKeys::SaleLevel()) <= 0) co_await engine::NextFrame();
    indicatorDistance = indicatorDistanceTemp;
    // Without sites Update hides the arrow each frame, so the loop below must run after Update for
    // the arrow to be seen.
    _buyBuildsTR.clear();
    if (engine::GameObject* g = ind1.get()) g->SetActive(false);
    if (engine::GameObject* g = ind2.get()) g->SetActive(true);
    for (;;) {
        if (!ControlCenterIndActive) {
            if (engine::GameObject* g = ind1.get()) g->SetActive(true);
            if (engine::GameObject* g = ind2.get()) g->SetActive(false);
            co_return;
        }
        engine::Transform* centre = controlCenterTR.get();
        if (centre && glm::distance(Indicator->transform().position(), centre->position()) > 3.0f) {
            IndicatorOpenCloese(true);
            ShowIndicator(centre->position());
        } else {
            IndicatorOpenCloese(false);
        }
        co_await engine::NextFrame();
    }
}
