#include "game/scenes/StateSummary.h"

#include "game/carrying/Collectable.h"
#include "game/carrying/StackCollect.h"
#include "game/construction/AvailableForPurchase.h"
#include "game/construction/BuyBuild.h"
#include "game/hole/Environments.h"
#include "game/hole/HoleTimer.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/player/PlayerController.h"
#include "game/state/Globals.h"
#include "game/state/ProgressCounters.h"
#include "game/state/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace {

// How far the player has come. Sites bought, areas open and items delivered are read from the
// stored keys of the sites placed now (a site of an area not yet open has no progress to read);
// money earned is counted in this process (ProgressCounters), and so are the hole runs started
// and the objects swallowed; the platform in play is the one whose camera is live.
nlohmann::json Progress(engine::Scene* scene) {
    int sitesBought = 0;
    int64_t itemsDelivered = 0;
    if (scene) {
        for (const BuyBuild* site : scene->FindObjectsOfType<BuyBuild>(true)) {
            sitesBought += site->IsBought() ? 1 : 0;
            itemsDelivered += site->DeliveredCount();
        }
    }
    int areasOpen = 0;
    if (const AvailableForPurchase* sale = AvailableForPurchase::Instance; sale && !sale->saleBuilds.empty())
        areasOpen = sale->SaleLevel() + 1;
    return {
        {"sitesBought", sitesBought},
        {"areasOpen", areasOpen},
        {"itemsDelivered", itemsDelivered},
        {"moneyEarned", ProgressCounters::moneyEarned},
        // Every level bought so far, of the six upgrades (the levels the panels loaded and raised).
        {"upgradesBought", Globals::magnetRadiusLevel + Globals::characterSpeedLevel + Globals::stackCapacityLevel +
                               Globals::holeLevel + Globals::holeSpeedLevel + Globals::holeTimeLevel},
        {"holeRuns", HoleTimer::runsStarted},
        {"objectsSwallowed", Environments::swallowedCount},
        {"platform", PlatformSwitchManager::Instance
                         ? nlohmann::json(PlatformSwitchManager::Instance->holeInPlay() ? "hole" : "character")
                         : nlohmann::json(nullptr)},
    };
}

}  // namespace

nlohmann::json GameStateSummary(engine::Engine& engine) {
    nlohmann::json globals = {
        {"currentLevel", Globals::currentLevel},
        {"currentLevelIndex", Globals::currentLevelIndex},
        {"LevelCount", Globals::LevelCount},
        {"moneyAmount", Globals::moneyAmount},
        {"holeRadiusLevel", Globals::holeRadiusLevel},
        {"holeSpeedLevel", Globals::holeSpeedLevel},
        {"holeTimeLevel", Globals::holeTimeLevel},
        {"magnetRadiusLevel", Globals::magnetRadiusLevel},
        {"characterSpeedLevel", Globals::characterSpeedLevel},
        {"stackCapacityLevel", Globals::stackCapacityLevel},
        {"maxBuildLevel", Globals::maxBuildLevel},
        {"holeLevel", Globals::holeLevel},
        {"collectCounter", Globals::collectCounter},
        {"stackActive", Globals::stackActive},
    };
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [key, value] : StoredSettings::Store().All()) stored[key] = value;

    nlohmann::json scene = nullptr;
    if (engine::Scene* s = engine.activeScene()) {
        scene = {
            {"name", s->name()},
            {"objects", s->objectCount()},
            {"components", s->componentCount()},
            {"routines", s->routines().activeCount()},
            {"tweens", s->tweens().activeCount()},
        };
    }
    // Where the character is and what it carries: what a replay must reproduce beyond the keys.
    nlohmann::json player = nullptr;
    if (PlayerController* p = PlayerController::Instance) {
        glm::vec3 at = p->transform().position();
        size_t carried = 0;
        if (StackCollect* stack = p->_stackCollect.get())
            for (const auto& item : stack->collectionTrs) carried += item ? 1 : 0;
        player = {{"position", {at.x, at.y, at.z}}, {"carried", carried}, {"pressJoystick", p->pressJoystick}};
    }
    return {
        {"frame", engine.time().frameCount},
        {"player", player},
        {"progress", Progress(engine.activeScene())},
        {"time", engine.time().time},
        {"timeScale", engine.time().timeScale},
        {"fixedSteps", engine.fixedStepCount()},
        {"globals", globals},
        {"stored", stored},
        {"scene", scene},
        {"liveObjects", engine::Object::LiveCount()},
    };
}
