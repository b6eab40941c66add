// The money entry, the counter animation and the developer money keys.
#include <gtest/gtest.h>

#include <climits>

#include "SpineFixture.h"

namespace {

class Money : public SpineFixture {
protected:
    void LaunchWith(int money) {
        StoredSettings::SetInt(StoredKeys::money, money);
        Launch();
        Frame();
    }
    int Shown() { return std::stoi(Counter()); }
};

TEST_F(Money, APurchaseIsStoredAtOnceAndTheCounterRunsDownOverHalfPi) {
    LaunchWith(1000);
    EXPECT_EQ(Counter(), "1000");
    ui().MoneyUpdate(-150);
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::money), 850);
    EXPECT_EQ(Globals::moneyAmount, 850);
    Frame();  // the first of the two opening waits
    EXPECT_EQ(Counter(), "1000");
    Frame();  // the counting starts with the second
    EXPECT_LT(Shown(), 1000);
    Frames(46);  // about half way
    EXPECT_NEAR(Shown(), 925, 5);
    Frames(45);
    EXPECT_GT(Shown(), 850);  // 92 frames < pi/2 s
    Frames(3);
    EXPECT_EQ(Counter(), "850");
}

TEST_F(Money, ASecondChangeEndsTheCountingAnimationAndCountsFromTheFirstTotal) {
    LaunchWith(0);
    ui().MoneyUpdate(100);
    Seconds(1.0);
    int midway = Shown();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100);
    ui().MoneyUpdate(100);
    Frame();  // the older animation sees the flag cleared: it writes the final total
    EXPECT_EQ(Counter(), "200");
    Frame();  // the newer one is still in its waits
    Frame();
    EXPECT_GE(Shown(), 100);
    EXPECT_LT(Shown(), 110);  // counting from the total after the first change
    Seconds(2.0);
    EXPECT_EQ(Counter(), "200");
}

TEST_F(Money, TheCounterStandsStillWhilePaused) {
    LaunchWith(0);
    ui().MoneyUpdate(1000);
    Frames(30);
    ui().pauseLevelButton();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    int shown = Shown();
    Frames(120);
    EXPECT_EQ(Shown(), shown);
    ui().resumeLevelButton();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Seconds(2.0);
    EXPECT_EQ(Counter(), "1000");
}

TEST_F(Money, DeveloperKeysAndGetMoneyAddTheirAmounts) {
    LaunchWith(5);
    input.Tap(engine::Key::Space);
    Frame();
    EXPECT_EQ(Globals::moneyAmount, 1005);
    game().GetMoney();
    EXPECT_EQ(Globals::moneyAmount, 51005);
    EXPECT_EQ(StoredSettings::GetInt(StoredKeys::money), 51005);
}

TEST_F(Money, TheTotalSaturatesInsteadOfWrapping) {
    LaunchWith(INT_MAX - 10);
    ui().MoneyUpdate(1000);
    EXPECT_EQ(Globals::moneyAmount, INT_MAX);
    ui().MoneyUpdate(INT_MIN);
    ui().MoneyUpdate(INT_MIN);
    EXPECT_EQ(Globals::moneyAmount, INT_MIN);
    Seconds(2.0);
    EXPECT_EQ(Counter(), std::to_string(INT_MIN));
}

TEST_F(Money, EveryChangeAsksBothUpgradePanelsInOrder) {
    std::vector<std::string> calls;
    UIManager::characterUpgradeCheck = [&] { calls.push_back("character"); };
    UIManager::holeUpgradeCheck = [&] { calls.push_back("hole"); };
    LaunchWith(0);
    ui().MoneyUpdate(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"character", "hole"}));
}

}  // namespace
