// The steering aids in the game's own main scene: the floating joystick shows only while the
// player steers, with the dead zone of the platform in play, and the hand hint comes up for a new
// player who leaves the screen alone, goes at a touch and never comes back once a site is bought.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "game/hole/HoleController.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/player/PlayerController.h"
#include "game/presentation/FloatingJoystick.h"
#include "game/presentation/IdleHint.h"
#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/state/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

class PlayAids : public testing_support::EngineFixture {
protected:
    PlayAids() {
        Globals::Reset();
        StoredSettings::Bind(store.get());
        const char* dir = std::getenv("SINKHOLE_DATA");
        data = LoadGameData(dir && *dir ? dir : "data");
    }
    ~PlayAids() override {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }
    void Launch() {
        RegisterGameScenes(engine, data);
        engine.scenes().LoadNow("MainScene");
        Seconds(data.loading.loadTime + 1.5);  // the loading screen hands play over
    }
    FloatingJoystick& joystick() { return *scene().FindObjectOfType<FloatingJoystick>(true); }
    IdleHint& hint() { return *scene().FindObjectOfType<IdleHint>(true); }
    bool RingShown() { return joystick().ring->gameObject().activeInHierarchy(); }
    void Tap(glm::vec2 at) {
        input.Press(at).Release();
        Frames(2);
    }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    GameData data;
};

TEST_F(PlayAids, TheJoystickShowsOnlyWhileThePlayerSteersWithThatPlatformsDeadZone) {
    Launch();  // a first launch: the hole platform, waiting for PLAY
    input.Press({270, 600});
    Frame();
    EXPECT_FALSE(RingShown()) << "nothing steers before PLAY";
    input.Release();
    Frame();

    scene().FindObjectOfType<UIManager>(true)->StartLevelButton();
    Frame();
    ASSERT_TRUE(HoleController::Instance->steering());
    // Right on the steering tutorial's words: hints do not take the pointer, the hole steers.
    const float holeX = HoleController::Instance->transform().position().x;
    input.Press({540, 768});
    for (int i = 0; i < 30; ++i) input.Hold({640, 768});
    Frames(31);
    EXPECT_TRUE(RingShown());
    EXPECT_EQ(joystick().deadZone, data.hole.tuning.steeringDeadZone);
    EXPECT_GT(HoleController::Instance->transform().position().x - holeX, 1.0f);
    input.Release();
    Frame();

    PlatformSwitchManager::Instance->SwitchToBottom();
    Frames(2);
    ASSERT_TRUE(PlayerController::hasControl());
    input.Press({270, 600});
    input.Hold({300, 600});
    Frames(2);
    EXPECT_TRUE(RingShown());
    EXPECT_EQ(joystick().deadZone, data.characterPlatform.player.joystick.deadZone);
    // Control taken away mid-press (the transfer pad, the upgrade area): the ring goes with it.
    PlayerController::Instance->PlayerControlDeActive();
    Frame();
    EXPECT_FALSE(RingShown());
}

TEST_F(PlayAids, TheHandHintComesForANewPlayerLeftAloneAndGoesAtATouchUntilASiteIsBought) {
    StoredSettings::SetInt(StoredKeys::gameopened, 1);  // a returning player, on the character platform
    Launch();
    const float wait = data.characterPlatform.player.joystick.hintAfterIdle;
    Seconds(wait + 1.0);
    EXPECT_FALSE(hint().showing()) << "not over the start screen";
    scene().FindObjectOfType<UIManager>(true)->StartLevelButton();
    Seconds(wait - 0.5);
    EXPECT_FALSE(hint().showing());
    Seconds(1.0);
    EXPECT_TRUE(hint().showing());
    EXPECT_TRUE(hint().hint->activeInHierarchy());

    Tap({270, 600});
    EXPECT_FALSE(hint().showing());
    Seconds(wait + 0.5);
    EXPECT_TRUE(hint().showing()) << "the wait starts over after a touch";

    StoredSettings::SetInt(data.characterPlatform.construction.areas.front().sites.front().BoughtKey(), 1);
    Frame();
    EXPECT_FALSE(hint().showing());
    Seconds(wait * 3);
    EXPECT_FALSE(hint().showing()) << "a player who has bought a site knows how to steer";
}

}  // namespace
