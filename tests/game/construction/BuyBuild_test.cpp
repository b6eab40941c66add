// Building sites: the trigger rules, what a delivery takes, the stored counts and their labels,
// and completing once.
#include <gtest/gtest.h>

#include "ConstructionFixture.h"
#include "game/carrying/DeliveryReceiver.h"
#include "game/construction/OutlineFill.h"
#include "platform/render/VirtualCamera.h"
#include "platform/physics/Collider.h"

namespace {

using Kind = int;
constexpr Kind W = CollectKind::Wood, P = CollectKind::Plastic, I = CollectKind::Iron;

class Sites : public ConstructionFixture {
protected:
    void SetUp() override {
        Launch();
        Frames(2);
    }
    // Steps frames until `site` has taken a delivery (a remaining count changed), at most `limit`.
    bool WaitForDelivery(BuyBuild& site, int limit = 30) {
        const int before = site.RemainingSum();
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (site.RemainingSum() != before) return true;
        }
        return false;
    }
};

TEST_F(Sites, DeliversOncePerVisitAndOnlyWithTheFingerLifted) {
    BuyBuild& hut = Site("hut");
    Carry(W, 6);
    Frames(30);

    input.Press({270, 480});  // held from here on, without a drag: the character stands
    StandOn(hut);
    Frames(20);
    EXPECT_EQ(hut.woodCountCurrent, 10) << "a held finger delivers nothing";
    EXPECT_EQ(Carried(W), 6);

    input.Release();
    ASSERT_TRUE(WaitForDelivery(hut));
    EXPECT_EQ(hut.woodCountCurrent, 4);

    Carry(W, 3);
    Frames(60);
    EXPECT_EQ(hut.woodCountCurrent, 4) << "staying inside delivers no more";
    EXPECT_EQ(Carried(W), 3);

    StepAway();
    Frames(3);
    StandOn(hut);
    ASSERT_TRUE(WaitForDelivery(hut));
    EXPECT_EQ(hut.woodCountCurrent, 1);
}

struct TakeCase {
    const char* site;
    int carried[3];
    int remainingAfter[3];  // the site's counts
    int carriedAfter[3];    // what stays in the stack
    int stored[3];          // the kinds' stored values
};

TEST_F(Sites, TakesOnlyWhatTheSiteStillNeedsFromAMixedStack) {
    const TakeCase cases[] = {
        {"hut", {15, 0, 3}, {0, 0, 0}, {5, 0, 3}, {-1, -1, -1}},
        {"shed", {2, 5, 1}, {1, 0, 0}, {0, 3, 1}, {1, -1, -1}},
        {"shed", {0, 0, 0}, {3, 2, 0}, {0, 0, 0}, {3, 2, -1}},  // an empty stack stores the counts as they are
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " with " + std::to_string(c.carried[0]) + "/" + std::to_string(c.carried[1]) +
                     "/" + std::to_string(c.carried[2]));
        RestartFresh();
        Frames(2);
        BuyBuild& site = Site(c.site);
        for (Kind k : {W, P, I}) Carry(k, c.carried[k]);
        Frames(30);
        StandOn(site);
        Frames(40);  // the delivery, and the items leaving the column one per frame
        for (Kind k : {W, P, I}) {
            EXPECT_EQ(k == W ? site.woodCountCurrent : k == P ? site.plasticCountCurrent : site.ironCountCurrent,
                      c.remainingAfter[k]) << "kind " << k;
            EXPECT_EQ(Carried(k), c.carriedAfter[k]) << "kind " << k;
            EXPECT_EQ(StoredSettings::GetInt(std::string(c.site) + (k == W ? "_wood" : k == P ? "_plastic" : "_iron")),
                      c.stored[k]) << "kind " << k;
        }
        StepAway();
        Frames(90);
        EXPECT_EQ(Buildings(), site.RemainingSum() == 0 ? 1 : 0) << "the completion check acts only when nothing remains";
    }
}

