// A building site's delivery from the carried stack: what it takes per kind, where the items fly,
// and the landing event a site hears for its own items only.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/carrying/DeliveryReceiver.h"
#include "game/carrying/SiteDelivery.h"
#include "game/carrying/StackFixture.h"

namespace {

// Checks deliveries from a carried column to building sites: how many items of each kind leave,
// where each one lands, and which site's receiver hears of it. Each test settles items, carries
// them and lets the column come to rest before DeliverToSite is called, then advances time to look
// at the flights midway or after they end. The site built here gives each kind a counter at its
// own position, so an item that flew to the wrong kind's counter shows up as a distance.
class SiteDeliveryTest : public StackFixture {
protected:
    // A site object with a counter per kind (children, apart from each other) and a receiver.
    struct Site {
        engine::GameObject* object;
        std::array<engine::Transform*, CollectKind::Count> counters;
        DeliveryReceiver* receiver;
        // Passes the counters in kind order, wood, plastic, iron, and dereferences all three, so
        // MakeSite must have filled them first.
        KindTargets targets() const { return {*counters[0], *counters[1], *counters[2]}; }
    };

    Site MakeSite(glm::vec3 at) {
        engine::GameObject& o = scene().CreateObject("Site");
        o.transform().SetPosition(at);
        Site site{&o, {}, &o.AddComponent<DeliveryReceiver>()};
        // Spaces the counters 1.5 apart along x and 2 above the site: for a site at (-5, 0, 4) the
        // iron counter, kind 2, is at (-2, 2, 4). As children of the site they are destroyed along
        // with it.
        for (int kind = 0; kind < CollectKind::Count; ++kind)
            site.counters[kind] = &Target(at + glm::vec3(1.5f * static_cast<float>(kind), 2.0f, 0.0f), &o.transform());
        return site;
    }

    static std::vector<int> Kinds(const std::vector<engine::Ref<Collectable>>& items) {
        std::vector<int> kinds;
        for (const auto& item : items) kinds.push_back(item->collectID);
        return kinds;
    }
};

struct TakeCase {
    const char* what;
    std::vector<int> carried;  // bottom to top; 7 is a kind no site takes
    KindCounts needed;
    KindCounts takes;
    std::vector<int> left;  // the column afterwards, bottom to top
    // GoogleTest finds this by its name and prints the sentence for a failing case instead of the
    // struct's raw bytes.
    friend void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.what; }
};

class DeliveryTakes : public SiteDeliveryTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(DeliveryTakes, TakeTheSmallerOfCarriedAndNeededPerKindAndFlyEachToItsKindsCounter) {
    const TakeCase c = GetParam();
    std::vector<int> spawnKinds = c.carried;
    // A kind outside the known range is spawned as wood and gets its real number only once
    // settled: {7, 0} spawns as {0, 0}, and the loop below turns the first into 7 before it is
    // carried.
    for (int& kind : spawnKinds) kind = kind < CollectKind::Count ? kind : CollectKind::Wood;
    auto items = SettledItems(spawnKinds);
    for (size_t i = 0; i < items.size(); ++i) items[i]->collectID = c.carried[i];
    Carry(items);
    Seconds(1.5);
    const Site site = MakeSite({-5.0f, 0.0f, 4.0f});

    EXPECT_EQ(DeliverToSite(stack(), site.targets(), c.needed), c.takes);
    // Long enough for the flights and the re-seating to finish, yet short of the four seconds
    // after which delivered items are destroyed, so the loops below can still read every item.
    Seconds(1.5);

    EXPECT_EQ(Kinds(stack().collectionTrs), c.left);
    for (size_t i = 0; i < stack().collectionTrs.size(); ++i)
        EXPECT_NEAR(HeightAboveRoot(stack().collectionTrs[i]), stack().stackStepOffset * static_cast<float>(i), 1e-4f);
    for (const auto& item : items) {
        // This also keeps kind 7 from indexing past the three counters, since such an item is
        // never taken and stays active.
        if (item->gameObject().activeSelf()) continue;  // still carried
        const glm::vec3 counter = site.counters[item->collectID]->position();
        EXPECT_NEAR(glm::length(item->transform().position() - counter), 0.0f, 1e-4f) << "kind " << item->collectID;
    }
    EXPECT_TRUE(stack().collectActive);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeliveryTakes,
    ::testing::Values(
        TakeCase{"more wood than needed, iron not needed",
                 {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2}, {10, 0, 0}, {10, 0, 0},
                 {0, 0, 0, 0, 0, 2, 2, 2}},
        TakeCase{"needs beyond what is carried", {0, 1, 1, 2}, {5, 1, 3}, {1, 1, 1}, {1}},
        TakeCase{"an unknown kind is neither counted nor taken", {7, 0}, {5, 5, 5}, {1, 0, 0}, {7}},
        TakeCase{"a need below zero takes nothing", {0, 1}, {-1, 1, 0}, {0, 1, 0}, {0}},
        TakeCase{"an empty column", {}, {3, 3, 3}, {0, 0, 0}, {}}),
    [](const ::testing::TestParamInfo<TakeCase>& info) { return "case" + std::to_string(info.index); });

