/*
 * Registers the two scenes and assembles the main one from the loaded design data. BuildMainScene
 * first settles which level is in play, then creates the managers, the screens, the character
 * platform, the hole platform, the aids, the upgrades and finally the loading panel. Later steps
 * use what earlier ones return: the screens give the canvas and the money counter, and the lower
 * platform is passed on to the upper one.
 */
#include "game/scenes/MainScene.h"

#include "game/scenes/CharacterPlatform.h"
#include "game/scenes/GameData.h"
#include "game/scenes/HolePlatform.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/scenes/LoadingScreen.h"
#include "game/scenes/PlayAids.h"
#include "game/state/LoadingGame.h"
#include "game/models/ModelParts.h"
#include "game/scenes/SpineScreens.h"
#include "game/scenes/Upgrades.h"
#include "game/presentation/VibratoManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelEnd.h"
#include "game/state/LevelManager.h"
#include "game/state/StoredSettings.h"
#include "game/construction/AvailableForPurchase.h"
#include "game/state/ObserverSystem.h"
#include "game/state/Sceeneloadscript.h"
#include "game/state/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"

using engine::GameObject;
using engine::Scene;

namespace {

// The main camera (tag "MainCamera", which the renderer draws from) and the scene's light and fog.
GameObject& BuildCameraAndLight(Scene& s, const LookSettings& look) {
    GameObject& cameraObject = s.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    // From 16 up and 17 back the camera looks down at the origin at about 43 degrees, roughly 23.3
    // units away. LookAt must follow SetPosition, as the direction depends on where the camera
    // stands.
    cameraObject.transform().SetPosition({0.0f, 16.0f, 17.0f});
    cameraObject.transform().LookAt({0.0f, 0.0f, 0.0f});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 55.0f;
    camera.clearColour = look.sky;
    engine::RenderSettings& settings = engine::RenderWorld::Of(s).settings;
    settings.light = look.light;
    settings.fog = look.fog;
    // Switched on whatever `look.fog` holds. BuildHolePlatform turns it off again for the start on
    // the upper platform, so this has to run before that call.
    settings.fog.enabled = true;
    return cameraObject;
}

}  // namespace

void BuildMainScene(Scene& s, const GameData& data) {
    // The level in play decides the world, the sale areas and the keys they keep; the level
    // manager tells of a stored position outside the list when it loads the level.
    // Without level contents (a list made in code) every level plays on the first level's data.
    const int position =
        LevelPositionFor(StoredSettings::GetInt(StoredKeys::level), static_cast<int>(data.levels.size()), false);
    // The position counts entries of `levels`, so it is checked against `levelData` on its own:
    // position 2 with two entries gives null, and the shared data is used. A negative position
    // would become a huge size_t and fail the same test.
    const LevelData* level =
        static_cast<size_t>(position) < data.levelData.size() ? &data.levelData[static_cast<size_t>(position)] : nullptr;
    const CharacterPlatformData& lowerData = level ? level->characterPlatform : data.characterPlatform;
    const HoleData& holeData = level ? level->hole : data.hole;
    // Comes before the platforms are built, so that keys looked up while building carry this
    // level's prefix.
    StoredKeys::SetLevelPrefix(level ? level->keyPrefix : std::string());
    GameObject& mainCamera = BuildCameraAndLight(s, level ? level->look : data.look);

    GameObject& hub = s.CreateObject("ObserverManager");
    hub.AddComponent<ObserverSystem::ObserverManager>();
    s.CreateObject("Controller").AddComponent<ObserverSystem::Controller>();
    LevelEnd& levelEnd = s.CreateObject("LevelEnd").AddComponent<LevelEnd>();
    s.CreateObject("VibratoManager").AddComponent<VibratoManager>();

    GameObject& levelObject = s.CreateObject("LevelManager");
    LevelManager& levels = levelObject.AddComponent<LevelManager>();
    levels.level_set = data.levels;

    UIManager& ui = s.CreateObject("UIManager").AddComponent<UIManager>();
    GameManager& game = s.CreateObject("GameManager").AddComponent<GameManager>();
    game.lvlManager = &levels;
    game.ui = &ui;
    const SpineScreensRig screens = BuildSpineScreens(s, ui, game, levels);
    const CharacterPlatform lower = BuildCharacterPlatform(
        s, lowerData, {.ui = &ui, .mainCamera = &mainCamera, .moneyCounter = screens.moneyCounter, .controlBySwitch = true});
    // The handler checks its Ref at each call, so a city completed when LevelEnd is gone does
    // nothing.
    engine::Ref<LevelEnd> end = &levelEnd;
    if (AvailableForPurchase* sale = lower.construction.sale)
        sale->onCityBuilt = [end] {
            if (LevelEnd* e = end.get()) e->CityBuilt();
        };
    const HolePlatformRig upper = BuildHolePlatform(s, holeData, lowerData, lower, *screens.canvas);
    BuildPlayAids(s, screens.canvas->transform(), lowerData.player.joystick, holeData.tuning.steeringDeadZone,
                  lowerData.construction, ui, *upper.platforms);
    BuildUpgrades(s, *screens.canvas, lowerData.upgrades, lowerData.layout, *upper.platforms);

    // The loading panel over everything; when its bar is full it hands play to the right platform.
    LoadingGame& loading = BuildLoadingScreen(s, screens.canvas->transform(), data.loading);
    PlatformSwitchManager& platforms = *upper.platforms;
    engine::Ref<PlatformSwitchManager> switcher = &platforms;
    loading.switchToBottom = [switcher] {
        if (PlatformSwitchManager* p = switcher.get()) p->SwitchToBottom();
    };
    loading.joystickTutorialGO = platforms.joystickTutorialGO;
    loading.dropTheJunksGO = platforms.dropTheJunksGO;
}

void RegisterGameScenes(engine::Engine& engine, const GameData& data) {
    engine.scenes().Register("Boot", [](Scene& s) { s.CreateObject("Sceeneloadscript").AddComponent<Sceeneloadscript>(); });
    // Captures `data` by reference and reads it whenever the scene is built, which is after this
    // function has returned.
    engine.scenes().Register("MainScene", [&data](Scene& s) { BuildMainScene(s, data); });
}
