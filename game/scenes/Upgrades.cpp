/*
 * Builds both upgrade panels and the ground area that belongs to the character panel, and connects
 * them to their managers. Each manager is created first, because the card callbacks need a Ref to
 * it; then its panel is built, and the panel and its buttons are written back into the manager.
 * For the hole, the panel goes to the platform switch instead, which also handles its closing. The
 * area comes last, as a trigger with a look, a fill bar on the canvas and a marker. The settings
 * tables are passed on by address, so they must outlive the objects that hold them.
 */
#include "game/scenes/Upgrades.h"

#include "game/hole/PlatformSwitchManager.h"
#include "game/models/ModelParts.h"
#include "game/presentation/ShownWhileFilled.h"
#include "game/scenes/CharacterPlatformData.h"
#include "game/scenes/UiBuilder.h"
#include "game/scenes/UpgradePanels.h"
#include "game/upgrades/UpgradeData.h"
#include "game/upgrade_panels/CharacterUpgradeManager.h"
#include "game/upgrade_panels/HoleUpgradeManager.h"
#include "game/upgrade_panels/UpgradeAreaCharacter.h"
#include "game/upgrade_panels/UpgradeAreaMarker.h"
#include "game/presentation/UpDownAnimation.h"
#include "game/upgrade_panels/UpgradeButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Text3D.h"
#include "platform/ui/Slider.h"

using namespace uibuild;
using engine::GameObject;
using engine::Scene;

