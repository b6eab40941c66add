// The main scene as the game launches it for a returning player: play starts on the character
// platform, the character walks under the finger and the main camera follows it.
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

}  // namespace
