// The magnet: pickups up to the stack capacity, the full-stack message, the hole platform, the
// moment of entry, and the magnet's scale.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/carrying/CarryingFixture.h"

namespace {

// Drives the magnet by teleporting settled items in and out of it and stepping frames, then reads
// the stack and the full-stack message. Items are first parked far away until they are
// collectable, because the magnet decides when an item enters. SetUp fixes capacity 10 and radius
// 1 before the rig is built; the rig keeps a pointer to the tables, so a test can still change
// them later.
class MagnetTest : public CarryingFixture {
protected:
    void SetUp() override {
        tables.stackCapacity = {{10}, {0}};
        tables.magnetRadius = {{1.0f}, {0}};
        Globals::stackActive = true;
        ground = &MakeGround();
        MakeCharacter();
    }

    // Settled items parked far from the character.
    std::vector<engine::Ref<Collectable>> Parked(int count) {
        std::vector<engine::Ref<Collectable>> items;
        for (int i = 0; i < count; ++i)
            items.emplace_back(SpawnItem(i % 3, {20.0f + 1.5f * static_cast<float>(i), 1.0f, 20.0f}, ground));
        // Longer than the 36 to 39 frames an item needs to settle, so the returned items are
        // collectable.
        Frames(40);
        return items;
    }
    // Moves items into / out of the magnet; the next physics steps report it.
    void MoveIn(std::initializer_list<engine::Ref<Collectable>> items) {
        // All items move before a frame runs, so several can enter together.
        for (const auto& item : items) item->transform().SetPosition({0.4f, 1.0f, 0.2f});
        Frames(3);
    }
    void MoveOut(const engine::Ref<Collectable>& item) {
        item->transform().SetPosition({-20.0f, 1.0f, -20.0f});
        Frames(3);
    }
    bool Carried(const engine::Ref<Collectable>& item) {
        for (const auto& c : stack().collectionTrs)
            if (c == item) return true;
        return false;
    }
    // Fills the stack with `n` items directly.
    void Fill(int n) {
        for (const auto& item : Parked(n)) stack().Collecting(*item);
        Frames(2);
    }

    engine::GameObject* ground = nullptr;
};

TEST_F(MagnetTest, SettledItemEnteringIsTaken) {
    auto items = Parked(1);
    MoveIn({items[0]});
    EXPECT_TRUE(Carried(items[0]));
    EXPECT_FALSE(fullTextShown());
}

TEST_F(MagnetTest, AtCapacityTheItemStaysAndTheMessageShowsUntilTwoSecondsAfterTheLastRefusal) {
    Fill(10);
    auto extra = Parked(1);
    MoveIn({extra[0]});
    EXPECT_FALSE(Carried(extra[0]));
    EXPECT_TRUE(extra[0]->collectActive);
    EXPECT_TRUE(fullTextShown());

    Seconds(1.0);
    // Staying inside causes no second refusal; the item has to leave and enter again.
    MoveOut(extra[0]);
    MoveIn({extra[0]});  // refused again, one second later
    EXPECT_TRUE(fullTextShown());
    // The first refusal is now about 2.9 seconds old and the second about 1.85, so the message is
    // still up only if the second one restarted the wait.
    Seconds(1.8);  // past two seconds after the first refusal
    EXPECT_TRUE(fullTextShown());
    Seconds(0.4);
    EXPECT_FALSE(fullTextShown());
    EXPECT_EQ(stack().collectionTrs.size(), 10u);
}

TEST_F(MagnetTest, TwoItemsInOneFrameWithRoomForOneTakeOneAndShowTheMessage) {
    Fill(9);
    auto pair = Parked(2);
    MoveIn({pair[0], pair[1]});
    EXPECT_EQ(stack().collectionTrs.size(), 10u);
    // Exactly one of the two was taken; which one is left open.
    EXPECT_NE(Carried(pair[0]), Carried(pair[1]));
    EXPECT_TRUE(fullTextShown());
}

TEST_F(MagnetTest, OnTheHolePlatformItemsAreIgnoredAndNoMessageShows) {
    Globals::stackActive = false;
    auto items = Parked(1);
    MoveIn({items[0]});
    EXPECT_FALSE(Carried(items[0]));
    // With a full stack, stackActive being false is what keeps the message hidden.
    Fill(10);
    auto extra = Parked(1);
    MoveIn({extra[0]});
    EXPECT_FALSE(fullTextShown());
}

TEST_F(MagnetTest, ItemStillSettlingWhenItEntersIsNotTakenWhileItStaysInside) {
    // Spawned within the magnet's reach, so its entry comes before it is collectable.
    Collectable& thrown = SpawnItem(CollectKind::Wood, {0.2f, 1.0f, 0.0f}, ground);
    engine::Ref<Collectable> ref(thrown);
    Seconds(1.5);
    ASSERT_TRUE(ref->collectActive);  // settled, inside the magnet all along
    EXPECT_FALSE(Carried(ref));
    MoveOut(ref);
    MoveIn({ref});
    EXPECT_TRUE(Carried(ref));
}

TEST_F(MagnetTest, BuyingAMagnetLevelScalesTheVolumeAtOnce) {
    tables.magnetRadius = {{1.0f, 1.5f, 2.25f}, {0, 10, 20}};
    Frame();
    EXPECT_EQ(magnet().transform().localScale(), glm::vec3(1.0f));
    auto items = Parked(1);
    // The same point is used again after the upgrade, so the scale is the only difference.
    items[0]->transform().SetPosition({2.6f, 1.0f, 0.0f});  // outside the sphere at scale 1
    Frames(3);
    EXPECT_FALSE(Carried(items[0]));
    MoveOut(items[0]);

    Globals::magnetRadiusLevel = 2;
    // No frame runs between this call and the check, so the call itself must set the scale: level
    // 2 reads the third entry, 2.25.
    magnet().MagnetLevelUp();
    EXPECT_EQ(magnet().transform().localScale(), glm::vec3(2.25f));
    items[0]->transform().SetPosition({2.6f, 1.0f, 0.0f});
    Frames(3);
    EXPECT_TRUE(Carried(items[0]));
}

TEST_F(MagnetTest, MissingTablesAreReportedWithTheObjectsName) {
    magnet()._characterUpgradeSettings = nullptr;
    try {
        magnet().MagnetLevelUp();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        // The quotes are part of the searched text, so the error must give the object's name in
        // quotes.
        EXPECT_NE(std::string(e.what()).find("'Magnet'"), std::string::npos) << e.what();
    }
}

}  // namespace
