// The character platform as the main scene builds it, from the game's own data files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/carrying/Collectable.h"
#include "game/carrying/StackCollect.h"
#include "game/carrying/CollisionController.h"
#include "game/player/CharacterAnimator.h"
#include "game/player/PlayerController.h"
#include "game/scenes/CharacterPlatform.h"
#include "game/scenes/CharacterPlatformData.h"
#include "game/state/Globals.h"
#include "game/state/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/DataReader.h"
#include "support/EngineFixture.h"

namespace {

// An empty variable counts as unset. The fallback is relative to the directory the tests are
// started from.
std::filesystem::path DataDir() {
    const char* dir = std::getenv("SINKHOLE_DATA");
    return dir && *dir ? dir : "data";
}

class CharacterPlatformTest : public testing_support::EngineFixture {
protected:
    CharacterPlatformTest() : data(LoadCharacterPlatformData(DataDir())) { Globals::Reset(); }
    // The scene goes first, so none of its components is left when the globals are reset for the
    // next test.
    ~CharacterPlatformTest() override {
        engine.scenes().UnloadActive();
        Globals::Reset();
    }
    // A null ui means there is no start screen, and control begins at once; with one it waits for
    // the level start.
    void Build(UIManager* ui) {
        {
            // The inner block ends the build scope before Frame(), so the first frame runs outside
            // it.
            engine::Scene::BuildScope build(scene());
            platform = BuildCharacterPlatform(scene(), data, ui);
        }
        Frame();
    }
    // Queues one press, three holds that move out to the full drag, and then `frames` holds at its
    // end. That is frames + 4 inputs at one per frame, and the last line plays exactly that many.
    // The finger is still down on return, so the caller decides when to release.
    void Walk(glm::vec2 drag, int frames) {
        const glm::vec2 from{270, 300};
        input.Press(from);
        for (int i = 1; i <= 3; ++i) input.Hold(from + drag * (i / 3.0f));
        for (int i = 0; i < frames; ++i) input.Hold(from + drag);
        Frames(frames + 4);
    }
    CharacterPlatformData data;
    CharacterPlatform platform;
};

TEST_F(CharacterPlatformTest, BuildsTheGroundTheRiggedCharacterAndTheScatter) {
    Build(nullptr);
    EXPECT_TRUE(Globals::stackActive);
    ASSERT_NE(platform.ground, nullptr);
    EXPECT_EQ(platform.ground->tag, "Ground");
    PlayerController* player = PlayerController::Instance;
    ASSERT_EQ(player, platform.player.controller);
    EXPECT_EQ(player->ControlType, PlayerController::Controls::joystick);  // the data's scheme
    EXPECT_EQ(player->moveSelect, PlayerController::Move::PressMove);
    EXPECT_TRUE(player->magnet);
    EXPECT_TRUE(player->_stackCollect);
    // The count comes from the loaded layout, so changing the data does not break the test.
    EXPECT_EQ(static_cast<int>(scene().FindObjectsOfType<Collectable>().size()), data.layout.scatterCount);
    EXPECT_NEAR(glm::distance(platform.player.root->transform().position(), data.layout.characterStart), 0.0f, 0.05f);
    // Without a start screen the character has control from its first frame.
    EXPECT_EQ(PlayerController::OnUpdate.HandlerCount(), 1u);
}

TEST_F(CharacterPlatformTest, ControlComesWithThePlayButton) {
    // Created before the platform because Build hands it over for the hook on its level start.
    UIManager& ui = scene().CreateObject("UIManager").AddComponent<UIManager>();
    Build(&ui);
    EXPECT_FALSE(PlayerController::OnUpdate.HasHandlers());
    ui.OnLevelStart.Invoke();
    EXPECT_EQ(PlayerController::OnUpdate.HandlerCount(), 1u);
}

TEST_F(CharacterPlatformTest, WalkingIntoAnObstacleStopsAtItsSide) {
    // Points into data.layout, which lives as long as the fixture. The loop has no break, so the
    // last box in the layout is used.
    const PlatformObstacle* crate = nullptr;
    for (const PlatformObstacle& o : data.layout.obstacles)
        if (!o.cylinder) crate = &o;
    ASSERT_NE(crate, nullptr) << "the layout has a box obstacle";
    Build(nullptr);
    engine::Transform& root = platform.player.root->transform();
    // Aim the drag from the character at the obstacle (up the screen is -z).
    const glm::vec3 toward = crate->position - root.position();
    // Screen y and world z run in opposite directions, hence the minus. Scaling to 100 pixels
    // gives a clear drag whatever the distance to the obstacle.
    const glm::vec2 drag = glm::normalize(glm::vec2(toward.x, -toward.z)) * 100.0f;
    const glm::vec3 half = crate->size * 0.5f;
    bool entered = false;
    float closest = 1e9f;  // the gap between the root and the obstacle's footprint
    // Walks in 20 short rounds along the same drag and samples after each one, so passing through
    // the box would be noticed as well as ending up inside it.
    for (int step = 0; step < 20; ++step) {
        Walk(drag, 10);
        const glm::vec3 p = root.position() - crate->position;
        // Inside means within the half size on both axes; on one axis alone the character is only
        // level with a side.
        entered |= std::abs(p.x) < half.x && std::abs(p.z) < half.z;
        // The larger of the two axis gaps is the one that keeps the character out. With half sizes
        // of 0.5 and an offset of (1.2, 0.3) the gaps are 0.7 and -0.2, so the distance counted is
        // 0.7.
        closest = std::min(closest, std::max(std::abs(p.x) - half.x, std::abs(p.z) - half.z));
        input.Release();
        Frame();
    }
    EXPECT_FALSE(entered);
    EXPECT_LT(closest, 0.8f) << "walked up to its side";
    EXPECT_GT(closest, 0.3f) << "kept the agent radius off it";
}

TEST_F(CharacterPlatformTest, WalkingOverItemsStacksThemAndTheCharacterCarries) {
    Build(nullptr);
    Frames(120);  // the scatter settles
    engine::Transform& root = platform.player.root->transform();
    const glm::vec3 toward = data.layout.scatterCenter - root.position();
    // Two seconds of walking toward the middle of the scatter. The finger is not lifted, so the
    // checks see the character while it is still being steered.
    Walk(glm::normalize(glm::vec2(toward.x, -toward.z)) * 100.0f, 120);
    EXPECT_GT(platform.carrying.stack->collectionTrs.size(), 0u);
    EXPECT_TRUE(platform.player.animator->GetBool("carrying"));
}

// Needs no engine or scene, only the layout reader. The cases are a list that is too short, a
// start at x = 40 on ground that reaches 10 from the middle, and an unknown shape inside an array,
// where the message must also carry the index.
TEST(CharacterPlatformLayout, BadLayoutsNameTheFieldToFix) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "sinkhole_bad_platform.json";
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"ground": {"size": [20]}, "character": {"position": [0, 0, 0]}})", "ground.size"},
        {R"({"ground": {"size": [20, 30]}, "character": {"position": [40, 0, 0]}})", "character.position"},
        {R"({"ground": {"size": [20, 30]}, "character": {"position": [0, 0, 0]},
             "obstacles": [{"position": [0, 0, 0], "shape": "cone", "parts": []}]})", "obstacles[0].shape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        {
            // Mode "w" empties the file left by the previous case, and closing it flushes the text
            // before the reader opens it.
            std::FILE* f = std::fopen(file.c_str(), "w");
            std::fputs(c.text, f);
            std::fclose(f);
        }
        try {
            LoadCharacterPlatformLayout(file);
            // Reached only when the loader accepts the bad layout.
            ADD_FAILURE() << "no error";
        } catch (const engine::DataError& e) {
            // Looks for the field path anywhere in the message, so the wording around it is free
            // to change.
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
