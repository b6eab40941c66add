/*
 * Turns three card descriptions into a hidden panel: a dimming backdrop, a sheet with a ribbon
 * title, a row of cards and a close button. BuildCard lays out one card, lets the description add
 * its own UpgradeButton subclass, and hands that component the three texts it works with. Presses
 * go out through the callbacks, bound to the caller's `owner`; closing hides the panel first and
 * then tells the caller. The rig returns the buttons in the order of the descriptions, and callers
 * rely on that order.
 */
#include "game/scenes/UpgradePanels.h"

#include "game/scenes/UiBuilder.h"
#include "game/upgrade_panels/UpgradeButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

using namespace uibuild;
using engine::GameObject;

namespace {

constexpr glm::vec2 kCardSize{300.0f, 560.0f};
// The level label sits at kLevelY; at the last level it moves by (0, -186) onto the price's place.
constexpr float kLevelY = -90.0f;
// Derived from the level's place, so moving kLevelY moves the price along with it: -90 - 186 =
// -276. The 186 must stay equal to the distance the label moves at the last level, or the label
// will miss the price's place.
constexpr float kPriceY = kLevelY - 186.0f;

UpgradeButton& BuildCard(engine::Scene& s, engine::Transform& sheet, const std::string& name, float x,
                         const UpgradeCardDescription& desc, const engine::Object& owner) {
    GameObject& card = Box(s, sheet, name, {0.5f, 0.5f}, kCardSize, {x, 20.0f});
    AddImage(card, kWhite, engine::ui::ImageShape::RoundedRectangle, 48);
    // The Button goes on the card itself, which makes the whole card pressable. A description
    // without `onBuy` still gives a complete card, but a press then buys nothing.
    auto& button = card.AddComponent<engine::ui::Button>();
    if (desc.onBuy) button.onClick.Add(owner, desc.onBuy);

    GameObject& icon = Box(s, card.transform(), name + "Icon", {0.5f, 0.5f}, {150, 150}, {0, 170});
    AddImage(icon, desc.colour, engine::ui::ImageShape::Circle);
    AddText(Panel(s, icon.transform(), name + "Symbol"), desc.symbol, 84, kWhite).shadow = true;

    AddText(Box(s, card.transform(), name + "Name", {0.5f, 0.5f}, {280, 70}, {0, 62}), desc.name, 44, kInk);

    // `addButton` must be set: it is called without a check, and calling an empty std::function
    // throws. The value, level and cost texts are created blank and passed to the component by
    // address below.
    UpgradeButton& upgrade = desc.addButton(card);
    engine::ui::Text& value =
        AddText(Box(s, card.transform(), name + "Value", {0.5f, 0.5f}, {280, 60}, {0, 0}), "", 40, kInk, false);
    engine::ui::Text& level =
        AddText(Box(s, card.transform(), name + "Level", {0.5f, 0.5f}, {280, 70}, {0, kLevelY}), "", 52, desc.colour);
    GameObject& price = Box(s, card.transform(), name + "Price", {0.5f, 0.5f}, {240, 110}, {0, kPriceY});
    AddImage(price, kGreen, engine::ui::ImageShape::RoundedRectangle, 40);
    engine::ui::Text& cost = AddText(Panel(s, price.transform(), name + "Cost"), "", 56, kWhite);
    cost.shadow = true;
    upgrade.upgradeValue = &value;
    upgrade.levelText = &level;
    upgrade.costText = &cost;
    return upgrade;
}

}  // namespace

UpgradePanelRig BuildUpgradePanel(engine::Scene& s, engine::Transform& canvas, const std::string& name,
                                  const std::string& title, const std::array<UpgradeCardDescription, 3>& cards,
                                  const engine::Object& owner, std::function<void()> onClose,
                                  const std::string& closeCaption) {
    UpgradePanelRig rig;
    GameObject& panel = Panel(s, canvas, name);
    AddImage(panel, {0.05f, 0.07f, 0.12f, 0.35f}, engine::ui::ImageShape::Rectangle, 0);  // dims and takes the pointer
    GameObject& sheet = Box(s, panel.transform(), name + "Sheet", {0.5f, 0.0f}, {1040, 1080}, {0, 600});
    AddImage(sheet, {0.93f, 0.95f, 0.98f, 1.0f}, engine::ui::ImageShape::RoundedRectangle, 64);
    GameObject& ribbon = Box(s, sheet.transform(), name + "Ribbon", {0.5f, 1.0f}, {700, 140}, {0, -20});
    AddImage(ribbon, kBlue, engine::ui::ImageShape::RoundedRectangle, 60);
    engine::ui::Text& heading = AddText(Panel(s, ribbon.transform(), name + "Title"), title, 64, kWhite);
    // Keeps the title on one line, so a long one is not broken into a second row inside the 140
    // high ribbon.
    heading.wrap = false;
    heading.shadow = true;

    // Centres the row on the middle card: i = 0, 1, 2 gives x = -330, 0, 330. With cards 300 wide
    // that leaves gaps of 30, and the row takes 960 of the sheet's 1040.
    for (int i = 0; i < 3; ++i)
        rig.buttons[static_cast<size_t>(i)] =
            &BuildCard(s, sheet.transform(), name + "Card" + std::to_string(i), (i - 1) * 330.0f, cards[static_cast<size_t>(i)], owner);

    // The close handler outlives this function, so it holds a Ref to the panel and looks it up at
    // each press. The panel is hidden before `onClose` runs, so a callback that shows it again is
    // not undone here.
    engine::Ref<GameObject> panelRef(panel);
    auto close = [panelRef, onClose] {
        if (GameObject* p = panelRef.get()) p->SetActive(false);
        if (onClose) onClose();
    };
    if (closeCaption.empty())
        AddButton(s, sheet.transform(), name + "Close", {1.0f, 1.0f}, {120, 120}, {-70, -70}, kRed, "X", owner, close);
    else
        AddButton(s, sheet.transform(), name + "Close", {0.5f, 0.0f}, {560, 160}, {0, 110}, kGreen, closeCaption, owner,
                  close);
    panel.SetActive(false);
    rig.panel = &panel;
    return rig;
}
