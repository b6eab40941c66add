// Resource items: the throw-in, the settle one unit above the ground, dispersal, stored counters.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/carrying/CarryingFixture.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

class CollectableTest : public CarryingFixture {
protected:
    // Steps frames until the item is collectable; returns how many it took (or -1 after `limit`).
    int FramesUntilCollectable(Collectable& item, int limit = 120) {
        engine::Ref<Collectable> ref(item);
        for (int n = 1; n <= limit; ++n) {
            Frame();
            if (ref && ref->collectActive) return n;
        }
        return -1;
    }
};

struct SettleCase {
    float groundHeight;
    float dropHeight;  // above the ground
};

class SettleHeights : public CollectableTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleHeights, ItemFloatsOneUnitAboveItsGroundAndIsCollectableOnlyOnceSettled) {
    const SettleCase c = GetParam();
    engine::GameObject& ground = MakeGround(c.groundHeight);
    for (int kind = 0; kind < 3; ++kind) {
        Collectable& item = SpawnItem(kind, {kind * 2.0f, c.groundHeight + c.dropHeight, 0.0f}, &ground);
        engine::Ref<Collectable> ref(item);
        Frames(30);  // half a second: still being thrown
        ASSERT_TRUE(ref);
        EXPECT_FALSE(ref->collectActive);
        EXPECT_NE(ref->gameObject().GetComponent<engine::Rigidbody>(), nullptr);

        const int more = FramesUntilCollectable(*ref);
        // Two 0.3 s waits from its first frame, then one frame more.
        EXPECT_GE(30 + more, 36);
        EXPECT_LE(30 + more, 39);
        Frames(5);
        const engine::Transform& t = ref->transform();
        EXPECT_FLOAT_EQ(t.position().y, c.groundHeight + 1.0f);
        EXPECT_EQ(ref->gameObject().GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(ref->gameObject().GetComponent<engine::Collider>()->isTrigger());
        const glm::vec3 euler = t.eulerAngles();
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(std::abs(euler.y), 180.0f, 1e-3f);
        EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Grounds, SettleHeights,
                         ::testing::Values(SettleCase{0.0f, 0.5f}, SettleCase{0.0f, 6.0f}, SettleCase{2.5f, 0.3f},
                                           SettleCase{-3.0f, 4.0f}));

// A settled item waits with a gentle bob of its look (never below its rest height), while the
// item itself, its collider, stays one unit above the ground; leaving the ground ends the bob and
// puts the look back on the item.
TEST_F(CollectableTest, AWaitingItemsLookBobsOverItsRestingPlaceUntilItLeavesTheGround) {
    ASSERT_GT(data.groundBob.positionFactor, 0.0f) << "the shipped items bob";
    engine::GameObject& ground = MakeGround();
    engine::Ref<Collectable> item(SpawnItem(CollectKind::Wood, {0, 1, 0}, &ground));
    ASSERT_GT(FramesUntilCollectable(*item), 0);
    ASSERT_TRUE(item->bobbingPart);
    float lowest = 1e9f, highest = -1e9f;
    for (int n = 0; n < 240; ++n) {
        Frame();
        const float lift = item->bobbingPart->position().y - item->transform().position().y;
        lowest = std::min(lowest, lift);
        highest = std::max(highest, lift);
        ASSERT_FLOAT_EQ(item->transform().position().y, 1.0f);
    }
    EXPECT_GE(lowest, -1e-4f);
    EXPECT_NEAR(highest, data.groundBob.positionFactor * 0.05f, 0.02f);

    item->LeaveGround();
    Frames(30);
    EXPECT_EQ(item->bobbingPart->localPosition(), glm::vec3(0.0f));
}

TEST_F(CollectableTest, FirstFrameResetsTheSourceCounterAndCollectSaveAddsOne) {
    engine::GameObject& ground = MakeGround();
    StoredSettings::SetInt("L0env7", 1);  // the landing marks a slot that spawned nothing
    Collectable& item = SpawnItem(CollectKind::Plastic, {0, 1, 0}, &ground, "L0env7");
    EXPECT_EQ(StoredSettings::GetInt("L0env7"), 1);  // not before its first frame
    Frame();
    EXPECT_EQ(StoredSettings::GetInt("L0env7"), 0);
    item.CollectSave();
    item.CollectSave();
    EXPECT_EQ(StoredSettings::GetInt("L0env7"), 2);

    StoredSettings::SetInt("L0env7", INT32_MAX);  // an edited save: the count stays at the top
    item.CollectSave();
    EXPECT_EQ(StoredSettings::GetInt("L0env7"), INT32_MAX);
}

TEST_F(CollectableTest, ItemWithoutSourceTouchesNoStoredKey) {
    engine::GameObject& ground = MakeGround();
    SpawnItem(CollectKind::Iron, {0, 1, 0}, &ground);
    Frames(40);
    EXPECT_FALSE(StoredSettings::HasKey(""));
}

TEST_F(CollectableTest, DispersalThrowsAgainResetsTheCounterAndSettlesAfterAboutSixTenths) {
    engine::GameObject& ground = MakeGround(1.0f);
    Collectable& item = SpawnItem(CollectKind::Wood, {0, 2, 0}, &ground, "L1env12");
    engine::Ref<Collectable> ref(item);
    ASSERT_GT(FramesUntilCollectable(item), 0);
    // Carried and lifted off, while two of its siblings were already delivered.
    ref->collectActive = false;
    ref->transform().SetPosition({3.0f, 4.5f, -1.0f});
    StoredSettings::SetInt("L1env12", 2);

    ref->DisperseCollected();
    EXPECT_EQ(StoredSettings::GetInt("L1env12"), 0);
    EXPECT_NE(ref->gameObject().GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(ref->collectActive);

    const int frames = FramesUntilCollectable(*ref);
    EXPECT_GE(frames, 36);
    EXPECT_LE(frames, 39);
    EXPECT_FLOAT_EQ(ref->transform().position().y, 2.0f);
    const glm::vec3 p = ref->transform().position();
    EXPECT_GT(glm::length(glm::vec2(p.x - 3.0f, p.z + 1.0f)), 0.1f);  // thrown sideways
}

TEST_F(CollectableTest, AnItemThrownPastTheWalkableGroundSettlesOverItsNearestEdge) {
    engine::GameObject& ground = MakeGround(0.0f);
    // Walkable ground 10 m square around the origin, narrower than the floor the item lands on.
    auto& navigation = scene().System<engine::NavigationWorld>();
    navigation.AddWalkableBox({0.0f, -0.25f, 0.0f}, {5.0f, 0.25f, 5.0f});
    ASSERT_TRUE(navigation.Build());
    Collectable& outside = SpawnItem(CollectKind::Wood, {9.0f, 0.5f, 0.0f}, &ground);
    Collectable& inside = SpawnItem(CollectKind::Iron, {-2.0f, 0.5f, 1.0f}, &ground);
    engine::Ref<Collectable> out(outside), in(inside);
    const glm::vec3 insideThrown = inside.transform().position();
    ASSERT_GT(FramesUntilCollectable(outside), 0);

    engine::NavMeshHit below;
    const glm::vec3 o = out->transform().position();
    EXPECT_TRUE(navigation.SamplePosition({o.x, 0.0f, o.z}, 0.05f, &below)) << o.x << " " << o.z;
    EXPECT_LT(o.x, 5.0f);
    EXPECT_FLOAT_EQ(o.y, 1.0f);
    // One that lands on walkable ground stays where its throw took it.
    const glm::vec3 i = in->transform().position();
    EXPECT_LT(glm::length(glm::vec2(i.x - insideThrown.x, i.z - insideThrown.z)), 3.0f);
    EXPECT_TRUE(navigation.SamplePosition({i.x, 0.0f, i.z}, 0.05f, &below));
}

}  // namespace