namespace {

// Purple ties the ground pad, its fill bar and the hole's SIZE card together; teal is used for the
// hole's SPEED card.
constexpr glm::vec4 kPurple{0.62f, 0.40f, 0.95f, 1.0f};
constexpr glm::vec4 kTeal{0.16f, 0.74f, 0.78f, 1.0f};

// Makes a factory for one UpgradeButton subclass. The component can't be added yet, since the card
// object only exists once the panel is being built, so the description carries this function and
// BuildCard calls it with the card. The type given must derive from UpgradeButton for the
// reference to convert.
template <class Button>
std::function<UpgradeButton&(GameObject&)> Adds() {
    return [](GameObject& card) -> UpgradeButton& { return card.AddComponent<Button>(); };
}

// The area's mark on the ground: a purple pad with a white up-arrow and its name floating over it.
void BuildAreaLook(Scene& s, GameObject& area, glm::vec2 size) {
    // The white rim is 0.3 larger than the pad in both directions, so 0.15 shows on each side: a
    // pad 3 wide gets a rim of 3.3. Both are 0.06 thick, but the pad sits 0.04 higher, which keeps
    // their upper faces from lying in one plane and flickering.
    ModelDescription look;
    look.parts.push_back({"AreaRim", PartShape::RoundedBox, {0, 0.03f, 0}, {}, {size.x + 0.3f, 0.06f, size.y + 0.3f},
                          glm::vec4(1.0f)});
    look.parts.push_back({"AreaTop", PartShape::RoundedBox, {0, 0.07f, 0}, {}, {size.x, 0.06f, size.y}, kPurple});
    look.parts.push_back({"ArrowHead", PartShape::Cone, {0, 0.9f, 0}, {}, {0.9f, 0.6f, 0.9f}, glm::vec4(1.0f)});
    look.parts.push_back({"ArrowShaft", PartShape::Box, {0, 0.45f, 0}, {}, {0.35f, 0.5f, 0.35f}, glm::vec4(1.0f)});
    BuildModel(s, look, "UpgradeAreaLook", &area.transform());
    GameObject& label = s.CreateObject("UpgradeAreaLabel", &area.transform());
    label.transform().SetLocalPosition({0.0f, 1.9f, 0.0f});
    auto& text = label.AddComponent<engine::Text3D>("UPGRADES");
    text.size = 0.55f;
    text.colour = glm::vec4(1.0f);
    text.outlineColour = glm::vec4(0.25f, 0.12f, 0.45f, 1.0f);
}

// The opening progress: a bar over the bottom of the screen while the area fills.
engine::ui::Slider& BuildAreaBar(Scene& s, GameObject& canvas) {
    GameObject& bar = Box(s, canvas.transform(), "UpgradeAreaBar", {0.5f, 0.0f}, {560, 56}, {0, 660});
    AddImage(bar, kShade, engine::ui::ImageShape::RoundedRectangle, 28);
    GameObject& fill = s.CreateObject("UpgradeAreaBarFill", &bar.transform());
    // The fill is inset by 8 on every side, so at full stretch it measures 544 x 40 inside the 560
    // x 56 bar. The corner radii, 28 and 20, are half of each height and give both round ends.
    fill.AddComponent<engine::ui::RectTransform>().SetStretch({8, 8}, {8, 8});
    AddImage(fill, kPurple, engine::ui::ImageShape::RoundedRectangle, 20);
    auto& slider = bar.AddComponent<engine::ui::Slider>();
    slider.fillRect = fill.GetComponent<engine::ui::RectTransform>();
    slider.SetValue(0.0f);
    // The watcher is a sibling of the bar, not a part of it, so it doesn't share the bar's active
    // state and can go on running while the bar is hidden.
    GameObject& watcher = s.CreateObject("UpgradeAreaBarWatcher", &canvas.transform());
    auto& shown = watcher.AddComponent<ShownWhileFilled>();
    shown.slider = &slider;
    shown.bar = &bar;
    return slider;
}

// The marker over the area while an upgrade waits there: a gold arrow pointing down at it with a
// "$" over it, bouncing.
void BuildAreaMarker(Scene& s, GameObject& area, const CharacterPlatformLayout& layout, const UpgradeSettings& tables,
                     UpgradeAreaCharacter& opener) {
    // Two levels on purpose: the holder carries the bounce and the UpgradeAreaMarker component and
    // stays active, while the icon under it holds all that is seen and starts hidden. Putting the
    // components on the icon would switch them off together with it.
    GameObject& holder = s.CreateObject("UpgradeAreaMarker", &area.transform());
    holder.transform().SetLocalPosition({0.0f, layout.upgradeMarkerHeight, 0.0f});
    auto& bounce = holder.AddComponent<UpDownAnimation>();
    bounce.positionFactor = layout.upgradeMarkerBounce;
    bounce.positionSpeed = layout.upgradeMarkerBounceSpeed;
    GameObject& icon = s.CreateObject("UpgradeAreaMarkerIcon", &holder.transform());
    ModelDescription arrow;
    // The cone is turned 180 degrees about x so that its tip points down at the area, and the
    // shaft therefore sits above it, the reverse of the arrow on the pad.
    arrow.parts.push_back({"MarkerHead", PartShape::Cone, {0, 0.0f, 0}, {180, 0, 0}, {0.9f, 0.7f, 0.9f}, kGold});
    arrow.parts.push_back({"MarkerShaft", PartShape::Box, {0, 0.55f, 0}, {}, {0.36f, 0.5f, 0.36f}, kGold});
    BuildModel(s, arrow, "UpgradeAreaMarkerArrow", &icon.transform());
    GameObject& label = s.CreateObject("UpgradeAreaMarkerLabel", &icon.transform());
    label.transform().SetLocalPosition({0.0f, 1.35f, 0.0f});
    auto& text = label.AddComponent<engine::Text3D>("$");
    text.size = 1.0f;
    text.colour = kGold;
    text.outlineColour = glm::vec4(0.35f, 0.22f, 0.02f, 1.0f);
    icon.SetActive(false);
    auto& marker = holder.AddComponent<UpgradeAreaMarker>();
    // Only addresses are stored here, so the area's opener has to exist before the marker is
    // built.
    marker.tables = &tables.character;
    marker.area = &opener;
    marker.icon = &icon;
}

}  // namespace

