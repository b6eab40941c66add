// The loose items of the character platform in the save: a relaunch puts them back where they
// lay with their sources, and a stored list that does not fit is cut or moved with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "game/carrying/LooseItems.h"
#include "game/construction/ConstructionFixture.h"

namespace {

// Drops items on the platform or writes a stored list by hand, launches or relaunches the game,
// and compares what lies there with what was expected. Snapshots from LyingItems are plain sorted
// values, so one taken before a relaunch can be compared entry by entry with one taken after it.
// Hand-written entries must be in the stored settings before Launch, and stderr capture must start
// before the launch whose messages are checked.
class LooseItemsTest : public ConstructionFixture {
protected:
    struct Lying {
        int kind;
        float x, z;
        std::string source;
        // Kind decides first, so wood sorts before iron and tests may index the result whatever
        // order the scene returns its items in.
        bool operator<(const Lying& o) const { return std::tie(kind, x, z, source) < std::tie(o.kind, o.x, o.z, o.source); }
    };
    // Every item no stack holds, sorted, its place rounded to centimetres.
    std::vector<Lying> LyingItems() {
        std::vector<Lying> out;
        for (Collectable* item : scene().FindObjectsOfType<Collectable>())
            if (!item->inStack) {
                const glm::vec3 at = item->transform().position();
                // For example, x = 3.004 becomes 300.4, then 300, then 3.00.
                out.push_back({item->collectID, std::round(at.x * 100.0f) / 100.0f, std::round(at.z * 100.0f) / 100.0f,
                               item->malzemeName});
            }
        std::sort(out.begin(), out.end());
        return out;
    }
    Collectable& Drop(int kind, glm::vec3 localSpot, const std::string& source = {}) {
        // The spot is relative to the layout's origin, while LyingItems reports world positions.
        engine::GameObject& o = scene().Instantiate(ItemPrefab(kind, data.carrying), data.layout.origin + localSpot,
                                                    glm::quat(1, 0, 0, 0));
        Collectable& item = *o.GetComponent<Collectable>();
        item.ground = &platform.ground->transform();
        item.malzemeName = source;
        return item;
    }
    // Kinds are stored one higher than their value: 1 is wood (0), 3 is iron (2). Places are whole
    // centimetres in world space.
    void StoreEntry(int index, int kindPlusOne, int xCm, int zCm) {
        const std::string at = "looseItem" + std::to_string(index);
        StoredSettings::SetInt(at + "Kind", kindPlusOne);
        StoredSettings::SetInt(at + "X", xCm);
        StoredSettings::SetInt(at + "Z", zCm);
    }
};

TEST_F(LooseItemsTest, ARelaunchPutsBackWhatLayLooseWithItsSourcesAndScattersNothingNew) {
    data.layout.scatterCount = 6;
    Launch();
    Frames(60);  // the start scatter settles
    Drop(CollectKind::Iron, {3.0f, 1.0f, 4.0f}, "L1env7");
    Drop(CollectKind::Wood, {-4.0f, 1.0f, 2.0f}, "L0env3");
    Frames(60);
    Collectable* taken = scene().FindObjectsOfType<Collectable>().front();
    stack().Collecting(*taken);  // carried, not loose
    Frames(30);
    // The value must differ from 0, or a relaunch that cleared the counter would go unnoticed.
    StoredSettings::SetInt("L1env7", 1);  // one of its items was delivered before
    const std::vector<Lying> before = LyingItems();
    // Six scattered plus two dropped, less the one carried.
    ASSERT_EQ(before.size(), 7u);
    EXPECT_EQ(platform.looseItems->count(), 7);

    Restart();
    Frame();
    EXPECT_EQ(LyingItems().size(), 7u) << "no start scatter on a save that kept its items";
    Frames(3);
    const std::vector<Lying> after = LyingItems();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].kind, before[i].kind);
        // Both sides are whole centimetres, so this allows one step of 0.01 but not two.
        EXPECT_NEAR(after[i].x, before[i].x, 0.011f);
        EXPECT_NEAR(after[i].z, before[i].z, 0.011f);
        EXPECT_EQ(after[i].source, before[i].source);
    }
    EXPECT_EQ(StoredSettings::GetInt("L1env7"), 1) << "an item put back leaves its source's counter as it was";
    for (Collectable* item : scene().FindObjectsOfType<Collectable>()) {
        // Only four frames have run since the relaunch, so the items had little time to settle by
        // themselves.
        EXPECT_TRUE(item->collectActive) << "put back settled: collectable at once";
        EXPECT_NEAR(item->transform().position().y, platform.ground->transform().position().y + 1.0f, 1e-4f);
    }

    // Picking one up after the relaunch is kept too.
    stack().Collecting(*scene().FindObjectsOfType<Collectable>().front());
    Frames(2);
    Restart();
    Frames(2);
    // The carried item does not come back as a loose one: 7 - 1 = 6.
    EXPECT_EQ(LyingItems().size(), 6u);
}

