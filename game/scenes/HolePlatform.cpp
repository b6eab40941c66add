/*
 * Adds the upper platform to a scene that already holds the character platform: AttachHole makes
 * the hole and its surroundings, then local builders add the countdown, the run's tally, the
 * transfer pad and the tutorials. BuildHolePlatform ties the pieces together, chiefly through
 * PlatformSwitchManager, which receives both cameras, the tutorial objects and the fog settings.
 * The order matters: the tally needs the timer and the environments, and the construction arrow
 * needs the pad. The rig returned holds plain pointers into the scene and owns nothing.
 */
#include "game/scenes/HolePlatform.h"

#include <limits>
#include <string>

#include "game/construction/CameraManager.h"
#include "game/construction/IndicatorManager.h"
#include "game/hole/EnvironmentList.h"
#include "game/hole/HoleController.h"
#include "game/hole/HoleData.h"
#include "game/hole/HoleManager.h"
#include "game/hole/HoleSetup.h"
#include "game/hole/HiddenOnceSteered.h"
#include "game/hole/HiddenWhenPlayGoesUp.h"
#include "game/hole/HoleTimer.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/hole/RunTally.h"
#include "game/hole/ShownWhileHoleInPlay.h"
#include "game/hole/TransUpPlatform.h"
#include "game/presentation/ShownWhileFilled.h"
#include "game/models/ModelParts.h"
#include "game/player/WalkableSpot.h"
#include "game/presentation/PanelScaling.h"
#include "game/scenes/CharacterPlatformData.h"
#include "game/scenes/UiBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Slider.h"

using engine::GameObject;
using engine::Scene;
using engine::Transform;

