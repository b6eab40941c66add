// Buildings: the raise piece by piece, the steady payout, the banknote pile and the pickup.
#include <gtest/gtest.h>

#include <cmath>

#include "ConstructionFixture.h"
#include "game/construction/Banknot.h"
#include "game/construction/CreateMoney.h"
#include "game/construction/MoneyCollect.h"
#include "game/construction/MoneyCreating.h"
#include "game/scenes/StateSummary.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/render/MeshRenderer.h"

namespace {

// The hut of the fixture is bought before the start, so its building is raised on the first frames.
class BoughtHut : public ConstructionFixture {
protected:
    void SetUp() override {
        StoredSettings::SetInt("hut_bought", 1);
        Launch();
        Frame();
    }
    Build& HutBuilding() {
        for (Build* b : scene().FindObjectsOfType<Build>(true))
            if (b->gameObject().name == "Building hut") return *b;
        throw std::logic_error("the hut has no building yet");
    }
    // Frames until the hut's building exists (its site's pieces shrink first).
    Build& WaitForBuilding() {
        for (int i = 0; i < 120 && Buildings() == 0; ++i) Frame();
        return HutBuilding();
    }
    MoneyCreating& Pile() { return *HutBuilding().gameObject().GetComponentInChildren<MoneyCreating>(); }
    std::vector<Banknot*> Banknotes() { return scene().FindObjectsOfType<Banknot>(); }
    double Now() { return engine.time().time; }

    // Staying clear of the pile: nothing is picked up unless a test walks there.
    engine::haptics::RecordingHaptics haptics;
    engine::haptics::ScopedHapticsDevice useHaptics{haptics};
};

TEST_F(BoughtHut, PiecesRiseOneAfterAnotherAndProductionStartsAfterTheLast) {
    Build& build = WaitForBuilding();
    Frame();  // the building's first frame: the model loads
    ASSERT_EQ(build.chldTR.size(), 3u);  // walls, door, roof
    const double loaded = Now();
    auto scaleOf = [&](size_t i) { return build.chldTR[i]->localScale().x; };
    EXPECT_GT(scaleOf(0), 0.0f) << "the first piece starts at once";
    EXPECT_EQ(scaleOf(1), 0.0f);
    EXPECT_EQ(scaleOf(2), 0.0f);
    while (Now() < loaded + 0.1 - 1e-9) Frame();
    EXPECT_GT(scaleOf(1), 0.0f);
    EXPECT_EQ(scaleOf(2), 0.0f);
    // A piece bulges past its size, then settles on exactly it.
    float peak = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        peak = std::max(peak, scaleOf(2) / build.chldSize[2].x);
    }
    EXPECT_NEAR(peak, 4.0f / 3.0f, 0.03f);  // sampled once a frame around its top
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(build.chldTR[i]->localScale(), build.chldSize[i]);

    // Production starts 0.3 s and one frame after loading; CreateMoney records its pulsing parts
    // when its 2 s delay ends.
    const auto& firstScale = build.loadedBuild->GetComponent<CreateMoney>()->firstScale;
    while (Now() < loaded + 0.3 + 2.0 - 1e-9) Frame();
    EXPECT_TRUE(firstScale.empty());
    Frames(2);
    EXPECT_EQ(firstScale.size(), 1u);
}

TEST_F(BoughtHut, OneBuildingPaysItsValueEveryPauseAfterAFirstRandomWait) {
    Build& build = WaitForBuilding();
    Frame();
    const double loaded = Now();
    const int32_t start = Globals::moneyAmount;
    std::vector<double> paid;
    int32_t seen = start;
    while (Now() < loaded + 12.0) {
        Frame();
        if (Globals::moneyAmount != seen) {
            EXPECT_EQ(Globals::moneyAmount, seen + 1) << "one payout at a time, of banknotValue";
            seen = Globals::moneyAmount;
            paid.push_back(Now());
        }
    }
    ASSERT_GE(paid.size(), 8u);
    EXPECT_GE(paid[0], loaded + 0.3 + 2.0 - 1e-6) << "the raise (0.1 s per piece) and the 2 s delay come first";
    EXPECT_LE(paid[0], loaded + 0.3 + 2.0 + 2.0 + 0.1);
    // Every later payout comes spawnTime plus 0.1 s per pulsing part (the roof) after the last.
    const double pause = build.loadedBuild->GetComponent<CreateMoney>()->spawnTime + 0.1;
    for (size_t i = 1; i < paid.size(); ++i) EXPECT_NEAR(paid[i] - paid[i - 1], pause, 1.5 / 60.0) << i;
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::money), Globals::moneyAmount);
}