UpgradesRig BuildUpgrades(Scene& s, GameObject& canvas, const UpgradeSettings& tables,
                          const CharacterPlatformLayout& layout, PlatformSwitchManager& platforms) {
    // Stays open until the function returns, so every object below is created, and every field
    // wired, inside the same build scope.
    Scene::BuildScope scope(s);
    UpgradesRig rig;
    // The area's bar goes on the canvas first, so the panel it opens draws over it while it drains.
    engine::ui::Slider& areaBar = BuildAreaBar(s, canvas);

    auto& character = s.CreateObject("CharacterUpgradeManager").AddComponent<CharacterUpgradeManager>();
    character._characterUpgradeSettings = &tables.character;
    // The callbacks use `c` without a null check. They can do so because they are bound to the
    // manager itself as owner: once it is gone, its buttons no longer call them.
    engine::Ref<CharacterUpgradeManager> c(character);
    const UpgradePanelRig characterPanel = BuildUpgradePanel(
        s, canvas.transform(), "CharacterUpgradePanel", "UPGRADES",
        {UpgradeCardDescription{"MAGNET", "M", kBlue, Adds<MagnetRadiusUpgradeButton>(), [c] { c->MagnetRadiusUpgradeButton(); }},
         UpgradeCardDescription{"CAPACITY", "+", kOrange, Adds<StackCapacityUpgradeButton>(),
                         [c] { c->StackCapacityUpgradeButton(); }},
         UpgradeCardDescription{"SPEED", ">", kGreen, Adds<MoveSpeedUpgradeButton>(), [c] { c->MoveSpeedUpgradeButton(); }}},
        character, [c] { c->CharacterUpgradeClose(); });
    // The indexes follow the order of the cards above: 0 MAGNET, 1 CAPACITY, 2 SPEED. Reordering
    // the cards without changing these lines would give the manager the wrong buttons.
    character.button_MagnetRadiusLevel = characterPanel.buttons[0];
    character.button_StackCapacityLevel = characterPanel.buttons[1];
    character.button_CharacterSpeedLevel = characterPanel.buttons[2];
    character.characterUpgradePanel = characterPanel.panel;

    auto& hole = s.CreateObject("HoleUpgradeManager").AddComponent<HoleUpgradeManager>();
    hole._holeUpgradeSettings = &tables.hole;
    engine::Ref<HoleUpgradeManager> h(hole);
    engine::Ref<PlatformSwitchManager> p(platforms);
    // The owner here is the platform switch, since PLAY calls its HoleUpgradeClose; the card
    // presses go to the hole manager but are bound to the switch's lifetime as well.
    const UpgradePanelRig holePanel = BuildUpgradePanel(
        s, canvas.transform(), "HoleUpgradePanel", "HOLE UPGRADES",
        {UpgradeCardDescription{"SIZE", "O", kPurple, Adds<HoleRadiusUpgradeButton>(), [h] { h->HoleRadiusUpgradeButton(); }},
         UpgradeCardDescription{"TIME", "T", kOrange, Adds<HoleTimeUpgradeButton>(), [h] { h->HoleTimeUpgradeButton(); }},
         UpgradeCardDescription{"SPEED", ">", kTeal, Adds<HoleSpeedUpgradeButton>(), [h] { h->HoleSpeedUpgradeButton(); }}},
        platforms, [p] { p->HoleUpgradeClose(); }, "PLAY");
    // Again by card order: 0 SIZE, which is the radius upgrade, 1 TIME, 2 SPEED.
    hole.button_HoleRadiusUpgrade = holePanel.buttons[0];
    hole.button_HoleTimeUpgrade = holePanel.buttons[1];
    hole.button_HoleSpeedUpgrade = holePanel.buttons[2];
    platforms.holeUpgradeGO = holePanel.panel;

    GameObject& area = s.CreateObject("UpgradeArea");
    area.transform().SetPosition(layout.upgradeAreaPosition);
    auto& trigger = area.AddComponent<engine::BoxCollider>();
    // The trigger covers the same ground as the purple pad, without the rim. It is 2 high with its
    // centre raised by 1, so it reaches from the area's own level to 2 above it rather than half
    // into the ground.
    trigger.SetSize({layout.upgradeAreaSize.x, 2.0f, layout.upgradeAreaSize.y});
    trigger.SetCenter({0.0f, 1.0f, 0.0f});
    trigger.SetTrigger(true);
    BuildAreaLook(s, area, layout.upgradeAreaSize);
    auto& opener = area.AddComponent<UpgradeAreaCharacter>();
    // The opener drives the bar made at the start of this function. The same slider is read by the
    // bar's watcher, so the two share its value as their only link.
    opener._slider = &areaBar;
    BuildAreaMarker(s, area, layout, tables, opener);

    rig.character = &character;
    rig.hole = &hole;
    rig.characterPanel = characterPanel.panel;
    rig.holePanel = holePanel.panel;
    rig.area = &opener;
    return rig;
}
