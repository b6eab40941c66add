/*
 * Creates the interface's three canvases and wires their buttons to the managers. ModalScreen
 * makes the dimmed overlay with a card that the pause, finish and fail screens share, and Badge
 * and AddSettingToggle fill those cards. BuildSpineScreens stores the finished screens in
 * UIManager and the level label in LevelManager, then returns handles for the builders that
 * follow. A click runs a method of a manager, except on a setting toggle, which flips itself
 * through two function pointers.
 */
#include "game/scenes/SpineScreens.h"

#include "game/scenes/UiBuilder.h"
#include "game/presentation/VibratoManager.h"
#include "game/state/CityTally.h"
#include "game/state/GameManager.h"
#include "game/state/GameSettings.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/state/LevelManager.h"
#include "game/state/SettingToggle.h"
#include "game/state/UIManager.h"
#include "platform/core/Scene.h"
#include "game/presentation/FinishPanel.h"
#include "game/presentation/PanelScaling.h"
#include "game/presentation/TapToPlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

using namespace uibuild;
using engine::GameObject;
using engine::Scene;
using engine::Transform;

namespace {

// A dimmed full-screen overlay with a card in the middle: title, subtitle and one button.
// `card` receives the card object so that callers can decorate it.
GameObject& ModalScreen(Scene& s, Transform& canvas, const std::string& name, const std::string& title,
                        const std::string& subtitle, glm::vec4 accent, const std::string& caption,
                        const engine::Object& owner, std::function<void()> onClick, GameObject** cardOut = nullptr) {
    // Child objects take `name` plus a suffix, so "FailCanvas" yields "FailCanvasCard" and
    // "FailCanvasButton"; a distinct name for each screen keeps them apart.
    GameObject& screen = Panel(s, canvas, name);
    AddImage(screen, kShade, engine::ui::ImageShape::Rectangle, 0);
    GameObject& card = Box(s, screen.transform(), name + "Card", {0.5f, 0.5f}, {860, 860}, {0, 40});
    AddImage(card, kWhite, engine::ui::ImageShape::RoundedRectangle, 64);
    GameObject& ribbon = Box(s, card.transform(), name + "Ribbon", {0.5f, 1.0f}, {780, 160}, {0, -10});
    AddImage(ribbon, accent, engine::ui::ImageShape::RoundedRectangle, 60);
    GameObject& titleBox = Panel(s, ribbon.transform(), name + "Title");
    engine::ui::Text& t = AddText(titleBox, title, 66, kWhite);
    t.wrap = false;
    t.shadow = true;
    // An empty subtitle makes no object at all. The finish and pause screens use this and put
    // their tally lines or toggles on the card instead.
    if (!subtitle.empty()) {
        GameObject& subtitleBox = Box(s, card.transform(), name + "Subtitle", {0.5f, 0.5f}, {760, 120}, {0, -60});
        AddText(subtitleBox, subtitle, 56, kInk, false);
    }
    AddButton(s, card.transform(), name + "Button", {0.5f, 0.0f}, {520, 170}, {0, 140}, accent, caption, owner,
              std::move(onClick));
    if (cardOut) *cardOut = &card;
    return screen;
}

// A round badge with a symbol, sitting on the card's top edge.
GameObject& Badge(Scene& s, Transform& card, const std::string& name, glm::vec2 position, float size, glm::vec4 colour,
                  const std::string& symbol) {
    // `position` is measured from the middle of the card's top edge, so a negative y moves the
    // badge down into the card. The symbol is 0.55 of the badge's size: 143 for 260, 82.5 for 150.
    GameObject& badge = Box(s, card, name, {0.5f, 1.0f}, {size, size}, position);
    AddImage(badge, colour, engine::ui::ImageShape::Circle);
    GameObject& label = Panel(s, badge.transform(), name + "Symbol");
    AddText(label, symbol, size * 0.55f, kWhite);
    return badge;
}

// Turns an ordinary button into an on/off setting. The state lives behind `isOn` and `setOn`;
// these are plain function pointers, so a lambda passed here cannot capture anything.
SettingToggle& AddSettingToggle(Scene& s, Transform& card, const std::string& objectName, const std::string& caption,
                                glm::vec2 position, bool (*isOn)(), void (*setOn)(bool)) {
    // Made without a handler, because the handler needs the SettingToggle, which can be added only
    // once the button's object exists.
    engine::ui::Button& button =
        AddButton(s, card, objectName, {0.5f, 0.5f}, {620, 150}, position, kGreen, caption, card.gameObject(), nullptr);
    SettingToggle& toggle = button.gameObject().AddComponent<SettingToggle>();
    toggle.name = caption;
    toggle.onColour = kGreen;
    toggle.isOn = isOn;
    toggle.setOn = setOn;
    toggle.label = button.gameObject().GetComponentInChildren<engine::ui::Text>();
    toggle.background = button.gameObject().GetComponent<engine::ui::Image>();
    // The toggle sits on the button's own object and is also the handler's owner, which keeps the
    // captured reference valid.
    button.onClick.Add(toggle, [&toggle] { toggle.Flip(); });
    return toggle;
}

// The pause panel: sound and vibration on or off, and resume. Turning vibration on gives a light
// pulse, so the player feels what was switched on.
GameObject& PauseScreen(Scene& s, Transform& canvas, UIManager& ui) {
    GameObject* card = nullptr;
    GameObject& pause = ModalScreen(s, canvas, "PauseMenu", "PAUSED", "", kBlue, "RESUME", ui,
                                    [&ui] { ui.resumeLevelButton(); }, &card);
    // ModalScreen has filled `card` by now. The toggles are 150 high and 235 apart (195 and -40),
    // which leaves 85 between them.
    AddSettingToggle(s, card->transform(), "SoundToggle", "SOUND", {0, 195}, &GameSettings::soundOn,
                     &GameSettings::SetSoundOn);
    AddSettingToggle(s, card->transform(), "VibrationToggle", "VIBRATION", {0, -40}, &GameSettings::vibrationOn,
                     [](bool on) {
                         // The setting is stored first, so vibration is already on when the pulse
                         // is requested. Turning it off requests no pulse, and neither does a
                         // scene without a VibratoManager instance.
                         GameSettings::SetVibrationOn(on);
                         if (on && VibratoManager::Instance) VibratoManager::Instance->LightVibration();
                     });
    return pause;
}

}  // namespace

