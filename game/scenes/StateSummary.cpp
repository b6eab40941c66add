#include "game/scenes/StateSummary.h"

#include "game/carrying/Collectable.h"
#include "game/carrying/StackCollect.h"
#include "game/hole/Environments.h"
#include "game/hole/HoleTimer.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/player/PlayerController.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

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
    // How far play has come: hole runs started and objects swallowed in this process, and the
    // platform whose camera is live.
    nlohmann::json progress = {
        {"holeRuns", HoleTimer::runsStarted},
        {"objectsSwallowed", Environments::swallowedCount},
        {"platform", nullptr},
    };
    if (PlatformSwitchManager* platforms = PlatformSwitchManager::Instance)
        progress["platform"] = platforms->holeInPlay() ? "hole" : "character";
    return {
        {"frame", engine.time().frameCount},
        {"progress", progress},
        {"player", player},
        {"time", engine.time().time},
        {"timeScale", engine.time().timeScale},
        {"fixedSteps", engine.fixedStepCount()},
        {"globals", globals},
        {"stored", stored},
        {"scene", scene},
        {"liveObjects", engine::Object::LiveCount()},
    };
}