TEST_F(LooseItemsTest, AStoredListThatDoesNotFitIsCutAndMovedOntoThePlatformWithOneLine) {
    data.layout.looseItemsKept = 3;
    const glm::vec3 centre = data.layout.groundCenter;
    const glm::vec2 half = data.layout.groundSize * 0.5f;
    const int cx = static_cast<int>(centre.x * 100.0f), cz = static_cast<int>(centre.z * 100.0f);
    // Shares its name with the layout's limit set above but is a separate stored value.
    StoredSettings::SetInt("looseItemsKept", 1);
    StoredSettings::SetInt("looseItemSlots", 5);
    StoreEntry(0, 1, cx + 100, cz);      // wood, on the ground
    StoreEntry(1, 9, cx, cz);            // an unknown kind: skipped
    StoreEntry(2, 3, cx + 100000, cz);  // iron, far off the platform: moved onto its edge
    StoreEntry(3, 2, cx, cz);            // past the three kept: skipped
    StoreEntry(4, 2, cx, cz);

    testing::internal::CaptureStderr();
    Launch();
    Frames(3);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // The counts come from slot 2, slot 1, and slots 3 and 4. The limit applies to slots, so the
    // skipped unknown kind still uses up one of the three.
    EXPECT_NE(said.find("1 off the platform moved onto it, 1 of an unknown kind skipped, 2 past the 3 kept"),
              std::string::npos) << said;

    const std::vector<Lying> lying = LyingItems();
    ASSERT_EQ(lying.size(), 2u);
    EXPECT_EQ(lying[0].kind, CollectKind::Wood);
    EXPECT_EQ(lying[1].kind, CollectKind::Iron);
    EXPECT_LE(lying[1].x, centre.x + half.x);
    EXPECT_GT(lying[1].x, centre.x + half.x - 2.0f) << "moved to the nearest edge, not somewhere else";
    // This counts slots, not items: five shrink to three although only two items lie on the
    // ground.
    EXPECT_EQ(StoredSettings::GetInt("looseItemSlots"), 3) << "the list is written back as it now lies";
}

TEST_F(LooseItemsTest, AnItemStillFlyingPastTheEdgeAtTheQuitComesBackOnTheGroundWithoutAWord) {
    Launch();
    Frames(2);
    // A full ground width from the origin, while the edge is half a width from the centre.
    Drop(CollectKind::Plastic, {data.layout.groundSize.x, 1.0f, 0.0f});  // beyond the right edge
    // Kept short so that the item is still in flight when the restart comes.
    Frames(2);
    testing::internal::CaptureStderr();
    Restart();
    Frames(2);
    // Unlike the stored entry far off the platform in the test above, this move is not reported.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::vector<Lying> lying = LyingItems();
    ASSERT_EQ(lying.size(), 1u);
    EXPECT_LE(lying[0].x, data.layout.groundCenter.x + data.layout.groundSize.x * 0.5f);
}

}  // namespace
