/*
 * Turns the current UI state into at most one button press. NextButtonPress tries the game
 * screens, the tutorial card, the hole panel and the character panel in that order. Panels pick a
 * card through PanelPress, which asks WorthBuying about each price; other screens use
 * ScreenButton. Both end in PressOn, which checks that the press would land.
 */
#include "game/autoplay/ButtonChoice.h"

#include <array>
#include <limits>

#include "game/autoplay/Budget.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/state/GameManager.h"
#include "game/state/Globals.h"
#include "game/state/UIManager.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "game/upgrades/HoleUpgradeSettings.h"
#include "game/upgrade_panels/CharacterUpgradeManager.h"
#include "game/upgrade_panels/HoleUpgradeManager.h"
#include "game/upgrade_panels/UpgradeButton.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace autoplay {
namespace {

// Points at the manager's own reference, which must outlive the card. With holeSize set,
// WorthBuying ignores the reserve.
struct Card {
    const engine::Ref<UpgradeButton>* button;
    int32_t cost;
    bool holeSize = false;
};

bool Showing(const engine::Ref<engine::GameObject>& screen) {
    const engine::GameObject* s = screen.get();
    return s && s->activeInHierarchy();
}

// The middle of the button, when a press there would reach it.
std::optional<ButtonPress> PressOn(engine::ui::Button* button, bool purchase = false) {
    engine::ui::UiSystem* ui = engine::ui::UiSystem::Active();
    if (!ui || !button || !button->IsPressable()) return std::nullopt;
    const auto* rect = button->gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return std::nullopt;
    const glm::vec2 at = rect->ScreenBounds().center();
    // The hit test must return this very button; otherwise the caller gets no press and can ask
    // again on a later poll.
    if (ui->ButtonAt(at) != button) return std::nullopt;
    return ButtonPress{button, at, purchase};
}

// A screen's own button: the first one under it that is not an upgrade card.
std::optional<ButtonPress> ScreenButton(const engine::Ref<engine::GameObject>& screen) {
    if (!Showing(screen)) return std::nullopt;
    // Only the first match is tried: if it cannot be pressed, later buttons are not considered.
    for (engine::ui::Button* b : screen->GetComponentsInChildren<engine::ui::Button>())
        if (!b->gameObject().GetComponent<UpgradeButton>()) return PressOn(b);
    return std::nullopt;
}

// On an open panel: the cheapest card whose next level fits the budget, else the close button.
template <size_t N>
std::optional<ButtonPress> PanelPress(const engine::Ref<engine::GameObject>& panel, const std::array<Card, N>& cards) {
    if (!Showing(panel)) return std::nullopt;
    const Card* cheapest = nullptr;
    for (const Card& card : cards) {
        UpgradeButton* upgrade = card.button->get();
        engine::ui::Button* button = upgrade ? upgrade->button() : nullptr;
        // With few objects left, 450 in money, a size card at 300 and another at 200, only the
        // size card passes, since buying the other would leave 250, below the reserve of 300.
        if (!button || !button->IsPressable() || !WorthBuying(card.cost, card.holeSize)) continue;
        // The strict comparison lets the earlier card win a tie.
        if (!cheapest || card.cost < cheapest->cost) cheapest = &card;
    }
    // A chosen card that cannot be reached yet gives no press, rather than falling back to closing
    // the panel.
    if (cheapest) return PressOn((*cheapest->button)->button(), true);
    return ScreenButton(panel);
}

std::optional<ButtonPress> HolePanel() {
    const PlatformSwitchManager* platforms = PlatformSwitchManager::Instance;
    const HoleUpgradeManager* hole = HoleUpgradeManager::Instance;
    // The panel object comes from one manager and the cards and prices from the other, so both are
    // needed.
    if (!platforms || !hole || !hole->_holeUpgradeSettings) return std::nullopt;
    const HoleUpgradeSettings& t = *hole->_holeUpgradeSettings;
    const std::array<Card, 3> cards{Card{&hole->button_HoleRadiusUpgrade, t.holeRadius.NextCost(Globals::holeLevel), true},
                                    Card{&hole->button_HoleTimeUpgrade, t.holeTime.NextCost(Globals::holeTimeLevel)},
                                    Card{&hole->button_HoleSpeedUpgrade, t.holeSpeed.NextCost(Globals::holeSpeedLevel)}};
    return PanelPress(platforms->holeUpgradeGO, cards);
}

std::optional<ButtonPress> CharacterPanel() {
    const CharacterUpgradeManager* character = CharacterUpgradeManager::Instance;
    if (!character || !character->_characterUpgradeSettings) return std::nullopt;
    const CharacterUpgradeSettings& t = *character->_characterUpgradeSettings;
    // No card here is marked as hole size, so each purchase must leave the reserve untouched.
    const std::array<Card, 3> cards{
        Card{&character->button_MagnetRadiusLevel, t.magnetRadius.NextCost(Globals::magnetRadiusLevel)},
        Card{&character->button_StackCapacityLevel, t.stackCapacity.NextCost(Globals::stackCapacityLevel)},
        Card{&character->button_CharacterSpeedLevel, t.characterSpeed.NextCost(Globals::characterSpeedLevel)}};
    return PanelPress(character->characterUpgradePanel, cards);
}

}  // namespace

// A showing screen or tutorial ends the search even when its button cannot be pressed, so nothing
// behind it is chosen.
std::optional<ButtonPress> NextButtonPress() {
    if (const GameManager* game = GameManager::Instance)
        if (const UIManager* ui = game->ui.get())
            for (const auto* screen : {&ui->pauseMenu, &ui->failCanvas, &ui->finishCanvas, &ui->startCanvas})
                if (Showing(*screen)) return ScreenButton(*screen);
    if (const PlatformSwitchManager* platforms = PlatformSwitchManager::Instance)
        if (Showing(platforms->joystickTutorial2GO)) return ScreenButton(platforms->joystickTutorial2GO);
    // An empty result may mean a closed panel or an unreachable button; either way the character
    // panel is tried next.
    if (auto press = HolePanel()) return press;
    return CharacterPanel();
}

}  // namespace autoplay
