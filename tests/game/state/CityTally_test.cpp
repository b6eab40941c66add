// The finish card's tally reads the level's stored time and swallow count, and the level's
// buildings, each time the card shows.
#include <gtest/gtest.h>

#include "game/state/CityTally.h"
#include "game/state/Globals.h"
#include "game/state/LevelManager.h"
#include "game/state/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

// Runs the tally on a hand-built card instead of the game's scene, over a store held in memory.
// The store is a member, so it exists before the constructor body binds it and is destroyed only
// after the destructor body has unbound it.
class CityTallyTest : public testing_support::EngineFixture {
protected:
    CityTallyTest() {
        Globals::Reset();
        StoredSettings::Bind(store.get());
    }
    ~CityTallyTest() override {
        // The scene goes first, while the settings are still bound and the globals still hold the
        // test's values, so its components are not torn down over an unbound store.
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }
    engine::ui::Text& AddLabel(engine::GameObject& parent, const char* name) {
        // Parented to the card, so a label becomes active and inactive together with it.
        engine::GameObject& o = scene().CreateObject(name, &parent.transform());
        o.AddComponent<engine::ui::RectTransform>();
        return o.AddComponent<engine::ui::Text>();
    }
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
};

TEST_F(CityTallyTest, TheCardReadsTheLevelsTallyEachTimeItShows) {
    LevelManager& levels = scene().CreateObject("LevelManager").AddComponent<LevelManager>();
    levels.level_set.resize(2);
    // Only the second entry gets a count, so the expected 7 shows that the current level's index
    // picks the entry.
    levels.level_set[1].buildingCount = 7;
    Globals::currentLevelIndex = 1;

    engine::GameObject& card = scene().CreateObject("FinishCard");
    // Switched off before the tally is added, so that its first showing comes only after the level
    // list and both labels are wired.
    card.SetActive(false);
    auto& tally = card.AddComponent<CityTally>();
    tally.levels = &levels;
    tally.timeText = &AddLabel(card, "Time");
    tally.countText = &AddLabel(card, "Count");

    // 125 s is 2 minutes and 5 seconds, and the seconds are padded to two digits: "2:05".
    StoredSettings::SetInt(StoredKeys::LevelKey(StoredKeys::citySeconds), 125);
    StoredSettings::SetInt(StoredKeys::LevelKey(StoredKeys::citySwallowed), 48);
    card.SetActive(true);
    EXPECT_EQ(tally.timeText->text(), "Built in 2:05");
    EXPECT_EQ(tally.countText->text(), "48 swallowed, 7 buildings");

    // Shown again after more play: read afresh. A level index outside the list counts no buildings.
    card.SetActive(false);
    // Only the time and the level index change here. 600 s gives "10:00", the swallow count stays
    // at 48, and index 5 lies past the two entries, so the buildings fall to 0.
    StoredSettings::SetInt(StoredKeys::LevelKey(StoredKeys::citySeconds), 600);
    Globals::currentLevelIndex = 5;
    card.SetActive(true);
    EXPECT_EQ(tally.timeText->text(), "Built in 10:00");
    EXPECT_EQ(tally.countText->text(), "48 swallowed, 0 buildings");
}

}  // namespace
