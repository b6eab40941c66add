// The money entry, the counter animation and the developer money keys.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "SpineFixture.h"
#include "platform/core/GameObject.h"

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

// Stands in for an upgrade panel: subscribes its check bound to itself.
struct PanelCheck : engine::Component {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void Subscribe(engine::Event<>& check) {
        check.Add(*this, [this] { calls->push_back(name); });
    }
};

TEST_F(Money, EveryChangeAsksTheCharacterPanelThenTheHolePanelWhileTheyExist) {
    LaunchWith(0);
    std::vector<std::string> calls;
    auto panel = [&](const std::string& name, engine::Event<>& check) -> PanelCheck& {
        PanelCheck& p = scene().CreateObject(name).AddComponent<PanelCheck>();
        p.calls = &calls;
        p.name = name;
        p.Subscribe(check);
        return p;
    };
    PanelCheck& hole = panel("hole", UIManager::holeUpgradeCheck);  // the hole panel subscribes first
    panel("character", UIManager::characterUpgradeCheck);
    ui().MoneyUpdate(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"character", "hole"}));

    calls.clear();
    engine::Destroy(hole.gameObject());
    Frame();
    ui().MoneyUpdate(-5);
    EXPECT_EQ(calls, (std::vector<std::string>{"character"}));
}

}  // namespace
