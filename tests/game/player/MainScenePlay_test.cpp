// The main scene as the game launches it for a returning player: after the loading screen, play
// is on the character platform, the character walks under the finger and the main camera follows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "game/player/PlayerController.h"
#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/state/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/store/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace {

class MainScenePlay : public testing_support::EngineFixture {
protected:
    MainScenePlay() {
        Globals::Reset();
        StoredSettings::Bind(store.get());
        StoredSettings::SetInt(StoredKeys::gameopened, 1);
        const char* dir = std::getenv("SINKHOLE_DATA");
        data = LoadGameData(dir && *dir ? dir : "data");
        RegisterGameScenes(engine, data);
        engine.scenes().LoadNow("MainScene");
        // The loading screen hands play to the character platform when its bar is full; the
        // camera has come down by the end of its fade.
        Seconds(data.loading.loadTime + 1.5);
    }
    ~MainScenePlay() override {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    GameData data;
};

TEST_F(MainScenePlay, AReturningPlayerWalksUnderTheFingerAndTheCameraFollows) {
    Frames(30);  // the start screen is up; play is already down on the character platform
    PlayerController* player = PlayerController::Instance;
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(Globals::stackActive);
    engine::Transform& root = *player->transform().parent();
    const glm::vec3 start = root.position();
    engine::Camera* camera = engine::Camera::MainOf(scene());
    ASSERT_NE(camera, nullptr);

    // PLAY only dismisses the start screen: it neither stops nor doubles the character's control.
    scene().FindObjectOfType<UIManager>(true)->StartLevelButton();
    Frames(60);  // the camera has settled on the character
    const glm::vec3 cameraSettled = camera->transform().position();
    input.Press({270, 600});
    for (int i = 0; i < 60; ++i) input.Hold({380, 600});  // drag right: walk along +x
    Frames(61);
    EXPECT_GT(root.position().x - start.x, 3.0f);
    EXPECT_LT(root.position().x - start.x, 7.0f) << "one walk's worth in a second, not two";
    EXPECT_NEAR(root.position().z, start.z, 0.5f);
    // The follow shot keeps the character in view: the camera has come along.
    EXPECT_GT(camera->transform().position().x - cameraSettled.x, 2.0f);
    const glm::vec3 onScreen = camera->WorldToScreen(player->transform().position());
    EXPECT_GT(onScreen.x, 0.0f);
    EXPECT_LT(onScreen.x, camera->pixelWidth());
    EXPECT_GT(onScreen.y, camera->pixelHeight() * 0.2f);  // lower-middle of the portrait screen
    EXPECT_LT(onScreen.y, camera->pixelHeight() * 0.6f);
}

TEST_F(MainScenePlay, TheCharacterSitsALittleBelowTheMiddleWithTheWayAheadInView) {
    Frames(30);
    PlayerController* player = PlayerController::Instance;
    ASSERT_NE(player, nullptr);
    engine::Camera* camera = engine::Camera::MainOf(scene());
    const float height = static_cast<float>(camera->pixelHeight());
    const glm::vec3 feet = player->transform().position();
    const float body = camera->WorldToScreen(feet + glm::vec3(0.0f, 1.0f, 0.0f)).y;  // pixels from the bottom
    EXPECT_GT(body, 0.42f * height);
    EXPECT_LT(body, 0.49f * height);
    // Ten metres up the screen is still well inside the view.
    EXPECT_LT(camera->WorldToScreen(feet + glm::vec3(0.0f, 0.0f, -10.0f)).y, 0.85f * height);
}

TEST_F(MainScenePlay, BanknotesAimAtThePointUnderTheMoneyCounter) {
    Frames(30);
    PlayerController* player = PlayerController::Instance;
    ASSERT_NE(player, nullptr);
    engine::Camera* camera = engine::Camera::MainOf(scene());
    ASSERT_TRUE(player->moneyTarget && player->moneylabel);
    EXPECT_TRUE(player->moneyTarget->transform().IsChildOf(camera->transform()));  // it rides with the view
    const glm::vec2 counter = player->moneylabel->ScreenBounds().center();
    const glm::vec3 target = camera->WorldToScreen(player->moneyTarget->transform().position());
    EXPECT_NEAR(target.x, counter.x, 1.0f);
    EXPECT_NEAR(target.y, counter.y, 1.0f);
}

}  // namespace
