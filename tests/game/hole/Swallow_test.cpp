// Swallowing: what the detector does to objects by tier, the fall through the opening, the
// landing payout with its items, and freezing again what was pulled but stayed up.
#include <gtest/gtest.h>

#include "HoleFixture.h"
#include "game/carrying/Collectable.h"
#include "game/popups/Point.h"
#include "game/popups/PopupPrefabs.h"
#include "game/state/GameManager.h"
#include "game/state/UIManager.h"
#include "platform/physics/Collision.h"

namespace {

using hole_testing::HoleFixture;

// An item template: an object with a Collectable of `kind` (no body: the test only counts them).
engine::Prefab TestItem(int kind) {
    return engine::Prefab("Item", [kind](engine::Scene& s) -> engine::GameObject& {
        engine::GameObject& o = s.CreateObject("Item");
        o.tag = "TestItem";
        o.AddComponent<Collectable>().collectID = kind;
        return o;
    });
}

class Swallowing : public HoleFixture {
protected:
    Swallowing() {
        BuildHole();
        {
            engine::Scene::BuildScope scope(scene());
            UIManager& ui = scene().CreateObject("UIManager").AddComponent<UIManager>();
            gameManager = &scene().CreateObject("GameManager").AddComponent<GameManager>();
            gameManager->ui = &ui;
        }
        SettleHole();
        controller->GameStart();  // the detector is on
    }
    void GiveItems(Environments& e, int coins) {
        e.coinCount = coins;
        e.coinPrefabs = {TestItem(0), TestItem(1), TestItem(2)};
        e.point = MoneyPopupPrefab();
    }
    std::vector<int> ItemKinds() {
        std::vector<int> kinds;
        for (engine::GameObject* o : scene().FindGameObjectsWithTag("TestItem")) kinds.push_back(o->GetComponent<Collectable>()->collectID);
        return kinds;
    }
    GameManager* gameManager = nullptr;
};

TEST_F(Swallowing, AnObjectTheHoleCanTakeFallsThroughLandsPaysOnceAndScattersItsItems) {
    Environments& cone = AddObject(0, 0.3f, -5.0f, 12);
    GiveItems(cone, 2);
    Globals::collectCounter = 3;  // pattern "0120": slots 3 and 4 are '0' and '0'
    const int money = Globals::moneyAmount;
    bool seenOutOfSight = false;
    for (int i = 0; i < 180 && cone.gameObject().activeSelf(); ++i) {
        Frame();
        // On the platform it meets everything; out of the hole camera's sight only the ground.
        const engine::Rigidbody* body = cone.rb.get();
        if (!body || !cone.gameObject().activeSelf()) continue;
        if (cone.TopHeight() > 0.0f) {
            EXPECT_FALSE(body->staticContactsOnly());
        }
        if (cone.TopHeight() < cone.outOfSightHeight - 1.0f) {
            EXPECT_TRUE(body->staticContactsOnly());
            seenOutOfSight = true;
        }
    }
    EXPECT_TRUE(seenOutOfSight);
    EXPECT_FALSE(scene().FindObjectsOfType<Point>().empty()) << "a money popup where it landed";
    EXPECT_FALSE(cone.gameObject().activeSelf()) << "it fell and landed";
    EXPECT_FALSE(cone.hitActive);
    EXPECT_EQ(Globals::moneyAmount, money + 5);
    EXPECT_EQ(ItemKinds(), (std::vector<int>{0, 0}));
    EXPECT_EQ(Globals::collectCounter, 5);
    for (engine::GameObject* o : scene().FindGameObjectsWithTag("TestItem")) {
        const Collectable& item = *o->GetComponent<Collectable>();
        EXPECT_EQ(item.malzemeName, "L0env12");
        EXPECT_EQ(item.ground.get(), &lower->transform());
    }
    ASSERT_NE(cone.rb.get(), nullptr);
    EXPECT_TRUE(cone.rb->isKinematic()) << "its body rests with it, out of the world";

    // A refill stands it again where it stood, still, and the hole takes it once more.
    cone.Respawn();
    EXPECT_TRUE(cone.gameObject().activeSelf());
    EXPECT_NEAR(cone.transform().position().x, 0.3f, 1e-4f);
    EXPECT_NEAR(cone.transform().position().z, -5.0f, 1e-4f);
    EXPECT_TRUE(cone.rb->isKinematic());
    EXPECT_TRUE(cone.collectActive && cone.hitActive);
    for (int i = 0; i < 180 && cone.gameObject().activeSelf(); ++i) Frame();
    EXPECT_FALSE(cone.gameObject().activeSelf()) << "swallowed again";
    EXPECT_EQ(Globals::moneyAmount, money + 10);
}

// Off the edge of the lower ground: it falls beside every ground, so once its top is below the
// lowest ground's bottom it is taken away unpaid, and what stood on it goes too.
TEST_F(Swallowing, AnObjectFallingBesideEveryGroundIsTakenAwayUnpaid) {
    Environments& off = AddObject(0, 0.0f, 30.0f, 20);
    Environments& rider = AddObject(0, 0.0f, 30.0f, 21);
    rider.transform().SetPosition({0.0f, 0.6f, 30.0f});
    off.above.emplace_back(&rider);
    off.lostHeight = rider.lostHeight = -11.0f;  // the lower ground's bottom
    Frame();
    off.transform().SetPosition({0.0f, -5.0f, 30.0f});  // already under the hole platform
    off.Release();
    const int money = Globals::moneyAmount;
    for (int i = 0; i < 120 && off.gameObject().activeSelf(); ++i) Frame();
    EXPECT_FALSE(off.gameObject().activeSelf());
    EXPECT_LT(off.TopHeight(), -11.0f);
    EXPECT_GT(off.TopHeight(), -12.0f) << "taken away as soon as it passed the ground";
    EXPECT_EQ(Globals::moneyAmount, money);
    EXPECT_FALSE(rider.rb->isKinematic()) << "what stood on it was let go";
}

TEST_F(Swallowing, ATierAboveTheHoleShakesInPlaceAndNeverFalls) {
    Environments& car = AddObject(1, 0.3f, -5.0f, 0);
    const glm::vec3 home = car.transform().position();
    float farthest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Frame();
        farthest = std::max(farthest, glm::distance(car.transform().position(), home));
    }
    EXPECT_GT(farthest, 0.02f) << "it shook towards the hole";
    EXPECT_LE(farthest, 0.1001f);
    EXPECT_TRUE(car.gameObject().activeSelf());
    EXPECT_TRUE(car.rb->isKinematic());
    // Away from the hole it rests where it stood.
    hole->transform().SetPosition({8.0f, 0.0f, -5.0f});
    Seconds(0.5);
    EXPECT_NEAR(glm::distance(car.transform().position(), home), 0.0f, 1e-5f);
    EXPECT_TRUE(car.collectActive);
}

