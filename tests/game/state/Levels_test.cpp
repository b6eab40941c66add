// Level loading and progression over the stored "levelIndex" / "level" keys.
#include <gtest/gtest.h>

#include <set>

#include "SpineFixture.h"

namespace {

class Levels : public SpineFixture {};

// Launch() builds the scene without running a frame, so "editor text" is in place before the level
// is loaded in the first Frame(). Any write to the label on a first launch would therefore show up
// in the check below.
TEST_F(Levels, FirstLaunchStoresTheNumberAndLoadsTheFirstLevelKeepingTheLabel) {
    Launch();
    levels().levelText->SetText("editor text");
    Frame();
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::levelIndex), 1);
    // Only the number is written on a first launch. The position key stays absent, and the first
    // entry is loaded all the same.
    EXPECT_FALSE(StoredSettings::HasKey(StoredKeys::level));
    EXPECT_EQ(levels().loadedLevel->name, "Level0");
    EXPECT_EQ(levels().levelText->text(), "editor text");
    EXPECT_EQ(Globals::LevelCount, 2);

    Launch();  // the next launch reads the stored number
    Frame();
    EXPECT_EQ(levels().levelText->text(), "1");
}

TEST_F(Levels, NextLevelPastTheLastDrawsAnyButTheLastAndKeepsCounting) {
    UseLevels(5);
    StoredSettings::SetInt(StoredKeys::levelIndex, 5);
    StoredSettings::SetInt(StoredKeys::level, 4);
    Launch();
    Frame();
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        // Position 4 is the last of the five levels, so moving on from it has no next entry and
        // must draw one of 0 to 3.
        Globals::currentLevelIndex = 4;  // on the last entry again, so every press draws
        ui().NextLevelButton();
        int position = StoredSettings::GetInt(StoredKeys::level);
        EXPECT_GE(position, 0);
        EXPECT_LE(position, 3);
        drawn.insert(position);
        // The number starts at 5 and grows by one per press, whichever level is drawn: 6 after the
        // first press (i = 0), 45 after the fortieth.
        EXPECT_EQ(StoredSettings::GetInt(StoredKeys::levelIndex), 6 + i);
        Frame();  // the reload happens at the end of this frame
        Frame();  // the new scene's first frame loads the drawn level
        EXPECT_EQ(levels().loadedLevel->name, "Level" + std::to_string(position));
    }
    // If the draws are even and independent, forty of them miss one of the four positions about 4
    // times in 100,000 runs, so this practically never fails by chance.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(Levels, WithOneLevelTheDrawIsAlwaysTheFirst) {
    UseLevels(1);
    Launch();
    Frame();
    // Leaving out the last level of a list of one leaves nothing to draw from, so this pins the
    // fallback to position 0.
    ui().NextLevelButton();
    Frame();
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::level), 0);
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::levelIndex), 2);
}

TEST_F(Levels, AStoredPositionOutsideTheListPlaysTheFirstLevel) {
    UseLevels(2);
    // Position 7 lies beyond a list of two. The expected result is entry 0, not a clamp to the
    // nearest valid entry, which would be Level1.
    StoredSettings::SetInt(StoredKeys::level, 7);
    Launch();
    Frame();
    EXPECT_EQ(levels().loadedLevel->name, "Level0");
    EXPECT_EQ(Globals::currentLevelIndex, 0);
}

TEST_F(Levels, AStoredNumberOutsideWhatTheGameWritesIsReadAsAtLeastOneAndNeverWrapsRound) {
    const struct {
        int32_t stored;
        const char* shown;
        int32_t storedAfterNext;
    } cases[] = {
        {-3, "1", 2},
        {INT32_MIN, "1", 2},
        {INT32_MAX, "2147483647", INT32_MAX},
    };
    for (const auto& c : cases) {
        StoredSettings::SetInt(StoredKeys::levelIndex, c.stored);
        // The capture spans both the launch and the first frame, so a message about the stored
        // number is caught whichever of the two reads it.
        testing::internal::CaptureStderr();
        Launch();
        Frame();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(levels().levelText->text(), c.shown) << c.stored;
        // A message is expected exactly for the numbers below 1. INT32_MAX is accepted silently
        // and then stays where it is on the next level.
        EXPECT_EQ(said.empty(), c.stored > 0) << said;
        ui().NextLevelButton();
        EXPECT_EQ(StoredSettings::GetInt(StoredKeys::levelIndex), c.storedAfterNext) << c.stored;
        Frame();
    }
}

TEST_F(Levels, FailButtonStoresTheCurrentLevelUnchanged) {
    StoredSettings::SetInt(StoredKeys::levelIndex, 3);
    StoredSettings::SetInt(StoredKeys::level, 1);
    Launch();
    Frame();
    // The stored number is spoiled after loading, so the 3 expected below can only come from the
    // value the running game holds, written back by the button.
    StoredSettings::SetInt(StoredKeys::levelIndex, 0);
    game().failLevelbutton();
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::levelIndex), 3);
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::level), 1);
}

}  // namespace
