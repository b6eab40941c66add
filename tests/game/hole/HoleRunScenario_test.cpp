// A hole run in the game's own main scene, as a first launch plays it: after the loading screen
// PLAY starts steering and the countdown, the hole swallows the small things of the main street,
// their items rain onto the character platform, at zero play goes down and the character picks
// an item up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "game/carrying/Collectable.h"
#include "game/carrying/StackCollect.h"
#include "game/hole/Environments.h"
#include "game/hole/HoleController.h"
#include "game/hole/HoleTimer.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/state/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

class HoleRunScenario : public testing_support::EngineFixture {
protected:
    HoleRunScenario() {
        Globals::Reset();
        StoredSettings::Bind(store.get());
        const char* dir = std::getenv("SINKHOLE_DATA");
        data = LoadGameData(dir && *dir ? dir : "data");
        RegisterGameScenes(engine, data);
        engine.scenes().LoadNow("MainScene");
    }
    ~HoleRunScenario() override {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }
    // Items that came from swallowed objects (they carry their source's key).
    std::vector<Collectable*> FallenItems() {
        std::vector<Collectable*> out;
        for (Collectable* c : scene().FindObjectsOfType<Collectable>())
            if (!c->malzemeName.empty()) out.push_back(c);
        return out;
    }
    // Holds the finger `offset` pixels from where it pressed, for `frames`.
    void Steer(glm::vec2 offset, int frames) {
        input.Press({270, 480});
        for (int i = 0; i < frames; ++i) input.Hold(glm::vec2(270, 480) + offset);
        input.Release();
        Frames(frames + 2);
    }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    GameData data;
};

TEST_F(HoleRunScenario, AFirstRunSwallowsTheStreetAndItsItemsLandBelowWhereTheCharacterGathersThem) {
    Seconds(data.loading.loadTime + 0.2);  // the loading screen's bar fills, the hints show
    PlatformSwitchManager* platforms = PlatformSwitchManager::Instance;
    HoleController* hole = HoleController::Instance;
    ASSERT_TRUE(platforms && hole && PlayerController::Instance);
    EXPECT_TRUE(platforms->holeInPlay()) << "a first launch begins on the hole platform";
    ASSERT_NE(platforms->joystickTutorialGO.get(), nullptr);
    EXPECT_TRUE(platforms->joystickTutorialGO->activeSelf());
    EXPECT_FALSE(hole->steering()) << "nothing moves before PLAY";

    EXPECT_EQ(Environments::swallowedCount, 0);
    scene().FindObjectOfType<UIManager>(true)->StartLevelButton();
    Frame();
    EXPECT_TRUE(hole->steering());
    EXPECT_EQ(HoleTimer::runsStarted, 1);

    // Along the main street and back, weaving between its kerbs.
    for (int leg = 0; leg < 4; ++leg) {
        const float side = leg % 2 ? -1.0f : 1.0f;
        Steer({side * 100.0f, 30.0f}, 50);
        Steer({side * 100.0f, -30.0f}, 50);
    }
    EXPECT_FALSE(platforms->joystickTutorialGO->activeSelf()) << "the tutorial goes once the player steers";
    Seconds(1.5);  // the last falls land
    const int swallowed = Environments::swallowedCount;
    EXPECT_GE(swallowed, 5);
    EXPECT_GT(Globals::moneyAmount, 0);

    const std::vector<Collectable*> fallen = FallenItems();
    ASSERT_FALSE(fallen.empty());
    const float lowerTop = data.characterPlatform.layout.groundCenter.y;
    for (Collectable* item : fallen) {
        EXPECT_LT(item->transform().position().y, lowerTop + 3.0f) << item->malzemeName << " is on the character platform";
        EXPECT_GT(item->transform().position().y, lowerTop - 0.5f) << item->malzemeName << " did not fall through it";
    }

    // The countdown ends the run and play goes down.
    Seconds(20.5);
    EXPECT_FALSE(platforms->holeInPlay());
    EXPECT_FALSE(hole->steering());
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::gameopened), 1);

    // The character walks onto an item and the magnet takes it.
    Seconds(1.0);
    PlayerController& player = *PlayerController::Instance;
    StackCollect& stack = *player._stackCollect;
    Collectable* target = nullptr;
    for (Collectable* c : FallenItems())
        if (c->collectActive) target = c;
    ASSERT_NE(target, nullptr) << "the fallen items settled and can be picked up";
    const glm::vec3 at = target->transform().position();
    engine::Transform& root = *player.transform().parent();
    root.SetPosition({at.x, root.position().y, at.z});
    Frames(3);
    bool carried = false;
    for (const auto& r : stack.collectionTrs) carried |= r.get() == target;
    EXPECT_TRUE(carried);
}

TEST_F(HoleRunScenario, ATapOnPlayCountsAsSoonAsTheLoadingPanelStartsToFade) {
    Seconds(data.loading.loadTime + 0.05);  // the bar is full; the panel has just begun to fade
    engine::GameObject* loading = scene().Find("LoadingPanel");
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->activeSelf()) << "still fading";
    engine::GameObject* play = scene().Find("StartButton");
    ASSERT_NE(play, nullptr);
    const glm::vec2 centre = play->GetComponent<engine::ui::RectTransform>()->ScreenBounds().center();
    EXPECT_EQ(HoleTimer::runsStarted, 0);
    input.Press(centre);
    Frame();
    input.Release();
    Frames(2);
    EXPECT_EQ(HoleTimer::runsStarted, 1) << "the first tap on PLAY starts the run";
    EXPECT_TRUE(HoleController::Instance->steering());
}

}  // namespace