// Runs before the platforms are built, since they put their own elements on the canvas returned
// here. The three managers must exist already, because the handlers and the tally refer to them.
SpineScreensRig BuildSpineScreens(Scene& s, UIManager& ui, GameManager& game, LevelManager& levels) {
    GameObject& canvasObject = s.CreateObject("Canvas");
    canvasObject.AddComponent<engine::ui::RectTransform>();
    canvasObject.AddComponent<engine::ui::Canvas>();
    Transform& canvas = canvasObject.transform();
    // Every click handler is bound to the manager it calls, so the references it captures
    // never outlive it.

    // In-game: money counter and level label at the top, pause button in the corner.
    GameObject& ingame = Panel(s, canvas, "IngameCanvas");
    GameObject& money = Box(s, ingame.transform(), "MoneyPill", {0.0f, 1.0f}, {340, 120}, {210, -110});
    AddImage(money, kPill, engine::ui::ImageShape::RoundedRectangle, 60);
    GameObject& coin = Box(s, money.transform(), "MoneyIcon", {0.0f, 0.5f}, {96, 96}, {62, 0});
    AddImage(coin, kGold, engine::ui::ImageShape::Circle);
    GameObject& dollar = Panel(s, coin.transform(), "MoneySign");
    AddText(dollar, "$", 64, kInk);
    GameObject& moneyLabel = Box(s, money.transform(), "MoneyText", {0.5f, 0.5f}, {210, 110}, {50, 0});
    engine::ui::Text& moneyText = AddText(moneyLabel, "0", 66, kWhite);
    // Left-aligned, so that the amount starts beside the coin and grows to the right as digits are
    // added.
    moneyText.alignment.horizontal = engine::ui::HorizontalAlign::Left;

    GameObject& level = Box(s, ingame.transform(), "LevelPill", {0.5f, 1.0f}, {300, 120}, {0, -110});
    AddImage(level, kPill, engine::ui::ImageShape::RoundedRectangle, 60);
    GameObject& levelCaption = Box(s, level.transform(), "LevelCaption", {0.5f, 0.5f}, {160, 110}, {-50, 0});
    AddText(levelCaption, "LEVEL", 44, kWhite);
    GameObject& levelNumber = Box(s, level.transform(), "LevelText", {0.5f, 0.5f}, {100, 110}, {80, 0});
    engine::ui::Text& levelText = AddText(levelNumber, "1", 66, kGold);

    AddButton(s, ingame.transform(), "PauseButton", {1.0f, 1.0f}, {120, 120}, {-110, -110}, kBlue, "II", ui,
              [&ui] { ui.OpenPauseMenu(); });

    // Start: the title and a big play button over the world.
    GameObject& start = Panel(s, canvas, "StartCanvas");
    GameObject& title = Box(s, start.transform(), "Title", {0.5f, 0.72f}, {1000, 260});
    engine::ui::Text& titleText = AddText(title, "SINKHOLE", 150, kWhite);
    titleText.outline = true;
    titleText.outlineColor = kInk;
    titleText.outlineWidth = 6;
    GameObject& tagline = Box(s, start.transform(), "Tagline", {0.5f, 0.64f}, {1000, 120});
    engine::ui::Text& taglineText = AddText(tagline, "Swallow it all. Build it back.", 56, kWhite, false);
    taglineText.shadow = true;
    engine::ui::Button& play =
        AddButton(s, start.transform(), "StartButton", {0.5f, 0.0f}, {560, 190}, {0, 420}, kGreen, "PLAY", ui,
                  [&ui] { ui.StartLevelButton(); });
    TapToPlay& pulse = play.gameObject().AddComponent<TapToPlay>();
    pulse.scaleFactor = 1.2f;
    pulse.scaleSpeed = 4.0f;

    // The finish card pops its coin badge in; the fail card plays the fail opening. Both go over
    // whatever the platforms add to the main canvas (an upgrade panel open when a city is
    // built): a canvas of their own, drawn after the main one.
    GameObject& endCanvas = s.CreateObject("EndCanvas");
    endCanvas.AddComponent<engine::ui::RectTransform>();
    // Order 1 lies between the main canvas, which keeps its default, and the pause canvas at 2. A
    // further canvas must stay below 2 to leave the pause panel on top.
    endCanvas.AddComponent<engine::ui::Canvas>().sortOrder = 1;
    GameObject* finishCard = nullptr;
    GameObject& finish = ModalScreen(
        s, endCanvas.transform(), "FinishCanvas", "CITY BUILT!", "", kGreen, "NEXT", ui,
        [&ui] { ui.NextLevelButton(); }, &finishCard);
    // The tally is a component of the whole screen, while its two texts sit on the card. Both are
    // blank until something fills them in.
    CityTally& tally = finish.AddComponent<CityTally>();
    tally.levels = &levels;
    GameObject& tallyTime = Box(s, finishCard->transform(), "TallyTime", {0.5f, 0.5f}, {760, 90}, {0, -20});
    tally.timeText = &AddText(tallyTime, "", 52, kInk, false);
    GameObject& tallyCount = Box(s, finishCard->transform(), "TallyCount", {0.5f, 0.5f}, {760, 80}, {0, -105});
    tally.countText = &AddText(tallyCount, "", 42, kInk, false);
    finishCard->AddComponent<PanelScaling>();
    FinishPanel& finishPanel = finishCard->AddComponent<FinishPanel>();
    // `set1` is given a single badge here, while the fail card's `set2` gets two badges and the
    // card itself as BGImage. Change `fin` and the images together.
    finishPanel.fin = FinishImageType::set1;
    finishPanel.image1 = Badge(s, finishCard->transform(), "FinishBadge", {0, -250}, 260, kGold, "$")
                             .GetComponent<engine::ui::RectTransform>();

    GameObject* failCard = nullptr;
    GameObject& fail = ModalScreen(
        s, endCanvas.transform(), "FailCanvas", "LEVEL FAILED", "Give it another go.", kRed, "RETRY", game,
        [&game] {
            // The handler is bound to GameManager, so UIManager is looked up through the game's
            // own Ref at the moment of the click. GameManager handles the failure before the
            // restart is requested; with no UIManager, only that first step runs.
            game.failLevelbutton();
            if (UIManager* u = game.ui.get()) u->RestartLevelButton();
        },
        &failCard);
    FinishPanel& failPanel = failCard->AddComponent<FinishPanel>();
    failPanel.fin = FinishImageType::set2;
    failPanel.image1 = Badge(s, failCard->transform(), "FailBadgeLeft", {-110, -250}, 150, kRed, "X")
                           .GetComponent<engine::ui::RectTransform>();
    failPanel.image2 = Badge(s, failCard->transform(), "FailBadgeRight", {110, -250}, 150, kRed, "X")
                           .GetComponent<engine::ui::RectTransform>();
    failPanel.BGImage = failCard->GetComponent<engine::ui::RectTransform>();
    // The pause panel goes over everything the platforms add to the canvas later (the timer, the
    // hints) and over the finish: a canvas of its own, drawn last.
    GameObject& pauseCanvas = s.CreateObject("PauseCanvas");
    pauseCanvas.AddComponent<engine::ui::RectTransform>();
    pauseCanvas.AddComponent<engine::ui::Canvas>().sortOrder = 2;
    GameObject& pause = PauseScreen(s, pauseCanvas.transform(), ui);

    start.SetActive(false);
    pause.SetActive(false);
    // The hand hint from BuildPlayAids looks at the start, pause, finish and fail screens through
    // these fields, so a screen left unset here would not hold the hint back.
    ui.startCanvas = &start;
    ui.ingameCanvas = &ingame;
    ui.finishCanvas = &finish;
    ui.failCanvas = &fail;
    ui.pauseMenu = &pause;
    ui.inGameScoreText = &moneyText;
    levels.levelText = &levelText;
    // Of the three canvases only the main one is handed back, so what the platforms add to it is
    // drawn below the end cards and the pause panel. `moneyCounter` is the rectangle of the whole
    // pill, not of the number in it.
    return SpineScreensRig{.canvas = &canvasObject,
                           .startCanvas = &start,
                           .ingameCanvas = &ingame,
                           .finishCanvas = &finish,
                           .failCanvas = &fail,
                           .pauseMenu = &pause,
                           .moneyCounter = money.GetComponent<engine::ui::RectTransform>()};
}
