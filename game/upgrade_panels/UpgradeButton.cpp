/*
 * Writes the texts of an upgrade button and switches whether it can be pressed. The base class
 * handles level, price and the maximum state, while the two subclasses differ in how they format
 * the value change. Labels that are not set are skipped.
 */
#include "game/upgrade_panels/UpgradeButton.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

// 1.5 becomes "1.50" and then "1.5"; 2 becomes "2.00", then "2." and finally "2".
std::string UpgradeNumber(float value) {
    // nearbyint rounds halves to even under the default rounding mode.
    const double hundredths = std::nearbyint(static_cast<double>(value) * 100.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", hundredths / 100.0);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 rounds to negative zero and would otherwise print its sign.
    return s == "-0" ? "0" : s;
}

void UpgradeButton::TextInit(int level, int cost) {
    if (TextLabel* l = levelText.get()) SetLabelText(*l, "Lv. " + std::to_string(level + 1));
    if (TextLabel* c = costText.get()) SetLabelText(*c, "$" + std::to_string(cost));
}

void UpgradeButton::FullLevel() {
    if (TextLabel* l = levelText.get()) {
        SetLabelText(*l, "Max. ");
        // TextInit does not undo the size or position, so a button keeps them from here on.
        l->fontSize = 80.0f;
        l->transform().SetLocalPosition({0.0f, -186.0f, 0.0f});
    }
    if (TextLabel* c = costText.get()) SetLabelText(*c, "");
}

engine::ui::Button* UpgradeButton::button() const { return gameObject().GetComponent<engine::ui::Button>(); }

void UpgradeButton::SetButtonEnabled(bool enabled) const {
    if (engine::ui::Button* b = button()) b->interactable = enabled;
}

void UpgradeButton::SetValueText(std::string text) const {
    if (TextLabel* v = upgradeValue.get()) SetLabelText(*v, std::move(text));
}

void FloatUpgradeButton::UpgradeValueTextInit(float currentValue, float upValue) {
    SetValueText(UpgradeNumber(currentValue) + " -> " + UpgradeNumber(upValue));
}
void FloatUpgradeButton::UpgradeValueFull(float) { SetValueText(""); }

void CountUpgradeButton::UpgradeValueTextInit(float currentValue, float upValue) {
    // The cast drops the fraction: 10.9 shows as "10s".
    SetValueText(std::to_string(static_cast<long long>(currentValue)) + "s -> " +
                 std::to_string(static_cast<long long>(upValue)) + "s");
}
void CountUpgradeButton::UpgradeValueFull(float) { SetValueText(""); }
