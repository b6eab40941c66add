// The levels of the game's own data: an old save opens on the first level as it was, a built city
// raises Win and the finish screen, and NEXT opens the next city fresh with the money and the
// upgrades kept; the keys of one level never touch another's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "game/construction/AvailableForPurchase.h"
#include "game/construction/BuyBuild.h"
#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"
#include "game/state/GameManager.h"
#include "game/state/Globals.h"
#include "game/state/LevelManager.h"
#include "game/state/StoredSettings.h"
#include "game/state/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace {

class LevelProgression : public testing_support::EngineFixture {
protected:
    LevelProgression() {
        Globals::Reset();
        StoredSettings::Bind(store.get());
        const char* dir = std::getenv("SINKHOLE_DATA");
        data = LoadGameData(dir && *dir ? dir : "data");
    }
    ~LevelProgression() override {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }
    void Launch() {
        RegisterGameScenes(engine, data);
        engine.scenes().LoadNow("MainScene");
    }
    int BoughtSites() {
        int bought = 0;
        for (const BuyBuild* site : scene().FindObjectsOfType<BuyBuild>(true)) bought += site->IsBought() ? 1 : 0;
        return bought;
    }
    bool FinishShown() {
        const engine::GameObject* finish = GameManager::Instance->ui->finishCanvas.get();
        return finish && finish->activeInHierarchy();
    }
    // Marks every site of level `index` bought and its last area current, as a save of a city
    // built to the end holds it.
    void BuildCityInSave(size_t index) {
        const ConstructionData& c = data.levelData[index].characterPlatform.construction;
        for (const AreaDescription& area : c.areas)
            for (const SiteDescription& site : area.sites) StoredSettings::SetInt(site.BoughtKey(), 1);
        StoredSettings::SetInt(data.levels[index].keyPrefix + "saleLevel", static_cast<int32_t>(c.areas.size()) - 1);
    }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    GameData data;
};

TEST_F(LevelProgression, ASaveFromBeforeLevelsOpensOnTheFirstLevelWithItsProgressAsItIs) {
    // Keys as a save made before levels existed holds them: no level position, no prefixes.
    StoredSettings::SetInt(StoredKeys::gameopened, 1);
    StoredSettings::SetInt(StoredKeys::money, 777);
    StoredSettings::SetInt(StoredKeys::saleLevel, 1);
    StoredSettings::SetInt(StoredKeys::holeLevel, 4);
    for (const SiteDescription& site : data.levelData[0].characterPlatform.construction.areas[0].sites)
        StoredSettings::SetInt(site.BoughtKey(), 1);
    StoredSettings::SetInt("L0env3", 1);
    Launch();
    Seconds(1.0);
    EXPECT_EQ(StoredKeys::LevelPrefix(), "");
    EXPECT_EQ(Globals::currentLevel, 1);
    EXPECT_EQ(AvailableForPurchase::Instance->SaleLevel(), 1);
    EXPECT_EQ(BoughtSites(), static_cast<int>(data.levelData[0].characterPlatform.construction.areas[0].sites.size()));
    EXPECT_FALSE(scene().Find("L0env3", true)->activeSelf()) << "a swallowed object stays gone";
    EXPECT_EQ(Globals::moneyAmount, 777);
    EXPECT_EQ(Globals::holeLevel, 4);
    EXPECT_FALSE(FinishShown());
}