TEST_F(BoughtHut, ThePileFillsItsSpotsLayerByLayerUpToItsLimit) {
    WaitForBuilding();
    MoneyCreating& pile = Pile();
    Seconds(pile.spawnTime * (pile.maxLimit + 4) + 1.0);
    const auto notes = Banknotes();
    ASSERT_EQ(notes.size(), static_cast<size_t>(pile.maxLimit));
    EXPECT_EQ(pile.moneyCollecting->moneyNum, pile.maxLimit);

    // The i-th banknote lies on spot i mod p, raised by (i div p) / 3.
    const size_t spots = pile.moneyInstantiatePoint.size();
    for (size_t i = 0; i < notes.size(); ++i) {
        const glm::vec3 spot = pile.moneyInstantiatePoint[i % spots]->position();
        const glm::vec3 at = notes[i]->transform().position();
        EXPECT_NEAR(glm::distance(at, spot + glm::vec3(0.0f, static_cast<float>(i / spots) / 3.0f, 0.0f)), 0.0f, 1e-4f) << i;
    }
}

TEST_F(BoughtHut, OnlyTheCharacterPicksABanknoteUpAndItPaysAtTheTouch) {
    WaitForBuilding();
    MoneyCreating& pile = Pile();
    Seconds(pile.spawnTime * (pile.maxLimit + 2) + 1.0);
    ASSERT_EQ(pile.moneyCollecting->moneyNum, pile.maxLimit);
    Banknot& top = *Banknotes().back();
    const glm::vec3 at = top.transform().position();

    // Close enough for the magnet's sphere, not for the character's own collider.
    MoveTo(at + glm::vec3(0.0f, 0.0f, 1.9f));
    Frames(10);
    EXPECT_FALSE(top.picked());
    EXPECT_EQ(pile.moneyCollecting->moneyNum, pile.maxLimit);

    const int32_t before = Globals::moneyAmount;
    int paidAtTouch = 0;
    MoveTo(at);
    for (int i = 0; i < 5 && paidAtTouch == 0; ++i) {
        Frame();
        if (top.picked()) paidAtTouch = Globals::moneyAmount - before;
    }
    EXPECT_GE(paidAtTouch, top.banknotValue) << "the value is paid the moment it is touched";
    EXPECT_LT(pile.moneyCollecting->moneyNum, pile.maxLimit);
    engine::Ref<Banknot> flying = &top;
    Frames(30);
    EXPECT_FALSE(flying) << "it flew to the money target and was destroyed there";
    ASSERT_FALSE(haptics.pulses().empty());
    EXPECT_EQ(haptics.pulses().back().kind, engine::haptics::HapticKind::LightImpact);

    // Picked from a full pile: the producer lays the next one after its next pause.
    StepAway();
    const int32_t left = pile.moneyCollecting->moneyNum;
    Seconds(pile.spawnTime + 0.1);
    EXPECT_EQ(pile.moneyCollecting->moneyNum, left + 1);
}

TEST_F(BoughtHut, TheFirstSpeedUpToEndRestoresTheFirstPause) {
    WaitForBuilding();
    MoneyCreating& pile = Pile();
    const float first = pile.firstSpawnTime;
    pile.spawnSpeed();
    EXPECT_EQ(pile.spawnTime, pile.spawnTurboTime);
    Seconds(2.0);
    pile.spawnSpeed();
    Seconds(3.2);
    EXPECT_EQ(pile.spawnTime, first) << "the first speed-up ended while the second runs";
}

TEST_F(BoughtHut, AnAreaWithOneSiteBoughtBeforeTheStartOpensWhenTheOtherCompletes) {
    WaitForBuilding();
    BuyBuild& shed = Site("shed");
    EXPECT_EQ(shed.buildingManager->opendBuildCount, 1);
    Carry(CollectKind::Wood, 3);
    Carry(CollectKind::Plastic, 2);
    Frames(30);
    StandOn(shed);
    Seconds(1.5);
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::saleLevel), 1);
    EXPECT_TRUE(HasSite("barn"));
    EXPECT_EQ(shed.buildingManager->opendBuildCount, 0);
}

}  // namespace

namespace {

TEST_F(BoughtHut, TheStateSummaryCountsProgressFromTheStoredKeysAndTheMoneyEarned) {
    StoredSettings::SetInt("shed_wood", 1);  // 2 of its 3 wood delivered
    Restart();
    const int32_t start = Globals::moneyAmount;
    Seconds(5.0);
    ASSERT_GT(Globals::moneyAmount, start) << "the hut has paid";
    ui->MoneyUpdate(-1);  // a purchase is no earning
    const nlohmann::json progress = GameStateSummary(engine)["progress"];
    EXPECT_EQ(progress["sitesBought"], 1);
    EXPECT_EQ(progress["areasOpen"], 1);
    EXPECT_EQ(progress["itemsDelivered"], 10 + 2);
    EXPECT_EQ(progress["moneyEarned"], Globals::moneyAmount + 1 - start);
}

}  // namespace