TEST_F(Sites, AFinishedKindStaysHiddenAfterARestartAndTheOutlineCountsOnlyOpenKinds) {
    BuyBuild& shed = Site("shed");
    Carry(P, 2);
    Frames(30);
    StandOn(shed);
    ASSERT_TRUE(WaitForDelivery(shed));
    // The 2 -> 0 roll reads "0" for its second half; the area hides only when the roll is over.
    int framesShowingZero = 0, framesToHide = 0;
    for (; framesToHide < 150 && shed.plasticCountTextArea->activeSelf(); ++framesToHide) {
        if (Label(shed.plasticCountText) == "0") ++framesShowingZero;
        Frame();
    }
    EXPECT_GE(framesToHide, 95) << "two frames of wait and a roll of pi/2 s";
    EXPECT_LE(framesToHide, 100);
    EXPECT_GE(framesShowingZero, 40) << "the final 0 is seen";
    EXPECT_EQ(StoredSettings::GetInt("shed_plastic"), -1);
    EXPECT_FALSE(shed.plasticCountTextArea->activeSelf()) << "the roll hides a kind that reached 0";
    EXPECT_TRUE(shed.woodCountTextArea->activeSelf());

    Restart();
    Frames(2);
    BuyBuild& again = Site("shed");
    EXPECT_FALSE(again.plasticCountTextArea->activeSelf());
    EXPECT_EQ(again.plasticCountTotal, 0);
    EXPECT_EQ(again.plasticCountCurrent, 0);
    EXPECT_EQ(again.woodCountTotal, 3);
    EXPECT_EQ(Label(again.woodCountText), "3");
    EXPECT_FLOAT_EQ(again.outline->fillAmount, 0.0f) << "2 of 5 were delivered, but only wood is still open";
}

TEST_F(Sites, ASecondQuickDeliveryStopsTheFirstRollAndRollsOnFromWhereItLeft) {
    BuyBuild& hut = Site("hut");
    Carry(W, 3);
    Frames(30);
    StandOn(hut);
    ASSERT_TRUE(WaitForDelivery(hut));
    Frames(20);  // the first roll is under way: 10 -> 7
    const int mid = std::stoi(Label(hut.woodCountText));
    EXPECT_GT(mid, 7);
    EXPECT_LT(mid, 10);

    StepAway();
    Carry(W, 4);
    Frames(25);
    StandOn(hut);
    ASSERT_TRUE(WaitForDelivery(hut));
    EXPECT_EQ(hut.woodCountCurrent, 3);
    Frame();
    EXPECT_EQ(Label(hut.woodCountText), "3") << "the first roll stops at its next step on the latest count";
    Frames(2);
    int previous = std::stoi(Label(hut.woodCountText));
    EXPECT_LE(previous, 7) << "the second roll starts from the count the first delivery left";
    EXPECT_GT(previous, 3);
    for (int i = 0; i < 100; ++i) {
        Frame();
        const int shown = std::stoi(Label(hut.woodCountText));
        EXPECT_LE(shown, previous);
        previous = shown;
    }
    EXPECT_EQ(previous, 3);
}

TEST_F(Sites, TwoPendingCompletionChecksCompleteTheSiteOnce) {
    BuyBuild& shed = Site("shed");
    Carry(W, 3);
    Carry(P, 2);
    Frames(30);
    StandOn(shed);
    ASSERT_TRUE(WaitForDelivery(shed));
    EXPECT_EQ(shed.RemainingSum(), 0);
    Frames(10);
    StepAway();  // leave and come back within the second: a second (empty) delivery, a second check
    Frames(3);
    StandOn(shed);
    Frames(10);
    StepAway();
    Frames(150);

    EXPECT_EQ(Buildings(), 1);
    EXPECT_EQ(shed.buildingManager->opendBuildCount, 1);
    EXPECT_EQ(StoredSettings::GetInt("shed_bought"), 1);
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::saleLevel), 0) << "one of two sites counted once opens nothing";
    EXPECT_FALSE(shed.isbuy);
    EXPECT_FLOAT_EQ(shed.outline->fillAmount, 0.0f);
    for (engine::Transform* piece : shed.transform().children()) EXPECT_EQ(piece->localScale(), glm::vec3(0.0f));
}