TEST_F(Swallowing, APulledObjectThatStaysOutOfTheDetectorForASecondIsFrozenHalfASecondLater) {
    // Too wide to fall through a hole of radius 1: it rests across the opening.
    Environments& plank = AddObject(0, 0.0f, -5.0f, 3, {3.0f, 0.3f, 3.0f});
    Seconds(0.6);
    ASSERT_FALSE(plank.rb->isKinematic()) << "the detector let it go";
    hole->transform().SetPosition({9.0f, 0.0f, -5.0f});  // the detector leaves it behind
    Seconds(1.0);
    EXPECT_FALSE(plank.rb->isKinematic());
    Seconds(0.7);
    EXPECT_TRUE(plank.rb->isKinematic()) << "frozen where it lies";
    EXPECT_GE(plank.transform().position().y, -0.5f);
}

TEST_F(Swallowing, WhatStandsOnAnObjectGoesOnceItHasLeftItsSpotAndFreezesAgainWhereItRests) {
    Environments& base = AddObject(2, 6.0f, 4.0f, 0);
    Environments& top = AddObject(2, 6.0f, 4.0f, 1);
    top.transform().SetPosition({6.0f, 0.6f, 4.0f});
    base.above.emplace_back(&top);
    Frame();
    base.Release();
    Frames(5);
    EXPECT_FALSE(base.rb->isKinematic());
    EXPECT_TRUE(top.rb->isKinematic()) << "its support has not gone anywhere yet";
    base.transform().SetPosition({6.4f, 0.0f, 4.0f});
    Frames(2);
    EXPECT_FALSE(top.rb->isKinematic());
    Seconds(3.0);  // it drops onto the ground and lies still
    EXPECT_TRUE(top.rb->isKinematic()) << "frozen again where it came to rest";
    EXPECT_LT(top.transform().position().y, 0.5f);
}

// A block let go is frozen only once it rests on something: never while it still falls, however
// long that takes, nor at the top of a bounce, where it is still for an instant.
TEST_F(Swallowing, ABlockLetGoIsNeverFrozenInTheAir) {
    struct Case {
        const char* what;
        float height;      // where it stood on its support
        float drag;        // slows its fall
        float throwSpeed;  // upwards, once it is let go
    };
    const Case cases[] = {
        {"still falling slowly after five seconds", 30.0f, 2.0f, 0.0f},
        {"thrown up, at the top of its flight after one and a half seconds", 0.6f, 0.0f, 14.0f},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Environments& base = AddObject(2, 6.0f, 4.0f, number++);
        Environments& top = AddObject(2, 6.0f, 4.0f, number++);
        top.transform().SetPosition({6.0f, c.height, 4.0f});
        base.above.emplace_back(&top);
        Frame();
        top.rb->SetDrag(c.drag);
        base.Release();
        base.transform().SetPosition({7.0f, 0.0f, 4.0f});
        Frames(2);
        ASSERT_FALSE(top.rb->isKinematic()) << "let go";
        top.rb->SetVelocity({0.0f, c.throwSpeed, 0.0f});
        float frozenAt = -1.0f;  // the height where it was first frozen
        for (int f = 0; f < 12 * 60; ++f) {
            Frame();
            if (frozenAt < 0.0f && top.rb->isKinematic()) frozenAt = top.transform().position().y;
        }
        EXPECT_LT(frozenAt, 0.3f) << "frozen in the air";
        EXPECT_GE(frozenAt, -0.01f) << "frozen once it lay on the ground";
        top.gameObject().SetActive(false);
        base.gameObject().SetActive(false);
    }
}

