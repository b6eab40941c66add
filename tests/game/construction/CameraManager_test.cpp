// The play cameras' fields of view from the hole level and the sale level.
#include <gtest/gtest.h>

#include "ConstructionFixture.h"
#include "game/construction/CameraManager.h"
#include "platform/render/VirtualCamera.h"

namespace {

// Checks how a field of view is worked out from a level, and how the hole and character cameras
// move to it over time. The table test calls the pure FovAt, while the others launch the game,
// attach a hole camera to the launched CameraManager and step frames until its tweens have run.
struct FovCase {
    int32_t level;
    size_t entries;
    float expected;
};

TEST(CameraFov, LiesBetweenTheFirstAndLastValueInProportionToTheLevel) {
    // The way through is level / (entries - 1), held between 0 and 1: level 3 of 7 gives 60 + 30 x
    // 3/6 = 75.
    const FovCase cases[] = {
        {3, 7, 75.0f}, {6, 7, 90.0f}, {0, 7, 60.0f},
        {9, 7, 90.0f},   // past the table: the last value
        {-2, 7, 60.0f},  // a negative level: the first
        {1, 2, 90.0f},
        {1, 1, 60.0f},   // a table of one entry has no way through it: the first value
        {3, 0, 60.0f},
    };
    for (const FovCase& c : cases)
        EXPECT_FLOAT_EQ(CameraManager::FovAt(60.0f, 90.0f, c.level, c.entries), c.expected)
            << "level " << c.level << " of " << c.entries;
}

class Cameras : public ConstructionFixture {
protected:
    void SetUp() override {
        Launch();
        engine::GameObject& hole = scene().CreateObject("HoleCamera");
        holeCamera = &hole.AddComponent<engine::VirtualCamera>();
        holeCamera->priority = 0;
        cameras().vCamHole = holeCamera;
        cameras().fovHoleFirst = 60.0f;
        cameras().fovHoleLast = 90.0f;
    }
    // Valid only after Launch, which brings the instance into being.
    CameraManager& cameras() { return *CameraManager::Instance; }
    engine::VirtualCamera* holeCamera = nullptr;
};

TEST_F(Cameras, AtTheFirstLaunchBothStayAtTheirFirstValues) {
    // Checked after every frame, so even a brief detour from the first value would fail.
    for (int i = 0; i < 70; ++i) {
        Frame();
        EXPECT_FLOAT_EQ(holeCamera->fieldOfView, 60.0f);
        EXPECT_FLOAT_EQ(platform.player.camera->fieldOfView, data.construction.playerFov.first);
    }
}

TEST_F(Cameras, ASecondPurchaseWithinASecondStartsFromTheLevelTheFirstReached) {
    Frames(70);
    const size_t entries = data.upgrades.hole.holeRadius.values.size();
    // With fewer than three entries level 1 would already give the last value, and mid and high
    // would be equal.
    ASSERT_GE(entries, 3u);
    const float mid = CameraManager::FovAt(60.0f, 90.0f, 1, entries);
    const float high = CameraManager::FovAt(60.0f, 90.0f, 2, entries);
    Globals::holeLevel = 1;
    cameras().HoleCameraFovSet();
    EXPECT_FLOAT_EQ(cameras().fovHoleCurrent, mid) << "the start moves on at once, not when the tween ends";
    // Short enough that the first tween is still running when the second starts.
    Frames(20);
    Globals::holeLevel = 2;
    cameras().HoleCameraFovSet();
    Frame();
    EXPECT_NEAR(holeCamera->fieldOfView, mid, 0.2f) << "the newer tween writes last, from the first one's target";
    Frames(70);
    EXPECT_FLOAT_EQ(holeCamera->fieldOfView, high);
}

TEST_F(Cameras, ASceneWithoutHoleCamerasStillSetsTheCharacterCamera) {
    cameras().vCamHole.reset();
    StoredSettings::SetInt(StoredKeys::saleLevel, 2);
    // Nothing calls the manager after the level is stored, so it has to pick the level up by
    // itself within these frames.
    Frames(70);
    EXPECT_FLOAT_EQ(platform.player.camera->fieldOfView, data.construction.playerFov.last);
    Globals::holeLevel = 3;
    // With no hole camera set, this passes by running through without touching one.
    cameras().HoleCameraFovSet();
    Frames(70);
}

}  // namespace
