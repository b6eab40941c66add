// The game as it launches: in the real main scene the character gathers wood, pays the first site
// off, the building rises and pays; a restart shows the same state.
#include <gtest/gtest.h>

#include <map>

#include "ConstructionFixture.h"
#include "game/construction/IndicatorManager.h"
#include "game/construction/OutlineFill.h"
#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"

namespace {

class FirstSite : public testing_support::EngineFixture {
protected:
    FirstSite() {
        Globals::Reset();
        StoredSettings::Bind(store.get());
        data = LoadGameData(TestDataDir());
        RegisterGameScenes(engine, data);
        engine.scenes().LoadNow("MainScene");
    }
    ~FirstSite() override {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }

    BuyBuild& Site(const std::string& key) {
        for (BuyBuild* site : scene().FindObjectsOfType<BuyBuild>(true))
            if (site->buyName == key + "_bought") return *site;
        throw std::logic_error("no site " + key);
    }
    StackCollect& stack() { return *PlayerController::Instance->_stackCollect; }
    engine::Transform& root() { return *PlayerController::Instance->transform().parent(); }
    void MoveTo(glm::vec3 at) { root().SetPosition({at.x, root().position().y, at.z}); }
    bool Carried(const Collectable* item) {
        for (const auto& r : stack().collectionTrs)
            if (r == item) return true;
        return false;
    }
    // Walks over loose wood until `wanted` pieces are carried or none is left lying.
    void GatherWood(int wanted) {
        for (Collectable* item : scene().FindObjectsOfType<Collectable>()) {
            if (WoodCarried() >= wanted) return;
            if (item->collectID != CollectKind::Wood || Carried(item) || !item->collectActive) continue;
            MoveTo(item->transform().position());
            Frames(3);
        }
    }
    int WoodCarried() {
        int n = 0;
        for (const auto& r : stack().collectionTrs) n += r && r->collectID == CollectKind::Wood ? 1 : 0;
        return n;
    }
    std::map<std::string, int32_t> SiteKeys() {
        std::map<std::string, int32_t> keys;
        for (const auto& [key, value] : StoredSettings::Store().All())
            if (key != StoredKeys::money && key != StoredKeys::citySeconds && key.find("env") == std::string::npos)
                keys[key] = value;
        return keys;
    }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    GameData data;
};

TEST_F(FirstSite, FromTheFirstDeliveryToAPayingBuildingAndTheSameStateAfterARestart) {
    Frames(30);
    scene().FindObjectOfType<UIManager>(true)->StartLevelButton();
    Frames(60);  // the start scatter settles

    BuyBuild& cabin = Site("cabin");
    ASSERT_GT(cabin.woodCountTotal, 0);
    const glm::vec3 plaza = root().position();
    float fill = 0.0f;
    for (int trip = 0; trip < 6 && cabin.RemainingSum() > 0; ++trip) {
        GatherWood(cabin.woodCountCurrent);
        if (WoodCarried() == 0) {
            MoveTo(plaza);
            input.Tap(engine::Key::K);  // the developer drop feeds the site when the scatter runs out
            Frames(60);
            continue;
        }
        const int before = cabin.woodCountCurrent;
        MoveTo(cabin.transform().position());
        Frames(30);
        EXPECT_LT(cabin.woodCountCurrent, before) << "trip " << trip;
        Frames(60);
        EXPECT_GE(cabin.outline->fillAmount, fill);
        fill = cabin.outline->fillAmount;
        MoveTo(plaza);
        Frames(3);
    }
    ASSERT_EQ(cabin.RemainingSum(), 0);
    Seconds(1.6);  // the last roll
    EXPECT_EQ(cabin.woodCountText->text, "0");
    EXPECT_FALSE(cabin.woodCountTextArea->activeSelf());

    // The site clears itself and the building rises, then pays.
    Seconds(0.5);
    EXPECT_EQ(StoredSettings::GetInt("cabin_bought"), 1);
    EXPECT_EQ(scene().FindObjectsOfType<Build>().size(), 1u);
    const int32_t money = Globals::moneyAmount;
    Seconds(6.0);
    EXPECT_GT(Globals::moneyAmount, money) << "the building pays";
    // The arrow now shows the way to the other site of the area.
    ASSERT_EQ(IndicatorManager::Instance->_buyBuildsTR.size(), 1u);
    EXPECT_EQ(IndicatorManager::Instance->_buyBuildsTR.front().get(), &Site("market").transform());

    // A restart shows the same state: the building stands again, the other site is as it was.
    const auto keys = SiteKeys();
    const int32_t market[3] = {Site("market").woodCountCurrent, Site("market").plasticCountCurrent,
                               Site("market").ironCountCurrent};
    engine.scenes().LoadNow("MainScene");
    Frames(90);
    EXPECT_EQ(SiteKeys(), keys);
    EXPECT_EQ(Globals::moneyAmount, StoredSettings::GetInt(StoredKeys::money));
    EXPECT_FALSE(Site("cabin").isbuy);
    EXPECT_EQ(scene().FindObjectsOfType<Build>().size(), 1u);
    BuyBuild& again = Site("market");
    EXPECT_TRUE(again.isbuy);
    EXPECT_EQ(again.woodCountCurrent, market[0]);
    EXPECT_EQ(again.plasticCountCurrent, market[1]);
    EXPECT_EQ(again.ironCountCurrent, market[2]);
}

}  // namespace