// The column shrinks from {0, 2, 0, 0, 1} to {0, 0, 1}, then to {0}, then to nothing, so every
// delivery finds what it asks for.
TEST_F(SiteDeliveryTest, ASiteHearsEachOfItsItemsLandOnItsCounterAndNothingOfOtherSites) {
    auto items = SettledItems({0, 2, 0, 0, 1});
    Carry(items);
    Seconds(1.5);
    Site a = MakeSite({-5.0f, 0.0f, 4.0f});
    Site b = MakeSite({5.0f, 0.0f, 4.0f});
    // Records the item's state at the moment of the event, since looking at it afterwards could
    // not tell whether it was already hidden and in place when the site heard.
    struct Heard {
        int kind;
        bool hidden;
        bool onCounter;
    };
    std::vector<Heard> heardByA, heardByB;
    auto listen = [](const Site& site, std::vector<Heard>& heard) {
        // Subscribed once, with the site as owner, for every delivery to come.
        site.receiver->itemLanded.Add(*site.object, [&heard, site](const Collectable& item) {
            const glm::vec3 counter = site.counters[item.collectID]->position();
            heard.push_back({item.collectID, !item.gameObject().activeSelf(),
                             glm::length(item.transform().position() - counter) < 1e-4f});
        });
    };
    listen(a, heardByA);
    listen(b, heardByB);

    EXPECT_EQ(DeliverToSite(stack(), a.targets(), {1, 0, 1}, a.receiver), (KindCounts{1, 0, 1}));
    Seconds(0.5);
    EXPECT_TRUE(heardByA.empty());  // still in the air
    Seconds(0.5);
    ASSERT_EQ(heardByA.size(), 2u);
    for (const Heard& h : heardByA) EXPECT_TRUE(h.hidden && h.onCounter) << "kind " << h.kind;
    // Compares the sum, 0 + 2, so that the test does not depend on which of the two lands first.
    EXPECT_EQ(heardByA[0].kind + heardByA[1].kind, CollectKind::Wood + CollectKind::Iron);

    DeliverToSite(stack(), b.targets(), {1, 1, 0}, b.receiver);
    Seconds(1.0);
    DeliverToSite(stack(), a.targets(), {1, 0, 0}, a.receiver);
    Seconds(1.0);
    EXPECT_TRUE(stack().collectionTrs.empty());
    // Site a gained just its own third item, although b's two landed in between.
    ASSERT_EQ(heardByA.size(), 3u);
    EXPECT_EQ(heardByA[2].kind, CollectKind::Wood);
    ASSERT_EQ(heardByB.size(), 2u);
    for (const Heard& h : heardByB) EXPECT_TRUE(h.hidden && h.onCounter) << "kind " << h.kind;
}

TEST_F(SiteDeliveryTest, NothingIsHeardFromASiteCounterOrReceiverThatWentAwayMidFlight) {
    enum class Gone { Site, Counter, Receiver };
    for (const Gone gone : {Gone::Site, Gone::Counter, Gone::Receiver}) {
        auto items = SettledItems({0});
        Carry(items);
        Seconds(1.5);
        Site site = MakeSite({-5.0f, 0.0f, 4.0f});
        int heard = 0;
        // Not owned by the site, so only the stack's own check keeps a gone receiver from being used.
        site.receiver->itemLanded.Add([&heard](const Collectable&) { ++heard; });

        DeliverToSite(stack(), site.targets(), {1, 0, 0}, site.receiver);
        // Still mid-flight: the test above hears nothing even half a second after a delivery.
        Seconds(0.3);
        // Destroying the site takes its counters and receiver too, while the other two cases
        // remove one part and leave the rest. The raw pointers in `site` may dangle from here on,
        // so the checks below go through `items` only.
        if (gone == Gone::Site) scene().Destroy(*site.object);
        if (gone == Gone::Counter) scene().Destroy(site.counters[CollectKind::Wood]->gameObject());
        if (gone == Gone::Receiver) scene().Destroy(*site.receiver);
        Seconds(1.0);
        EXPECT_EQ(heard, 0) << "case " << static_cast<int>(gone);
        ASSERT_TRUE(items[0]);
        EXPECT_FALSE(items[0]->gameObject().activeSelf());  // hidden where its flight ended
        // Brings the time since the delivery to 4.3 seconds, just past the item's lifetime.
        Seconds(3.0);
        EXPECT_FALSE(items[0]);  // destroyed four seconds after leaving the column, as always
    }
}

}  // namespace