namespace {

// What the character camera draws: the lower platform, never the underside of the upper one
// (the hole camera draws from kHoleViewLowest up).
constexpr float kCharacterViewHighest = -1.0f;

// The timer keeps the address of `upgrades.hole`, so the upgrade settings must live as long as the
// timer does.
HoleTimer& BuildTimer(Scene& s, Transform& canvas, const HoleTuning& t, const UpgradeSettings& upgrades) {
    using namespace uibuild;
    GameObject& holder = Panel(s, canvas, "HoleUi");
    GameObject& pill = Box(s, holder.transform(), "HoleTimerPill", {0.5f, 1.0f}, {300, 130}, {0, -270});
    // The corner radius of 65 is half the pill's height of 130, which makes its ends round.
    AddImage(pill, kInk, engine::ui::ImageShape::RoundedRectangle, 65).color.a = 0.8f;
    GameObject& label = Panel(s, pill.transform(), "HoleTimerText");
    engine::ui::Text& text = AddText(label, "00:20", 76, kWhite);
    text.shadow = true;
    // The timer stays on the holder, which never hides: hiding the pill must not stop a countdown.
    auto& timer = holder.AddComponent<HoleTimer>();
    timer._holeUpgradeSettings = &upgrades.hole;
    timer.counterText = &text;
    timer.targetColor = t.timerPulseColour;
    holder.AddComponent<ShownWhileHoleInPlay>().target = &pill;
    return timer;
}

// "TIME'S UP" and the card of what the run did (RunTally), over the screen's upper half, where
// neither covers the character; none of it takes the pointer.
RunTally& BuildRunTally(Scene& s, Transform& canvas, HoleTimer& timer, EnvironmentList& environments) {
    using namespace uibuild;
    GameObject& holder = Panel(s, canvas, "RunTally");
    GameObject& timeUp = HintText(s, holder.transform(), "TimeUpText", "TIME'S UP", {0.5f, 0.66f}, 150);
    timeUp.GetComponent<engine::ui::Text>()->color = kGold;
    timeUp.AddComponent<PanelScaling>();
    timeUp.SetActive(false);

    GameObject& card = Box(s, holder.transform(), "RunTallyCard", {0.5f, 0.68f}, {960, 330});
    AddImage(card, kShade, engine::ui::ImageShape::RoundedRectangle, 48).raycastTarget = false;
    card.AddComponent<PanelScaling>();
    engine::ui::Text* values[3] = {};
    const char* captions[3] = {"SWALLOWED", "EARNED", "CITY CLEARED"};
    for (int i = 0; i < 3; ++i) {
        // Centres three columns on the card: i = 0, 1, 2 gives x = -310, 0, 310. Values 300 wide
        // leave gaps of 10 and captions 310 wide just meet, so the row takes 930 of the card's 960
        // and has no room for a fourth column.
        const float x = (static_cast<float>(i) - 1.0f) * 310.0f;
        GameObject& value = Box(s, card.transform(), std::string("RunTallyValue") + std::to_string(i), {0.5f, 0.5f},
                                {300, 130}, {x, 40});
        // Column 1, EARNED, is the gold one. Only the index ties a number to its caption, so the
        // order of `captions` must match the three text assignments to the tally below.
        values[i] = &AddText(value, "0", 96, i == 1 ? kGold : kWhite);
        values[i]->shadow = true;
        GameObject& caption = Box(s, card.transform(), std::string("RunTallyCaption") + std::to_string(i), {0.5f, 0.5f},
                                  {310, 70}, {x, -80});
        AddText(caption, captions[i], 34, glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
    }
    card.SetActive(false);

    auto& tally = holder.AddComponent<RunTally>();
    tally.timer = &timer;
    tally.environments = &environments;
    tally.timeUpGO = &timeUp;
    tally.tallyGO = &card;
    tally.swallowedText = values[0];
    tally.earnedText = values[1];
    tally.clearedText = values[2];
    return tally;
}

struct Tutorials {
    GameObject* steering = nullptr;
    GameObject* firstHint = nullptr;
    GameObject* collect = nullptr;
};

// Returns the three hints inactive, so none shows until a holder of its pointer activates it.
// `platforms` must exist already, because the OK button's handler captures it by reference.
Tutorials BuildTutorials(Scene& s, Transform& canvas, PlatformSwitchManager& platforms) {
    using namespace uibuild;
    Tutorials out;
    GameObject& steering = Panel(s, canvas, "JoystickTutorial");
    HintText(s, steering.transform(), "JoystickTutorialText", "DRAG TO MOVE THE HOLE", {0.5f, 0.40f}, 64);
    SwipeHand(s, steering.transform(), "SwipeHand", {0.5f, 0.33f});
    steering.AddComponent<HiddenOnceSteered>();
    steering.SetActive(false);
    out.steering = &steering;

    GameObject& hint = Panel(s, canvas, "DropTheJunks");
    HintText(s, hint.transform(), "DropTheJunksText", "SWALLOW THE SMALL STUFF FIRST!", {0.5f, 0.10f}, 50);
    hint.SetActive(false);
    out.firstHint = &hint;

    GameObject& collect = Panel(s, canvas, "JoystickTutorial2");
    // High on the screen: the items it asks for lie around and below the character.
    GameObject& card = Box(s, collect.transform(), "JoystickTutorial2Card", {0.5f, 0.80f}, {900, 340});
    AddImage(card, kShade);
    HintText(s, card.transform(), "JoystickTutorial2Text", "PICK UP WHAT FELL\nAND BUILD THE CITY", {0.5f, 0.66f}, 60);
    AddButton(s, card.transform(), "JoystickTutorial2Ok", {0.5f, 0.0f}, {300, 120}, {0, 90}, kGreen, "OK", platforms,
              [&platforms] { platforms.JoyStick2Close(); });
    collect.AddComponent<HiddenWhenPlayGoesUp>();
    collect.SetActive(false);
    out.collect = &collect;
    return out;
}

// The pad stands on the character platform although the hole's tuning describes it: its position
// is the lower layout's origin plus `padPosition`. Model, sparkles and standing spot are its
// children and move with it, while the charge bar goes on the canvas.
TransUpPlatform& BuildPad(Scene& s, const HoleTuning& t, const CharacterPlatformLayout& layout, Transform& canvas) {
    using namespace uibuild;
    GameObject& pad = s.CreateObject("TransferPad");
    pad.transform().SetPosition(layout.origin + t.padPosition);
    ModelDescription look;
    // The white base is 0.3 wider than the coloured top, which leaves a rim of 0.15 all round: a
    // `padRadius` of 1.5 gives widths of 3.3 and 3.0.
    look.parts.push_back({"PadBase", PartShape::Cylinder, {0, 0.04f, 0}, {}, {2 * t.padRadius + 0.3f, 0.08f, 2 * t.padRadius + 0.3f},
                          glm::vec4(1.0f)});
    look.parts.push_back({"PadTop", PartShape::Cylinder, {0, 0.1f, 0}, {}, {2 * t.padRadius, 0.06f, 2 * t.padRadius}, t.padColour});
    look.parts.push_back({"PadArrow", PartShape::Cone, {0, 0.45f, 0}, {}, {0.7f, 0.5f, 0.7f}, glm::vec4(1.0f)});
    BuildModel(s, look, "TransferPadModel", &pad.transform());
    // As a trigger it detects the character without blocking the way. Height 2 centred at 1 covers
    // the space from the pad's own level to 2 above it. The box is square with sides as long as
    // the disc's diameter, so its corners reach past the round model.
    auto& trigger = pad.AddComponent<engine::BoxCollider>();
    trigger.SetSize({2 * t.padRadius, 2.0f, 2 * t.padRadius});
    trigger.SetCenter({0.0f, 1.0f, 0.0f});
    trigger.SetTrigger(true);

    GameObject& sparkleObject = s.CreateObject("BlinkUpParticle", &pad.transform());
    auto& sparkles = sparkleObject.AddComponent<engine::ParticleSystem>();
    sparkles.looping = true;
    // 40 a second, each living 0.8 seconds, keeps about 32 particles up at once.
    sparkles.ratePerSecond = 40.0f;
    sparkles.startRadius = t.padRadius;
    sparkles.startColour = t.padColour;
    sparkles.startSpeed = 3.0f;
    sparkles.spread = 8.0f;
    sparkles.gravity = -1.0f;
    sparkles.lifetime = 0.8f;
    sparkles.startSize = 0.12f;

    // The character stands in the middle of the pad during the run: walking off re-arms it.
    GameObject& target = s.CreateObject("PadTarget", &pad.transform());
    target.AddComponent<WalkableSpot>();

    GameObject& bar = Box(s, canvas, "TransferCharge", {0.5f, 0.0f}, {560, 56}, {0, 660});
    AddImage(bar, kShade, engine::ui::ImageShape::RoundedRectangle, 28);
    // The fill is inset by 8 on each side, and its corner radius of 20 is the bar's 28 less those
    // 8, so the two outlines run parallel.
    GameObject& fill = s.CreateObject("TransferChargeFill", &bar.transform());
    fill.AddComponent<engine::ui::RectTransform>().SetStretch({8, 8}, {8, 8});
    AddImage(fill, kBlue, engine::ui::ImageShape::RoundedRectangle, 20);
    auto& slider = bar.AddComponent<engine::ui::Slider>();
    slider.fillRect = fill.GetComponent<engine::ui::RectTransform>();
    // The watcher is a child of the canvas, not of the bar: on the bar it would go inactive
    // together with it and could not bring it back.
    GameObject& watcher = s.CreateObject("TransferChargeWatcher", &canvas);
    auto& shown = watcher.AddComponent<ShownWhileFilled>();
    shown.slider = &slider;
    shown.bar = &bar;

    auto& transfer = pad.AddComponent<TransUpPlatform>();
    transfer.blinkUpPaticle = &sparkles;
    transfer.characterTargetPosTR = &target.transform();
    transfer._slider = &slider;
    return transfer;
}

}  // namespace

HolePlatformRig BuildHolePlatform(Scene& s, const HoleData& data, const CharacterPlatformData& lower,
                                  const CharacterPlatform& character, GameObject& canvasObject) {
    Scene::BuildScope scope(s);
    const HoleTuning& t = data.tuning;
    HolePlatformRig rig;
    // Fog is for the character platform: the first launch begins up here, in the clear.
    engine::RenderWorld::Of(s).settings.fog.enabled = false;

    // 1. The hole: ground, hole, environment objects, scenery, hole camera, see-through blocks.
    const HoleRig hole = AttachHole(s, data, lower.carrying, lower.upgrades);
    rig.ground = hole.ground;
    rig.hole = hole.hole;
    rig.controller = hole.controller;
    rig.environments = hole.environments;
    rig.holeCamera = hole.camera;
    if (engine::VirtualCamera* cam = character.player.camera)
        cam->visibleHeights = {-std::numeric_limits<float>::infinity(), kCharacterViewHighest};

    // 2. The switch, the countdown, the run's tally, the transfer pad and the tutorials.
    GameObject& switchObject = s.CreateObject("PlatformSwitchManager");
    // Created before its fields have values, so that BuildTutorials can bind the OK button to it.
    // The fields are filled in further down, once the objects they point to exist.
    auto& platforms = switchObject.AddComponent<PlatformSwitchManager>();
    Transform& canvas = canvasObject.transform();
    rig.timer = &BuildTimer(s, canvas, t, lower.upgrades);
    // AttachHole made the hole before there was a timer, so the link between them is closed here.
    rig.hole->_holeTimer = rig.timer;
    BuildRunTally(s, canvas, *rig.timer, *rig.environments);
    rig.pad = &BuildPad(s, t, lower.layout, canvas);
    const Tutorials tutorials = BuildTutorials(s, canvas, platforms);

    platforms.holeCam = rig.holeCamera;
    platforms.characterCam = character.player.camera;
    // MainScene copies two of these tutorial pointers to the loading screen once this function has
    // returned, so they must be set here and not later in a component's start.
    platforms.joystickTutorialGO = tutorials.steering;
    platforms.joystickTutorial2GO = tutorials.collect;
    platforms.dropTheJunksGO = tutorials.firstHint;
    platforms.firstFog = t.firstFog;
    platforms.lastFog = t.lastFog;
    platforms.panelDelay = t.panelDelay;
    rig.platforms = &platforms;

    // The building side: the hole camera's lens widens with the hole, and the control-centre arrow
    // points at the transfer pad.
    if (CameraManager* cameras = character.construction.cameras) cameras->vCamHole = rig.holeCamera;
    // Both construction managers are optional, hence the null checks. The arrow takes the pad's
    // Transform, so BuildPad must have run first.
    if (IndicatorManager* arrow = character.construction.indicator) arrow->controlCenterTR = &rig.pad->transform();
    return rig;
}