TEST_F(Swallowing, WhatCameToRestOnAnObjectAgainGoesWhenThatObjectIsPulledASecondTime) {
    Environments& base = AddObject(2, 6.0f, 4.0f, 0);
    Environments& top = AddObject(2, 6.0f, 4.0f, 1);
    top.transform().SetPosition({6.0f, 0.6f, 4.0f});
    base.above.emplace_back(&top);
    Frame();
    // A first pull that only nudges the base: the top is let go and freezes again.
    base.Release();
    base.transform().SetPosition({6.3f, 0.0f, 4.0f});
    Seconds(3.0);
    ASSERT_TRUE(top.rb->isKinematic());
    // Both stayed up and were frozen, the top come to rest on the base once more.
    base.rb->SetKinematic(true);
    top.transform().SetPosition({6.3f, 0.6f, 4.0f});
    // A second pull takes the base away: the top must not stay floating where it was.
    base.Release();
    base.transform().SetPosition({9.0f, 0.0f, 4.0f});
    Frames(2);
    EXPECT_FALSE(top.rb->isKinematic());
}

TEST_F(Swallowing, ALandingPaysOnceAndAnObjectWithoutSlotsScattersNothing) {
    Environments& bench = AddObject(0, 6.0f, 4.0f, 7);
    GiveItems(bench, 0);
    Frame();
    engine::Collider& lowerCollider = *lower->GetComponent<engine::Collider>();
    engine::Collider& own = *bench.gameObject().GetComponent<engine::Collider>();
    const engine::Collision landing{lowerCollider, *lower, nullptr, own, glm::vec3(0.0f), {}};
    const int money = Globals::moneyAmount;
    bench.OnCollisionEnter(landing);
    bench.OnCollisionEnter(landing);
    EXPECT_EQ(Globals::moneyAmount, money + 5);
    EXPECT_EQ(Environments::swallowedCount > 0, true);
    EXPECT_TRUE(ItemKinds().empty());
    EXPECT_FALSE(scene().FindObjectsOfType<Point>(true).empty()) << "the popup still shows";
    // A landing on anything not tagged "Ground" is no landing.
    Environments& other = AddObject(0, -6.0f, 4.0f, 8);
    Frame();
    const engine::Collision onUpper{*groundCollider, *ground, nullptr, *other.gameObject().GetComponent<engine::Collider>(),
                                    glm::vec3(0.0f), {}};
    other.OnCollisionEnter(onUpper);
    EXPECT_TRUE(other.hitActive);
}

TEST_F(Swallowing, EmptySlotsMarkSmallObjectsUsedUpAndAMissingPatternScattersNothing) {
    struct Case {
        int tier;
        std::vector<std::string> patterns;  // empty: the object has no pattern at all
        int expectedStored;                 // -1: not written (items reset it to 0 on their first frame)
        size_t expectedItems;
    } cases[] = {
        {0, {"3"}, 1, 0},      // an empty slot on a small object: used up
        {1, {"x3"}, 1, 0},     // any character but 0, 1, 2 is an empty slot
        {2, {"3"}, -1, 0},     // a large object is never marked by empty slots
        {0, {"21"}, 0, 2},     // iron and plastic: the items set their source's key back to 0
        {0, {}, -1, 0},        // no pattern: nothing scattered, nothing marked, no division by 0
    };
    int number = 20;
    for (const Case& c : cases) {
        for (engine::GameObject* o : scene().FindGameObjectsWithTag("TestItem")) engine::Destroy(*o);
        Frame();
        Globals::collectCounter = 0;
        CollectableArrangement patterns =
            c.patterns.empty() ? CollectableArrangement() : CollectableArrangement::FromPatterns(c.patterns);
        Environments& e = AddObject(c.tier, 6.0f, 4.0f, number);
        GiveItems(e, 2);
        e._collectableArrangement = &patterns;
        const std::string key = e.EnvironmentKey();
        e.HitGround(lower->transform());
        Frame();
        EXPECT_EQ(StoredSettings::HasKey(key) ? StoredSettings::GetInt(key) : -1, c.expectedStored) << key;
        EXPECT_EQ(ItemKinds().size(), c.expectedItems) << key;
        EXPECT_EQ(Globals::collectCounter, 2) << "every slot moves the shared counter on";
        engine::Destroy(e.gameObject());
        ++number;
    }
}

}  // namespace
