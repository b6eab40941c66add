#pragma once
// One upgrade's button on an upgrade panel: its level label ("Lv. 3"), its price ("$120") and its
// value change ("1.5 -> 1.75", or "30s -> 35s"). The manager of its panel fills the texts and
// keeps the button's enabled flag on whether the next level is affordable; the UI button on the
// same object calls the manager's purchase.
//
// At the last level the button shows "Max. " (larger, moved down into the price's place), no
// price and no value text, and stays disabled for good.
#include <string>

#include "game/state/UiTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine::ui {
class Button;
}

class UpgradeButton : public engine::Component {
public:
    engine::Ref<TextLabel> levelText, costText, upgradeValue;

    // "Lv. " + (level + 1) and "$" + cost.
    void TextInit(int level, int cost);
    // "Max. " at font size 80 in the place (0, -186); no price.
    void FullLevel();
    virtual void UpgradeValueTextInit(float currentValue, float upValue) = 0;
    virtual void UpgradeValueFull(float currentValue) = 0;

    // The UI button on this object (pressable while affordable); may be null in tests.
    engine::ui::Button* button() const;
    void SetButtonEnabled(bool enabled) const;

protected:
    void SetValueText(std::string text) const;
};

// A value rounded to two decimals (ties to even) in its shortest form: 1.5, 1.75, 2.
std::string UpgradeNumber(float value);

// Float upgrades: "1.5 -> 1.75".
class FloatUpgradeButton : public UpgradeButton {
public:
    void UpgradeValueTextInit(float currentValue, float upValue) override;
    void UpgradeValueFull(float currentValue) override;
};

// Count and seconds upgrades: "10s -> 14s" (the integer parts).
class CountUpgradeButton : public UpgradeButton {
public:
    void UpgradeValueTextInit(float currentValue, float upValue) override;
    void UpgradeValueFull(float currentValue) override;
};

class MagnetRadiusUpgradeButton : public FloatUpgradeButton {};
class MoveSpeedUpgradeButton : public FloatUpgradeButton {};
class HoleRadiusUpgradeButton : public FloatUpgradeButton {};
class HoleSpeedUpgradeButton : public FloatUpgradeButton {};
class StackCapacityUpgradeButton : public CountUpgradeButton {};
class HoleTimeUpgradeButton : public CountUpgradeButton {};
