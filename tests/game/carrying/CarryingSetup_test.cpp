// The carrying rig on a character, the start scatter and the developer drop key.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/carrying/CarryingFixture.h"
#include "game/carrying/DeveloperItemDrop.h"
#include "platform/physics/Collider.h"

namespace {

// Runs the carrying rig, the item scatter and the key drop in a headless scene. A test builds just
// the ground and character it needs, steps the frames itself, and then reads the result from the
// components. Items() searches the scene afresh on each call, so its raw pointers are fetched
// again after frames have run.
class CarryingSetupTest : public CarryingFixture {
protected:
    std::vector<Collectable*> Items() { return scene().FindObjectsOfType<Collectable>(); }
};

TEST_F(CarryingSetupTest, RigPutsTheStackOnTheAnchorAndATriggerMagnetAndAHiddenMessageOnTheCharacter) {
    MakeCharacter({2.0f, 0.0f, 1.0f});
    EXPECT_EQ(&rig.stack->gameObject(), &character->transform().Find("StackAnchor")->gameObject());
    EXPECT_TRUE(rig.magnet->transform().IsChildOf(character->transform()));
    EXPECT_TRUE(rig.magnet->gameObject().GetComponent<engine::Collider>()->isTrigger());
    EXPECT_TRUE(rig.magnet->stackCollect == rig.stack);
    EXPECT_FALSE(fullTextShown());
    Frame();
    EXPECT_EQ(rig.magnet->transform().localScale(), glm::vec3(tables.magnetRadius.ValueAt(0)));
}

// The stray object has no parent, so it is not below the character, and the rig must refuse it
// with an exception.
TEST_F(CarryingSetupTest, AnAnchorOutsideTheCharacterIsRefused) {
    engine::GameObject& c = scene().CreateObject("Character");
    engine::GameObject& stray = scene().CreateObject("Stray");
    EXPECT_THROW(AttachCarrying(scene(), c, stray.transform(), data, &tables), std::invalid_argument);
}

TEST_F(CarryingSetupTest, ScatterThrowsEveryKindInTurnWithinTheRadiusAndTheySettle) {
    engine::GameObject& ground = MakeGround(0.5f);
    ScatterItems(scene(), {10.0f, 0.5f, -4.0f}, 3.0f, 7, &ground.transform(), data);
    // Settling takes 36 to 39 frames, so 45 leave a small margin.
    Frames(45);
    std::vector<Collectable*> items = Items();
    ASSERT_EQ(items.size(), 7u);
    int kinds[3] = {0, 0, 0};
    for (Collectable* item : items) {
        ++kinds[item->collectID];
        EXPECT_TRUE(item->collectActive);
        EXPECT_TRUE(item->malzemeName.empty());
        // Ground height 0.5 plus the one unit an item floats above it.
        EXPECT_FLOAT_EQ(item->transform().position().y, 1.5f);
    }
    // Seven items dealt in turn get kinds 0, 1, 2, 0, 1, 2, 0.
    EXPECT_EQ(kinds[0], 3);
    EXPECT_EQ(kinds[1], 2);
    EXPECT_EQ(kinds[2], 2);
    EXPECT_THROW(ScatterItems(scene(), {}, 1.0f, -1, nullptr, data), std::invalid_argument);
    EXPECT_THROW(ScatterItems(scene(), {}, -1.0f, 1, nullptr, data), std::invalid_argument);
}

TEST_F(CarryingSetupTest, KeyKDropsAHandfulAroundTheCharacterBeyondTheMagnet) {
    engine::GameObject& ground = MakeGround();
    MakeCharacter({-3.0f, 0.0f, 2.0f});
    // AttachCarrying is not passed a ground, so the drop is given one before the key is tapped.
    rig.developerDrop->ground = &ground.transform();
    Frame();
    EXPECT_TRUE(Items().empty());
    input.Tap(engine::Key::K);
    Frame();
    EXPECT_EQ(static_cast<int>(Items().size()), rig.developerDrop->count);
    Frames(45);
    for (Collectable* item : Items()) {
        const glm::vec3 p = item->transform().position();
        EXPECT_FLOAT_EQ(p.y, 1.0f);  // settled over the "Ground" object
        EXPECT_TRUE(item->collectActive);
        // The character stands at x -3, z 2, so adding 3 and subtracting 2 gives the offset from
        // it; height is left out.
        EXPECT_GT(glm::length(glm::vec2(p.x + 3.0f, p.z - 2.0f)), 3.0f);
    }
}

}  // namespace
