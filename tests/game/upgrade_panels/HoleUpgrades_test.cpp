// The hole upgrade panel in the game's own main scene: the radius tier follows the level (0-2
// tier 0, 3-5 tier 1), again after a restart; a radius purchase grows the hole and widens the
// hole camera; a time purchase refills the countdown; the panel's PLAY starts the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "game/construction/CameraManager.h"
#include "game/hole/HoleController.h"
#include "game/hole/HoleManager.h"
#include "game/hole/HoleTimer.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"
#include "game/state/GameManager.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/state/UIManager.h"
#include "game/upgrade_panels/HoleUpgradeManager.h"
#include "game/upgrade_panels/UpgradeButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

// Runs the real main scene on loaded game data instead of a hand-built one. The data is a member
// because the registered scenes and the expected prices both draw on it, and the destructor
// unloads the scene before it goes.
class HoleUpgrades : public testing_support::EngineFixture {
protected:
    HoleUpgrades() {
        Globals::Reset();
        UIManager::characterUpgradeCheck.Clear();
        UIManager::holeUpgradeCheck.Clear();
        StoredSettings::Bind(store.get());
        const char* dir = std::getenv("SINKHOLE_DATA");
        // An unset or empty SINKHOLE_DATA falls back to the data directory under the working
        // directory.
        data = LoadGameData(dir && *dir ? dir : "data");
        RegisterGameScenes(engine, data);
    }
    ~HoleUpgrades() override {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }
    // Anything a test wants loaded from the store has to be set before this call. The two frames
    // give the new scene's objects their first updates.
    void Launch() {
        engine.scenes().LoadNow("MainScene");
        Frames(2);
    }
    HoleUpgradeManager& manager() { return *HoleUpgradeManager::Instance; }
    // Reads the price of the next level from the loaded tables, so these tests keep working when
    // the prices change. It depends on the current hole level and has to be asked for before the
    // purchase.
    int RadiusPrice() { return data.characterPlatform.upgrades.hole.holeRadius.NextCost(Globals::holeLevel); }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    GameData data;
};

TEST_F(HoleUpgrades, TheRadiusTierFollowsTheLevelAndIsDerivedAgainAfterARestart) {
    store->SetInt("money", 1000000);
    Launch();
    // Each row is the state after one more press. The tier is the level divided by three, rounded
    // down: 2 gives 0, 3 gives 1 and 6 gives 2.
    const struct {
        int level, tier;
    } expected[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 2}};
    for (const auto& e : expected) {
        manager().HoleRadiusUpgradeButton();
        EXPECT_EQ(Globals::holeLevel, e.level);
        EXPECT_EQ(Globals::holeRadiusLevel, e.tier) << "level " << e.level;
    }
    EXPECT_EQ(store->GetInt("holeLevel"), 6);

    // Clearing the globals by hand stands in for a new process, while the store keeps level 6. The
    // reload must bring back the level and work out tier 2 from it.
    Globals::holeRadiusLevel = 0;  // a fresh process keeps only what was stored
    Globals::holeLevel = 0;
    engine.scenes().LoadNow("MainScene");
    Frames(2);
    EXPECT_EQ(Globals::holeLevel, 6);
    EXPECT_EQ(Globals::holeRadiusLevel, 2);
}

TEST_F(HoleUpgrades, PurchasesGrowTheHoleWidenItsCameraAndRefillTheCountdown) {
    Launch();
    const float fovBefore = CameraManager::Instance->fovHoleTarget;
    // Exactly the price is paid in, so the button must be enabled at equality and the purchase
    // must leave 0.
    GameManager::Instance->MoneyUpdate(RadiusPrice());
    EXPECT_TRUE(manager().button_HoleRadiusUpgrade->button()->interactable);
    manager().HoleRadiusUpgradeButton();
    EXPECT_EQ(Globals::moneyAmount, 0);
    Seconds(1.2);  // the elastic growth takes a second
    EXPECT_NEAR(HoleManager::Instance->holeSize, data.characterPlatform.upgrades.hole.holeRadius.ValueAt(1), 0.05f);
    EXPECT_GT(CameraManager::Instance->fovHoleTarget, fovBefore);

    const auto& time = data.characterPlatform.upgrades.hole.holeTime;
    GameManager::Instance->MoneyUpdate(time.NextCost(0));
    manager().HoleTimeUpgradeButton();
    Frame();
    // The expected text goes through the timer's own Format, so the check is about the refilled
    // time and not about how it is written.
    EXPECT_EQ(HoleManager::Instance->_holeTimer->counterText->text(), HoleTimer::Format(time.ValueAt(1)));
}

TEST_F(HoleUpgrades, ThePanelsPlayStartsTheRun) {
    store->SetInt("gameopened", 1);
    Launch();
    // Waits out the configured loading time plus half a second, so the switch up happens once
    // loading is over.
    Seconds(data.loading.loadTime + 0.5);  // a returning player starts down below
    PlatformSwitchManager& platforms = *PlatformSwitchManager::Instance;
    platforms.SwitchToUp();
    Seconds(1.6);  // the panel opens 1.5 s after the switch
    engine::GameObject* panel = platforms.holeUpgradeGO.get();
    ASSERT_TRUE(panel && panel->activeSelf());
    EXPECT_FALSE(HoleController::Instance->steering());
    // The button is found by its object name among all buttons under the panel. Steering was
    // checked to be off just before, so its being on afterwards is the click's doing.
    engine::ui::Button* play = nullptr;
    for (engine::ui::Button* b : panel->GetComponentsInChildren<engine::ui::Button>())
        if (b->gameObject().name == "HoleUpgradePanelClose") play = b;
    ASSERT_NE(play, nullptr);
    play->Click();
    Frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(HoleController::Instance->steering());
    EXPECT_TRUE(HoleManager::Instance->_holeTimer->counting());
}

}  // namespace