TEST_F(Sites, ABoughtSiteTakesNoDeliveryAfterARestartAndRaisesItsBuildingAgain) {
    StoredSettings::SetInt("hut_bought", 1);
    Restart();
    Frames(60);
    BuyBuild& hut = Site("hut");
    EXPECT_FALSE(hut.isbuy);
    EXPECT_FALSE(hut.buyArea->activeSelf());
    EXPECT_FALSE(hut.gameObject().GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(hut.buildingManager->opendBuildCount, 1);
    ASSERT_EQ(Buildings(), 1);
    for (engine::Transform* piece : hut.transform().children()) EXPECT_EQ(piece->localScale(), glm::vec3(0.0f));

    Carry(W, 4);
    Frames(30);
    StandOn(hut);
    Frames(30);
    EXPECT_EQ(Carried(W), 4);
    // The other site of the area is still for sale and is the only one the arrow may point at.
    EXPECT_EQ(AvailableForPurchase::Instance->_buyBuild.size(), 1u);
}

// Once its pieces have shrunk, a finished site lets go of everything that showed it (pad, plot,
// ghost, outline, labels, camera) and keeps its build position; a long column's last items still
// land on their label first. Both ways a site finishes: a delivery, and found bought at a launch.
TEST_F(Sites, AFinishedSiteLetsGoOfItsShrunkPiecesOnceTheLastItemHasLanded) {
    UseAreas(R"({ "areas": [ { "sites": [
      { "key": "big", "building": "hut", "position": [-5, 0, 0], "needs": { "wood": 50 } },
      { "key": "shed", "building": "hut", "position": [5, 0, 0], "needs": { "wood": 3, "plastic": 2 } } ] } ] })");
    for (const bool foundBought : {false, true}) {
        SCOPED_TRACE(foundBought ? "found bought" : "delivered");
        RestartFresh();
        if (foundBought) {
            StoredSettings::SetInt("big_bought", 1);
            Restart();
        }
        Frames(2);
        BuyBuild& big = Site("big");
        int landed = 0;
        big.gameObject().GetComponent<DeliveryReceiver>()->itemLanded.Add([&landed](const Collectable&) { ++landed; });
        if (!foundBought) {
            Carry(W, 50);
            Frames(60);
            StandOn(big);
            ASSERT_TRUE(WaitForDelivery(big));
            StepAway();
        }
        Frames(90);  // the completion, the shrink under way
        EXPECT_GT(big.transform().childCount(), 1u) << "the pieces linger a while after shrinking";
        Frames(300);

        EXPECT_EQ(landed, foundBought ? 0 : 50) << "every delivered item reached its label";
        ASSERT_EQ(big.transform().childCount(), 1u);
        EXPECT_EQ(big.transform().GetChild(0), big.buildPosTR.get());
        EXPECT_FALSE(big.outline.get());
        EXPECT_FALSE(big.buyArea.get());
        EXPECT_FALSE(big.woodCountText.get());
        EXPECT_FALSE(big.buyCamera.get());
        ASSERT_EQ(Buildings(), 1);
        const Build& building = *scene().FindObjectsOfType<Build>(true).front();
        ASSERT_TRUE(building.loadedBuild.get());
        EXPECT_EQ(building.loadedBuild->transform().position(), big.buildPosTR->position());
        EXPECT_TRUE(Site("shed").outline.get()) << "a site still for sale keeps its pieces";
    }
}

TEST_F(Sites, AStoredCountBeyondTheRequirementIsClampedToIt) {
    StoredSettings::SetInt("shed_wood", 50);
    StoredSettings::SetInt("shed_plastic", -7);
    Restart();
    Frames(2);
    BuyBuild& shed = Site("shed");
    EXPECT_EQ(shed.woodCountCurrent, 3);
    EXPECT_EQ(shed.plasticCountCurrent, 0);
}

TEST_F(Sites, AnEmptyOutlineFillsAlongItsEdgesInOrder) {
    OutlineFill& outline = *Site("hut").outline;
    const float side = outline.size.x;  // the test plot is square
    EXPECT_FLOAT_EQ(outline.FilledLength(0, 0.25f), side);
    EXPECT_FLOAT_EQ(outline.FilledLength(1, 0.25f), 0.0f);
    EXPECT_FLOAT_EQ(outline.FilledLength(1, 0.375f), side * 0.5f);
    EXPECT_FLOAT_EQ(outline.FilledLength(3, 1.0f), side);
    EXPECT_FLOAT_EQ(outline.FilledLength(3, 2.0f), side);
}

}  // namespace
