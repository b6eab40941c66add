// Sale areas: which are placed for a stored "saleLevel", opening the next one with its camera
// preview, and trimming the drop pattern to what the open sites still need.
#include <gtest/gtest.h>

#include "ConstructionFixture.h"
#include "game/carrying/CollectableArrangement.h"
#include "game/construction/CameraManager.h"
#include "game/construction/IndicatorManager.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"

namespace {

class Sale : public ConstructionFixture {
protected:
    int PlacedAreas() { return static_cast<int>(scene().FindObjectsOfType<BuildingManager>(true).size()); }
    AvailableForPurchase& sale() { return *AvailableForPurchase::Instance; }
    IndicatorManager& indicator() { return *IndicatorManager::Instance; }
    bool HasControl() { return PlayerController::hasControl(); }
    // Delivers what the site needs and waits for its completion check.
    void Complete(BuyBuild& site) {
        const int32_t needs[3] = {site.woodCountCurrent, site.plasticCountCurrent, site.ironCountCurrent};
        for (int k = 0; k < 3; ++k)
            if (needs[k] > 0) Carry(k, needs[k]);
        Frames(30);
        StandOn(site);
        Seconds(1.1);
        StepAway();
    }
};

struct PlacementCase {
    int stored;
    int placed;
    int current;
    const char* currentSite;
};

TEST_F(Sale, PlacesEveryAreaUpToTheStoredOneAtTheSamePositionAndClampsAPastOne) {
    const PlacementCase cases[] = {
        {0, 1, 0, "hut"},
        {2, 3, 2, "mill"},
        {9, 3, 2, "mill"},  // a damaged or edited save: past the last of the three areas
        {-4, 1, 0, "hut"},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE("stored saleLevel " + std::to_string(c.stored));
        RestartFresh();
        StoredSettings::SetInt(StoredKeys::saleLevel, c.stored);
        Frame();
        EXPECT_EQ(PlacedAreas(), c.placed);
        EXPECT_EQ(sale().SaleLevel(), c.current);
        for (BuildingManager* area : scene().FindObjectsOfType<BuildingManager>(true))
            EXPECT_EQ(area->transform().position(), data.layout.origin);
        // The arrow's list is the current area's sites.
        ASSERT_FALSE(indicator()._buyBuildsTR.empty());
        EXPECT_EQ(indicator()._buyBuildsTR.front().get(), &Site(c.currentSite).transform());
        EXPECT_EQ(StoredSettings::GetInt(StoredKeys::saleLevel), c.stored) << "reading clamps, it does not rewrite";
    }
}

TEST_F(Sale, OpeningTheNextAreaPreviewsEachNewSiteAndHandsControlBack) {
    StoredSettings::SetInt("hut_bought", 1);
    Restart();
    Frames(2);
    ASSERT_TRUE(HasControl());
    BuyBuild& shed = Site("shed");
    Carry(CollectKind::Wood, 3);
    Carry(CollectKind::Plastic, 2);
    Frames(30);
    StandOn(shed);
    // The completion check runs 1 s after the delivery; the area opens in that frame.
    for (int i = 0; i < 120 && StoredSettings::GetInt(StoredKeys::saleLevel) == 0; ++i) Frame();
    ASSERT_EQ(StoredSettings::GetInt(StoredKeys::saleLevel), 1);
    const double opened = engine.time().time;
    EXPECT_EQ(PlacedAreas(), 2);
    EXPECT_FALSE(HasControl()) << "the preview takes control away at once";
    EXPECT_FLOAT_EQ(CameraManager::Instance->fovPlayerTarget,
                    CameraManager::FovAt(data.construction.playerFov.first, data.construction.playerFov.last, 1, 3));

    BuyBuild& barn = Site("barn");
    auto* brain = scene().FindObjectOfType<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    while (engine.time().time < opened + 1.0 - 1e-9) Frame();
    EXPECT_EQ(barn.buyCamera->priority, 2) << "one site: its camera outranks the character's for 1.5 s";
    Frame();
    EXPECT_EQ(brain->liveCamera(), barn.buyCamera.get());
    while (engine.time().time < opened + 2.5 - 1e-9) {
        EXPECT_FALSE(HasControl());
        Frame();
    }
    EXPECT_EQ(barn.buyCamera->priority, 0);
    EXPECT_TRUE(HasControl()) << "the preview of one site lasts 1 + 1.5 s";
    Frame();
    EXPECT_EQ(brain->liveCamera(), platform.player.camera);
    ASSERT_EQ(indicator()._buyBuildsTR.size(), 1u);
    EXPECT_EQ(indicator()._buyBuildsTR.front().get(), &barn.transform());
}

TEST_F(Sale, CompletingTheLastAreaOpensNothing) {
    StoredSettings::SetInt(StoredKeys::saleLevel, 2);
    Restart();
    Frames(2);
    Complete(Site("mill"));
    Frames(60);
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::saleLevel), 2);
    EXPECT_EQ(PlacedAreas(), 3);
    EXPECT_TRUE(HasControl()) << "no preview";
}

TEST_F(Sale, AnOlderAreaCompletingLateDoesNotOpenTheAreaAfterNext) {
    // Quit in the half second between "saleLevel" going up and the last site's bought flag: that
    // site has nothing left to take but is not bought yet.
    StoredSettings::SetInt(StoredKeys::saleLevel, 1);
    StoredSettings::SetInt("hut_bought", 1);
    for (const char* key : {"shed_wood", "shed_plastic", "shed_iron"}) StoredSettings::SetInt(key, -1);
    Restart();
    Seconds(2.0);
    EXPECT_EQ(StoredSettings::GetInt("shed_bought"), 1) << "it completes by itself";
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::saleLevel), 1);
    EXPECT_EQ(PlacedAreas(), 2);
    EXPECT_TRUE(HasControl());
}

struct TrimCase {
    const char* needs;    // the site's requirement, as JSON
    std::vector<std::string> calls;  // the current pattern after each switch to the hole
};

TEST_F(Sale, RequirementsTurnTheKindsNoOpenSiteNeedsIntoEmptySlotsOfTheCurrentPattern) {
    const TrimCase cases[] = {
        {R"({ "plastic": 2, "iron": 2 })", {"3123", "3323"}},  // the second after plastic was delivered
        {R"({ "wood": 1, "plastic": 1, "iron": 1 })", {"0120", "0320"}},
        {R"({ "wood": 1 })", {"0330", "0330"}},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.needs);
        UseAreas(std::string(R"({ "areas": [ { "sites": [ { "key": "a", "building": "hut", "position": [0, 0, 0], "needs": )") +
                 c.needs + " } ] } ] }");
        *data.carrying.arrangement = CollectableArrangement::FromPatterns({"0120", "0120"});
        RestartFresh();
        Frame();
        sale().RequirementsSets();
        EXPECT_EQ(data.carrying.arrangement->Collectables[0], c.calls[0]);
        Site("a").plasticCountCurrent = 0;
        sale().RequirementsSets();
        EXPECT_EQ(data.carrying.arrangement->Collectables[0], c.calls[1]);
        EXPECT_EQ(data.carrying.arrangement->Collectables[1], "0120") << "other levels are untouched";
    }
    // The next run starts from the authored patterns again.
    RestartFresh();
    EXPECT_EQ(data.carrying.arrangement->Collectables[0], "0120");
}

}  // namespace
