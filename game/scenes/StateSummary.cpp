#include "game/scenes/StateSummary.h"

#include "game/carrying/Collectable.h"
#include "game/carrying/StackCollect.h"
#include "game/construction/AvailableForPurchase.h"
#include "game/construction/BuyBuild.h"
#include "game/hole/Environments.h"
#include "game/hole/HoleController.h"
#include "game/hole/HoleTimer.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/player/PlayerController.h"
#include "game/state/Globals.h"
#include "game/state/PacingLog.h"
#include "game/state/ProgressCounters.h"
#include "game/state/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/PrintableText.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace {

int UpgradesBought() {
    return Globals::magnetRadiusLevel + Globals::characterSpeedLevel + Globals::stackCapacityLevel + Globals::holeLevel +
           Globals::holeSpeedLevel + Globals::holeTimeLevel;
}

// Items lying on the character platform: every item no stack has taken (a thrown one included).
int LooseItemCount(engine::Scene* scene) {
    int loose = 0;
    if (scene)
        for (const Collectable* item : scene->FindObjectsOfType<Collectable>()) loose += item->inStack ? 0 : 1;
    return loose;
}

size_t Carried() {
    size_t carried = 0;
    if (const PlayerController* p = PlayerController::Instance)
        if (const StackCollect* stack = p->_stackCollect.get())
            for (const auto& item : stack->collectionTrs) carried += item ? 1 : 0;
    return carried;
}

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
        {"upgradesBought", UpgradesBought()},
        {"holeRuns", HoleTimer::runsStarted},
        {"objectsSwallowed", Environments::swallowedCount},
        {"looseItems", LooseItemCount(scene)},
        // The level number shown, and the cities finished so far (kept in the save).
        {"level", Globals::currentLevel},
        {"levelsCompleted", StoredSettings::GetInt(StoredKeys::levelsCompleted)},
        {"platform", PlatformSwitchManager::Instance
                         ? nlohmann::json(PlatformSwitchManager::Instance->holeInPlay() ? "hole" : "character")
                         : nlohmann::json(nullptr)},
    };
}

nlohmann::json Pacing() {
    nlohmann::json sites = nlohmann::json::array();
    for (double t : PacingLog::sitesBought()) sites.push_back(t);
    nlohmann::json areas = nlohmann::json::array();
    for (const auto& a : PacingLog::areasOpened()) areas.push_back({{"area", a.area}, {"time", a.time}});
    nlohmann::json runs = nlohmann::json::array();
    for (const auto& r : PacingLog::runs()) runs.push_back({{"start", r.start}, {"swallowed", r.swallowed}});
    nlohmann::json purchases = nlohmann::json::array();
    for (const auto& p : PacingLog::purchases()) purchases.push_back({{"time", p.time}, {"runsStarted", p.runsStarted}});
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& l : PacingLog::levels())
        levels.push_back({{"level", l.level}, {"start", l.start}, {"finish", l.finish < 0.0 ? nlohmann::json() : nlohmann::json(l.finish)}});
    return {
        {"levels", levels},
        {"sitesBought", sites},
        {"areasOpened", areas},
        {"runs", runs},
        {"purchases", purchases},
        {"longestQuiet", PacingLog::longestQuiet()},
        {"longestQuietFrom", PacingLog::longestQuietFrom()},
        {"until", PacingLog::lastTime()},
    };
}

}  // namespace

void ObservePacing(engine::Engine& engine) {
    PacingFacts facts;
    facts.time = engine.time().time;
    facts.moneyEarned = ProgressCounters::moneyEarned;
    // The sites listed for sale at their first frame: enough to see each one get bought now (those
    // an old save had bought were never listed, and were not bought now).
    if (const AvailableForPurchase* sale = AvailableForPurchase::Instance) {
        for (const auto& ref : sale->_buyBuild)
            if (const BuyBuild* site = ref.get()) {
                facts.sitesBought += site->IsBought() ? 1 : 0;
                facts.itemsDelivered += site->DeliveredCount();
            }
        if (!sale->saleBuilds.empty()) facts.areasOpen = sale->SaleLevel() + 1;
    }
    facts.holeRuns = HoleTimer::runsStarted;
    facts.objectsSwallowed = Environments::swallowedCount;
    facts.upgradesBought = UpgradesBought();
    facts.carried = static_cast<int>(Carried());
    facts.level = Globals::currentLevel;
    facts.levelsCompleted = StoredSettings::GetInt(StoredKeys::levelsCompleted);
    PacingLog::Observe(facts);
}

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
    // A key is shown as stored, except that bytes which are not text (a damaged save can hold
    // them) are escaped: the summary is JSON and must always encode.
    for (const auto& [key, value] : StoredSettings::Store().All()) stored[engine::Printable(key)] = value;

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
        player = {{"position", {at.x, at.y, at.z}}, {"carried", Carried()}, {"pressJoystick", p->pressJoystick}};
    }
    // Where the hole is on its platform: what the finger steers up there.
    nlohmann::json hole = nullptr;
    if (HoleController* h = HoleController::Instance) {
        glm::vec3 at = h->transform().position();
        hole = {{"position", {at.x, at.y, at.z}}};
    }
    return {
        {"frame", engine.time().frameCount},
        {"player", player},
        {"hole", hole},
        {"progress", Progress(engine.activeScene())},
        {"pacing", Pacing()},
        {"time", engine.time().time},
        {"timeScale", engine.time().timeScale},
        {"fixedSteps", engine.fixedStepCount()},
        {"globals", globals},
        {"stored", stored},
        {"scene", scene},
        {"liveObjects", engine::Object::LiveCount()},
    };
}
