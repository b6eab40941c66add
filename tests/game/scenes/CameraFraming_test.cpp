// The play cameras of the real main scene keep their view over the platform: near an edge they
// slide in (at most the scenery's limit), the followed thing stays well on screen, and in the
// middle of the platform they do not slide at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "game/hole/HoleController.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace {

// Loads the real main scene and measures how far the main camera stands from its plain offset to
// the thing it follows. Each test calls Launch first, because that fills the data and the camera
// pointer which all later measurements read. It then moves the followed point, runs 1.5 seconds of
// frames so that the camera settles, and takes the slide as camera position minus followed
// position minus configured offset. A slide near zero means an unshifted view; elsewhere its
// direction and its size against the scenery's maxShift are checked, and OnScreen confirms that
// the subject is still in view.
class CameraFraming : public testing_support::EngineFixture {
protected:
    // The store has to be bound before gameopened is written to it, and the flag must be there
    // before the scene loads, since it decides which platform is in play: set for the character
    // platform, absent for the hole platform.
    void Launch(bool returning) {
        Globals::Reset();
        StoredSettings::Bind(store.get());
        if (returning) StoredSettings::SetInt(StoredKeys::gameopened, 1);
        const char* dir = std::getenv("SINKHOLE_DATA");
        data = LoadGameData(dir && *dir ? dir : "data");
        RegisterGameScenes(engine, data);
        engine.scenes().LoadNow("MainScene");
        Seconds(data.loading.loadTime + 1.5);
        camera = engine::Camera::MainOf(scene());
        ASSERT_NE(camera, nullptr);
    }
    // This body runs before the members are destroyed, so the scene is unloaded while the store is
    // still bound, and the binding is cleared before `store` is freed.
    ~CameraFraming() override {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }

    // Where `point` shows, as fractions of the screen (0..1 from the bottom left).
    glm::vec2 OnScreen(const glm::vec3& point) const {
        const glm::vec3 s = camera->WorldToScreen(point);
        return {s.x / camera->pixelWidth(), s.y / camera->pixelHeight()};
    }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    GameData data;
    engine::Camera* camera = nullptr;
};

TEST_F(CameraFraming, TheFollowCameraSlidesInAtThePlatformsEdgesAndKeepsTheCharacterInView) {
    Launch(true);
    PlayerController* player = PlayerController::Instance;
    ASSERT_NE(player, nullptr);
    engine::Transform& root = *player->transform().parent();
    const CharacterPlatformLayout& layout = data.characterPlatform.layout;
    // groundSize holds width and depth, so its y is an extent along world z. The spots follow the
    // same convention, which is why spot.at.y lands in the z slot below.
    const glm::vec2 half = layout.groundSize * 0.5f;
    const glm::vec2 maxShift = data.characterPlatform.scenery.maxShift;
    struct Spot {
        const char* name;
        glm::vec2 at;      // from the ground's middle
        bool slidesX, slidesZ;
    } spots[] = {
        {"the middle", {0.0f, 0.0f}, false, false},
        {"the left edge", {-half.x + 0.5f, 0.0f}, true, false},
        {"the near right corner", {half.x - 0.5f, half.y - 0.5f}, true, true},
    };
    for (const Spot& spot : spots) {
        const glm::vec3 at = layout.groundCenter + glm::vec3(spot.at.x, 0.0f, spot.at.y);
        root.SetPosition(at);
        Seconds(1.5);
        const glm::vec3 followed = player->cameraFollowPoint->position();
        const glm::vec3 slide = camera->transform().position() - followed - data.characterPlatform.player.followCamera.offset;
        if (spot.slidesX) {
            // The slide must oppose the side the player stands on, so the product is negative at
            // either edge. With a half width of 15 the left spot is at -14.5, and a slide of +1
            // gives -14.5.
            EXPECT_LT(slide.x * spot.at.x, -0.5f) << spot.name << ": the view slides in across";
            EXPECT_LE(std::abs(slide.x), maxShift.x + 1e-3f) << spot.name;
        } else {
            EXPECT_NEAR(slide.x, 0.0f, 0.05f) << spot.name;
        }
        if (spot.slidesZ) {
            // The only spot that slides along z lies on the positive side, so the sign can be
            // checked directly without a product.
            EXPECT_LT(slide.z, -0.5f) << spot.name << ": the view slides in along";
            EXPECT_GE(slide.z, -maxShift.y - 1e-3f) << spot.name;
        } else {
            EXPECT_NEAR(slide.z, 0.0f, 0.05f) << spot.name;
        }
        const glm::vec2 seen = OnScreen(at + glm::vec3(0.0f, 1.0f, 0.0f));
        EXPECT_GT(seen.x, 0.1f) << spot.name;
        EXPECT_LT(seen.x, 0.9f) << spot.name;
        EXPECT_GT(seen.y, 0.15f) << spot.name;
        EXPECT_LT(seen.y, 0.85f) << spot.name;
    }
}

TEST_F(CameraFraming, TheHoleCameraSlidesInAtTheTownsSidesAndKeepsTheHoleInView) {
    Launch(false);  // a first launch plays on the hole platform
    HoleController* hole = HoleController::Instance;
    ASSERT_NE(hole, nullptr);
    engine::Transform& followPoint = *hole->cameraFollowPoint;
    const glm::vec2 maxShift = data.hole.scenery.maxShift;
    for (float x : {0.0f, HoleController::kMaxX, HoleController::kMinX}) {
        // Only x changes; the follow point keeps its own z, so the slide measured here is across
        // the town alone.
        followPoint.SetPosition({x, 0.0f, followPoint.position().z});
        Seconds(1.5);
        const float slide = camera->transform().position().x - x - data.hole.tuning.cameraOffset.x;
        // At x 0 the product test below could not pass whatever the camera did, since slide * 0 is
        // 0, so the middle gets its own check for no slide.
        if (x == 0.0f) {
            EXPECT_NEAR(slide, 0.0f, 0.05f);
            continue;
        }
        EXPECT_LT(slide * x, -1.0f) << "at x " << x;
        EXPECT_LE(std::abs(slide), maxShift.x + 1e-3f) << "at x " << x;
        const glm::vec2 seen = OnScreen({x, 0.0f, -5.0f});  // the hole on the main street at that side
        EXPECT_GT(seen.x, 0.05f) << "at x " << x;
        EXPECT_LT(seen.x, 0.95f) << "at x " << x;
    }
}

}  // namespace