TEST_F(LevelProgression, ABuiltCityShowsTheFinishAndNextOpensTheNextCityFreshKeepingMoneyAndUpgrades) {
    ASSERT_GE(data.levels.size(), 3u);
    StoredSettings::SetInt(StoredKeys::gameopened, 1);
    StoredSettings::SetInt(StoredKeys::money, 5000);
    StoredSettings::SetInt(StoredKeys::stackCapacityLevel, 3);
    BuildCityInSave(0);
    // Progress the second city kept from an earlier visit: a replayed level starts fresh.
    const std::string prefix = data.levels[1].keyPrefix;
    const SiteDescription& firstSite = data.levelData[1].characterPlatform.construction.areas[0].sites[0];
    StoredSettings::SetInt(firstSite.BoughtKey(), 1);
    StoredSettings::SetInt(prefix + "saleLevel", 2);
    StoredSettings::SetInt(prefix + "L2env7", 2);
    const std::string firstCityCabin = data.levelData[0].characterPlatform.construction.areas[0].sites[0].BoughtKey();

    Launch();
    Frames(2);  // the screens take their start states
    // Every building rises again; when the last one of the last area has, the finish shows a
    // second later, and the city counts once.
    double waited = 0.0;
    while (!FinishShown() && waited < 30.0) {
        Seconds(0.5);
        waited += 0.5;
    }
    ASSERT_TRUE(FinishShown());
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::levelsCompleted), 1);
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::LevelKey(StoredKeys::cityBuilt)), 1);

    const int32_t money = Globals::moneyAmount;
    GameManager::Instance->ui->NextLevelButton();
    Seconds(1.0);
    EXPECT_EQ(Globals::currentLevel, 2);
    EXPECT_EQ(Globals::currentLevelIndex, 1);
    EXPECT_EQ(StoredKeys::LevelPrefix(), prefix);
    EXPECT_GE(Globals::moneyAmount, money);
    EXPECT_EQ(Globals::stackCapacityLevel, 3);
    EXPECT_EQ(AvailableForPurchase::Instance->SaleLevel(), 0);
    EXPECT_EQ(BoughtSites(), 0);
    EXPECT_EQ(StoredSettings::GetInt(firstSite.BoughtKey()), 0);
    EXPECT_EQ(StoredSettings::GetInt(prefix + "L2env7"), 0);
    EXPECT_TRUE(scene().Find(prefix + "L2env7", true)->activeSelf());
    EXPECT_FALSE(FinishShown());
    // The city left behind keeps its keys: they are its own.
    EXPECT_EQ(StoredSettings::GetInt(firstCityCabin), 1);

    // A relaunch on the finished first city would show its finish again without counting it twice.
    StoredSettings::SetInt(StoredKeys::level, 0);
    engine.scenes().LoadNow("MainScene");
    Frames(2);
    waited = 0.0;
    while (!FinishShown() && waited < 30.0) {
        Seconds(0.5);
        waited += 0.5;
    }
    EXPECT_TRUE(FinishShown());
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::levelsCompleted), 1);
}

// Loose items lie in one city: each level keeps its own list, and a replayed city starts without it.
TEST(LevelKeys, EachLevelsKeysCarryItsPrefixAndForgettingOneLevelLeavesTheOthers) {
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    StoredSettings::Bind(store.get());
    StoredKeys::SetLevelPrefix("harbour.");
    EXPECT_EQ(StoredKeys::EnvironmentKey(1, 12), "harbour.L1env12");
    EXPECT_EQ(StoredKeys::SaleLevel(), "harbour.saleLevel");
    StoredKeys::SetLevelPrefix("");
    EXPECT_EQ(StoredKeys::EnvironmentKey(1, 12), "L1env12");

    for (const char* key : {"money", "levelIndex", "saleLevel", "L0env3", "cabin_bought", "citySeconds", "harbour.saleLevel",
                            "harbour.L2env450", "harbour.boathouse_wood", "harbour.citySwallowed", "suburb.L0env1",
                            "harbour.looseItemsKept", "harbour.looseItem3Kind", "looseItemSlots", "looseItem0X"})
        StoredSettings::SetInt(key, 5);
    LevelScriptable harbour;
    harbour.keyPrefix = "harbour.";
    harbour.siteKeys = {"harbour.boathouse_bought", "harbour.boathouse_wood"};
    ForgetLevelKeys(harbour);
    for (const char* key : {"harbour.saleLevel", "harbour.L2env450", "harbour.boathouse_wood", "harbour.citySwallowed",
                            "harbour.looseItemsKept", "harbour.looseItem3Kind"})
        EXPECT_EQ(StoredSettings::GetInt(key), 0) << key;
    for (const char* key : {"money", "levelIndex", "saleLevel", "L0env3", "cabin_bought", "citySeconds", "suburb.L0env1",
                            "looseItemSlots", "looseItem0X"})
        EXPECT_EQ(StoredSettings::GetInt(key), 5) << key;

    LevelScriptable first;
    first.siteKeys = {"cabin_bought"};
    ForgetLevelKeys(first);
    for (const char* key : {"saleLevel", "L0env3", "cabin_bought", "citySeconds", "looseItemSlots", "looseItem0X"})
        EXPECT_EQ(StoredSettings::GetInt(key), 0) << key;
    for (const char* key : {"money", "levelIndex", "suburb.L0env1"}) EXPECT_EQ(StoredSettings::GetInt(key), 5) << key;
    StoredSettings::Bind(nullptr);
}

}  // namespace
