// The pacing log: moments taken from the frame-by-frame state, counted from the first frame seen.
#include <gtest/gtest.h>

#include "game/state/PacingLog.h"

namespace {

class PacingLogTest : public ::testing::Test {
protected:
    // The log is static and shared by the whole process, so it is cleared on both sides of each
    // test to keep moments from leaking into the next one.
    PacingLogTest() { PacingLog::Reset(); }
    ~PacingLogTest() override { PacingLog::Reset(); }
    // One frame of state at `time`, changed from the last one by `change`.
    template <class Change>
    void At(double time, Change change) {
        // The facts carry over between calls, so a change names only the fields that move. The
        // time is set last and thus always equals the argument.
        change(facts);
        facts.time = time;
        PacingLog::Observe(facts);
    }
    PacingFacts facts;
};

TEST_F(PacingLogTest, WhatAnOldSaveAlreadyHadIsNoMomentOfThisSession) {
    facts.sitesBought = 3;
    facts.areasOpen = 2;
    facts.upgradesBought = 7;
    facts.moneyEarned = 0;
    // The first observation only sets the baseline: 3 sites, 2 areas and 7 upgrades are taken as
    // already there. Moments come from increases after it.
    At(0.0, [](PacingFacts&) {});
    At(1.0, [](PacingFacts&) {});
    EXPECT_TRUE(PacingLog::sitesBought().empty());
    EXPECT_TRUE(PacingLog::areasOpened().empty());
    EXPECT_TRUE(PacingLog::purchases().empty());
    At(2.0, [](PacingFacts& f) { f.sitesBought = 4; f.areasOpen = 3; });
    ASSERT_EQ(PacingLog::sitesBought().size(), 1u);
    EXPECT_EQ(PacingLog::sitesBought()[0], 2.0);
    ASSERT_EQ(PacingLog::areasOpened().size(), 1u);
    // The count of open areas went from 2 to 3, and the entry holds 2, the zero-based index of the
    // area that opened.
    EXPECT_EQ(PacingLog::areasOpened()[0].area, 2);
}

TEST_F(PacingLogTest, EachRunCountsWhatItSwallowedAndEachPurchaseTheRunsBeforeIt) {
    At(0.0, [](PacingFacts&) {});
    At(5.0, [](PacingFacts& f) { f.holeRuns = 1; });
    At(6.0, [](PacingFacts& f) { f.objectsSwallowed = 4; });
    // A jump of two in one frame must give two purchase entries, both with the one run started so
    // far.
    At(30.0, [](PacingFacts& f) { f.objectsSwallowed = 9; f.upgradesBought = 2; });  // two levels at once
    At(40.0, [](PacingFacts& f) { f.holeRuns = 2; });
    // The log gets running totals, so a run's share is a difference: 9 - 0 for the first run and
    // 10 - 9 = 1 for the second.
    At(50.0, [](PacingFacts& f) { f.objectsSwallowed = 10; });
    ASSERT_EQ(PacingLog::runs().size(), 2u);
    EXPECT_EQ(PacingLog::runs()[0].start, 5.0);
    EXPECT_EQ(PacingLog::runs()[0].swallowed, 9);
    EXPECT_EQ(PacingLog::runs()[1].swallowed, 1) << "the run still going counts what it has so far";
    ASSERT_EQ(PacingLog::purchases().size(), 2u);
    EXPECT_EQ(PacingLog::purchases()[1].runsStarted, 1);
}

TEST_F(PacingLogTest, TheLongestQuietStretchEndsAtMoneyAPickupADeliveryOrAPurchaseAndCountsTheOneGoingOn) {
    At(0.0, [](PacingFacts&) {});
    At(10.0, [](PacingFacts& f) { f.moneyEarned = 5; });
    At(12.0, [](PacingFacts& f) { f.carried = 1; });              // a pickup
    At(20.0, [](PacingFacts& f) { f.carried = 0; });              // dropped at the pad: not play
    At(25.0, [](PacingFacts& f) { f.objectsSwallowed = 3; });     // swallowed, not yet landed
    At(26.0, [](PacingFacts& f) { f.itemsDelivered = 1; });
    // The pickup at 12 starts this stretch and the delivery at 26 ends it: 26 - 12 = 14. The drop
    // at 20 and the swallowing at 25 do not cut it short.
    EXPECT_DOUBLE_EQ(PacingLog::longestQuiet(), 14.0);
    EXPECT_DOUBLE_EQ(PacingLog::longestQuietFrom(), 12.0);
    At(45.0, [](PacingFacts&) {});
    // Nothing has happened since 26, and the open stretch already counts: 45 - 26 = 19, longer
    // than 14.
    EXPECT_DOUBLE_EQ(PacingLog::longestQuiet(), 19.0);
    At(46.0, [](PacingFacts& f) { f.upgradesBought = 1; });
    At(50.0, [](PacingFacts&) {});
    // The purchase at 46 closes the stretch at 46 - 26 = 20. The new one is only 4 s old at 50, so
    // it does not replace it.
    EXPECT_DOUBLE_EQ(PacingLog::longestQuiet(), 20.0);
    EXPECT_DOUBLE_EQ(PacingLog::longestQuietFrom(), 26.0);
}

}  // namespace
