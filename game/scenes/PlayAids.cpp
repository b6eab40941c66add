/*
 * Builds the on-screen joystick and the idle hand hint and connects them to the UI manager and the
 * platform switch. The visible parts are made first, and the behaviour components are then pointed
 * at them. IdleHint asks its `offer` callback whether the hint may appear; the callback reads the
 * current state of screens and tutorials, so a panel need not report that it opened.
 */
#include "game/scenes/PlayAids.h"

#include <string>
#include <vector>

#include "game/construction/ConstructionData.h"
#include "game/construction/NewPlayer.h"
#include "game/hole/JoystickByPlatform.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSettingsData.h"
#include "game/presentation/FloatingJoystick.h"
#include "game/presentation/IdleHint.h"
#include "game/scenes/UiBuilder.h"
#include "game/state/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

using engine::GameObject;
using engine::Scene;
using engine::Transform;

namespace {

struct JoystickLook {
    GameObject* root = nullptr;
    engine::ui::RectTransform* ring = nullptr;
    engine::ui::RectTransform* knob = nullptr;
};

// A translucent disc with a light rim, and a white knob; neither takes the pointer.
JoystickLook BuildJoystickLook(Scene& s, Transform& canvas, const JoystickSettings& settings) {
    using namespace uibuild;
    GameObject& root = Panel(s, canvas, "FloatingJoystick");
    // Sizes follow from the radius: 100 gives a disc of 200, a rim of 216 that shows 8 around it,
    // and a knob of 80.
    const float ring = 2.0f * settings.radius;
    GameObject& rim = Box(s, root.transform(), "JoystickRing", {0.0f, 0.0f}, {ring + 16.0f, ring + 16.0f});
    AddImage(rim, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f), engine::ui::ImageShape::Circle).raycastTarget = false;
    GameObject& pad = Box(s, rim.transform(), "JoystickPad", {0.5f, 0.5f}, {ring, ring});
    AddImage(pad, glm::vec4(kInk.r, kInk.g, kInk.b, 0.25f), engine::ui::ImageShape::Circle).raycastTarget = false;
    const float knob = 0.8f * settings.radius;
    // The knob hangs under the root, not under the rim, and both share one anchor, so they are
    // placed in the same coordinates and moving the ring does not drag the knob.
    GameObject& knobObject = Box(s, root.transform(), "JoystickKnob", {0.0f, 0.0f}, {knob, knob});
    AddImage(knobObject, glm::vec4(1.0f, 1.0f, 1.0f, 0.9f), engine::ui::ImageShape::Circle).raycastTarget = false;
    return {&root, rim.GetComponent<engine::ui::RectTransform>(), knobObject.GetComponent<engine::ui::RectTransform>()};
}

GameObject& BuildHandHint(Scene& s, Transform& canvas) {
    using namespace uibuild;
    GameObject& panel = Panel(s, canvas, "HandHint");
    HintText(s, panel.transform(), "HandHintText", "DRAG TO MOVE", {0.5f, 0.36f}, 64);
    SwipeHand(s, panel.transform(), "HandHintHand", {0.5f, 0.28f});
    panel.SetActive(false);
    return panel;
}

// A null object counts as not up, and so does one with a hidden parent, since the check covers the
// whole hierarchy.
bool Up(const engine::Ref<GameObject>& screen) {
    const GameObject* o = screen.get();
    return o && o->activeInHierarchy();
}

}  // namespace

PlayAidsRig BuildPlayAids(Scene& s, Transform& canvas, const JoystickSettings& settings, float holeDeadZone,
                          const ConstructionData& construction, UIManager& ui, PlatformSwitchManager& platforms) {
    PlayAidsRig rig;
    const JoystickLook look = BuildJoystickLook(s, canvas, settings);
    auto& gate = look.root->AddComponent<JoystickByPlatform>();
    auto& joystick = look.root->AddComponent<FloatingJoystick>();
    joystick.ring = look.ring;
    joystick.knob = look.knob;
    joystick.radius = settings.radius;
    // The joystick begins with the character's dead zone; the gate gets both values, one for each
    // platform.
    joystick.deadZone = settings.deadZone;
    gate.joystick = &joystick;
    gate.platforms = &platforms;
    gate.characterDeadZone = settings.deadZone;
    gate.holeDeadZone = holeDeadZone;
    rig.joystick = &joystick;

    GameObject& hand = BuildHandHint(s, canvas);
    // The timer has an object of its own, because the hint panel starts inactive and a component
    // on it would not run.
    auto& hint = s.CreateObject("HandHintTimer").AddComponent<IdleHint>();
    hint.hint = &hand;
    hint.idleSeconds = settings.hintAfterIdle;
    engine::Ref<UIManager> uiRef = &ui;
    engine::Ref<PlatformSwitchManager> switchRef = &platforms;
    // `isNew` is made once and kept inside the callback; `mutable` lets calling it change it. It
    // is asked last, after the checks on screens and tutorials.
    hint.offer = [uiRef, switchRef, isNew = NewPlayer(construction)]() mutable {
        const UIManager* u = uiRef.get();
        const PlatformSwitchManager* p = switchRef.get();
        if (!u || !p || !SteeringIsThePlayers(*p)) return false;
        // Nothing else is up: no screen over play, no panel, no tutorial of its own.
        if (Up(u->startCanvas) || Up(u->pauseMenu) || Up(u->finishCanvas) || Up(u->failCanvas)) return false;
        if (Up(p->joystickTutorialGO) || Up(p->joystickTutorial2GO) || Up(p->holeUpgradeGO)) return false;
        return isNew();
    };
    rig.hint = &hint;
    return rig;
}
