// The game's sounds in its own main scene: each moment a player should hear plays, through the
// audio device in use, when the real game reaches it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/carrying/Collectable.h"
#include "game/carrying/StackCollect.h"
#include "game/construction/Banknot.h"
#include "game/construction/BuyBuild.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/hole/TransUpPlatform.h"
#include "game/player/PlayerController.h"
#include "game/presentation/GameSounds.h"
#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/state/UIManager.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"

namespace {

class GameSoundsInPlay : public testing_support::EngineFixture {
protected:
    GameSoundsInPlay() : scoped(audio) {
        Globals::Reset();
        StoredSettings::Bind(store.get());
        const char* dir = std::getenv("SINKHOLE_DATA");
        data = LoadGameData(dir && *dir ? dir : "data");
        GameSounds::Load(data.sounds);
    }
    ~GameSoundsInPlay() override {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
        GameSounds::Reset();
    }
    void Launch() {
        RegisterGameScenes(engine, data);
        engine.scenes().LoadNow("MainScene");
        Seconds(data.loading.loadTime + 1.5);
        scene().FindObjectOfType<UIManager>(true)->StartLevelButton();
        Frames(60);
    }
    size_t Heard(GameSound sound) { return audio.CountOf(std::string(GameSoundName(sound))); }

    engine::Transform& root() { return *PlayerController::Instance->transform().parent(); }
    StackCollect& stack() { return *PlayerController::Instance->_stackCollect; }
    void MoveTo(glm::vec3 at) { root().SetPosition({at.x, root().position().y, at.z}); }
    // Walks over loose items (only wood with `woodOnly`) until `wanted` of them are carried or none
    // is left. Items of other kinds lying on the same spot (thrown past the edge, they rest at
    // the nearest walkable point together) come along and are not counted.
    void Gather(size_t wanted, bool woodOnly) {
        const auto carried = [&] {
            size_t n = 0;
            for (const auto& c : stack().collectionTrs) n += c && (!woodOnly || c->collectID == CollectKind::Wood) ? 1 : 0;
            return n;
        };
        for (Collectable* item : scene().FindObjectsOfType<Collectable>()) {
            if (carried() >= wanted) return;
            if (!item->collectActive || (woodOnly && item->collectID != CollectKind::Wood)) continue;
            MoveTo(item->transform().position());
            Frames(3);
        }
    }
    BuyBuild& Cabin() {
        for (BuyBuild* site : scene().FindObjectsOfType<BuyBuild>(true))
            if (site->buyName == "cabin_bought") return *site;
        throw std::logic_error("no cabin site");
    }

    engine::audio::RecordingAudio audio;
    engine::audio::ScopedAudioDevice scoped;
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    GameData data;
};

TEST_F(GameSoundsInPlay, AHoleRunSoundsItsSwallowsPayoutsLastSecondsAndThePickupBelow) {
    Launch();  // a first launch: PLAY starts the run
    for (int leg = 0; leg < 4; ++leg) {
        const float side = leg % 2 ? -1.0f : 1.0f;
        for (float up : {30.0f, -30.0f}) {
            input.Press({270, 480});
            for (int i = 0; i < 50; ++i) input.Hold(glm::vec2(270, 480) + glm::vec2(side * 100.0f, up));
            input.Release();
            Frames(52);
        }
    }
    Seconds(1.5);
    EXPECT_GE(Heard(GameSound::Swallow), 3u);
    EXPECT_GE(Heard(GameSound::Payout), 3u);
    EXPECT_EQ(Heard(GameSound::TimerTick), 0u);
    Seconds(20.5);  // the countdown runs out
    ASSERT_FALSE(PlatformSwitchManager::Instance->holeInPlay());
    EXPECT_EQ(Heard(GameSound::TimerTick), 3u) << "one tick for each of the last three seconds";

    Seconds(1.0);
    Gather(1, false);
    ASSERT_FALSE(stack().collectionTrs.empty());
    EXPECT_GE(Heard(GameSound::Pickup), 1u);

    // A screen button clicks, whatever it does.
    EXPECT_EQ(Heard(GameSound::Click), 0u);
    scene().Find("PauseButton", true)->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(Heard(GameSound::Click), 1u);
}

TEST_F(GameSoundsInPlay, TheCharacterPlatformSoundsEveryStepFromPickupToPurchase) {
    StoredSettings::SetInt(StoredKeys::gameopened, 1);
    Launch();
    const glm::vec3 plaza = root().position();
    BuyBuild& cabin = Cabin();
    for (int trip = 0; trip < 8 && cabin.RemainingSum() > 0; ++trip) {
        Gather(static_cast<size_t>(cabin.woodCountCurrent), true);
        if (stack().collectionTrs.empty()) {
            MoveTo(plaza);
            input.Tap(engine::Key::K);  // the developer drop when the scatter runs out
            Frames(60);
            continue;
        }
        MoveTo(cabin.transform().position());
        Frames(90);
        MoveTo(plaza);
        Frames(3);
    }
    ASSERT_EQ(cabin.RemainingSum(), 0);
    EXPECT_GE(Heard(GameSound::Pickup), 1u);
    EXPECT_GE(Heard(GameSound::Deliver), 1u);
    Seconds(2.5);
    EXPECT_EQ(Heard(GameSound::SiteComplete), 1u);
    EXPECT_GE(Heard(GameSound::BuildRise), 1u);

    Seconds(3.0);  // banknotes pile up by the building
    auto notes = scene().FindObjectsOfType<Banknot>();
    ASSERT_FALSE(notes.empty());
    MoveTo(notes.front()->transform().position());
    Frames(5);
    EXPECT_GE(Heard(GameSound::Banknote), 1u);

    // A full stack refuses the next item out loud.
    const auto capacity = static_cast<size_t>(PlayerController::Instance->_characterUpgradeSettings->stackCapacity.ValueAt(
        Globals::stackCapacityLevel));
    for (int drop = 0; drop < 10 && stack().collectionTrs.size() < capacity; ++drop) {
        MoveTo(plaza);
        input.Tap(engine::Key::K);
        Frames(60);
        Gather(capacity, false);
    }
    ASSERT_EQ(stack().collectionTrs.size(), capacity);
    MoveTo(plaza);
    input.Tap(engine::Key::K);
    Frames(60);
    Gather(capacity + 1, false);
    EXPECT_GE(Heard(GameSound::StackFull), 1u);

    // The pad sends play up; in the hole panel that opens, money buys the first upgrade.
    MoveTo(scene().FindObjectOfType<TransUpPlatform>()->transform().position());
    Seconds(2.5);
    EXPECT_EQ(Heard(GameSound::PadFire), 1u);
    Seconds(2.0);
    input.Tap(engine::Key::Space);  // +1000
    Frame();
    scene().Find("HoleUpgradePanelCard0", true)->GetComponent<engine::ui::Button>()->Click();
    Frame();
    EXPECT_EQ(Heard(GameSound::Purchase), 1u);
}

}  // namespace
