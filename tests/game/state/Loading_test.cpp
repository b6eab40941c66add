// The boot hand-over and the loading panel: the bar's timing, the hand-over to the right
// platform, the hints and the fade.
#include <gtest/gtest.h>

#include "game/state/LoadingGame.h"
#include "game/state/Sceeneloadscript.h"
#include "game/state/StoredSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

class Loading : public testing_support::EngineFixture {
protected:
    Loading() { StoredSettings::Bind(store.get()); }
    ~Loading() override {
        // The scene goes first, while the store is still bound and the members its components
        // point to are still alive.
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
    }

    LoadingGame& Build(std::vector<std::string> hints) {
        // The scope lasts until the method returns, so the references below are all assigned while
        // the build is still open.
        engine::Scene::BuildScope build(scene());
        panel = &scene().CreateObject("LoadingPanel");
        LoadingGame& loading = panel->AddComponent<LoadingGame>();
        bar = &scene().CreateObject("Bar", &panel->transform()).AddComponent<engine::ui::Image>();
        background = &panel->AddComponent<engine::ui::Image>();
        label = &scene().CreateObject("Hint", &panel->transform()).AddComponent<engine::ui::Text>();
        label->SetText("editor text");
        loading.loadBar = bar;
        loading.images = {background, bar};
        loading.loadingText = label;
        loading.textList = std::move(hints);
        // The hand-over is replaced by a counter, which lets the tests tell no call, one call and
        // repeated calls apart.
        loading.switchToBottom = [this] { ++switches; };
        tutorial = &scene().CreateObject("JoystickTutorial");
        junk = &scene().CreateObject("DropTheJunks");
        // Both objects start hidden, so finding them active later means the loading code showed
        // them.
        tutorial->SetActive(false);
        junk->SetActive(false);
        loading.joystickTutorialGO = tutorial;
        loading.dropTheJunksGO = junk;
        return loading;
    }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    engine::GameObject *panel = nullptr, *tutorial = nullptr, *junk = nullptr;
    engine::ui::Image *bar = nullptr, *background = nullptr;
    engine::ui::Text* label = nullptr;
    int switches = 0;
};

TEST_F(Loading, TheBarFillsForLoadTimeThenAReturningPlayerGoesDownAndThePanelFadesInASecond) {
    // This key marks a returning player. It has to be in the store before the frames run, because
    // it decides whether the hand-over waits for the start button.
    store->SetInt("gameopened", 1);
    LoadingGame& loading = Build({"Swallow the city!"});
    // A frame here is 1/60 s, so 150 frames are 2.5 s, half of the 5 s load time, and the bar
    // should stand near 0.5.
    Frames(150);  // 2.5 s
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
    EXPECT_EQ(switches, 0);
    // This makes 301 frames in total, one beyond the 300 that add up to 5 s, so rounding in the
    // summed time does not decide the result.
    Frames(151);  // past 5 s
    EXPECT_TRUE(loading.started());
    EXPECT_EQ(switches, 1);  // without the start button
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_FALSE(label->enabled());
    EXPECT_FALSE(tutorial->activeSelf());
    // Half of the one-second fade, hence an alpha near 0.5 with the panel still active. The 32
    // frames after it bring the fade to 62 frames, just over its full second.
    Frames(30);
    EXPECT_NEAR(background->color.a, 0.5f, 0.05f);
    EXPECT_TRUE(panel->activeSelf());
    Frames(32);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Loading, AFirstLaunchShowsTheHintsAndWaitsForTheStartButton) {
    Build({"a", "b", "c"});
    // The same 301 frames that hand over for a returning player bring no switch here. The two
    // tutorial objects appear instead.
    Frames(301);
    EXPECT_EQ(switches, 0);
    EXPECT_TRUE(tutorial->activeSelf());
    EXPECT_TRUE(junk->activeSelf());
}

TEST_F(Loading, OneHintShowsTwiceAndNoHintsLeaveTheLabelAlone) {
    Build({"Bigger hole, bigger haul."});
    Frame();
    EXPECT_EQ(label->text(), "Bigger hole, bigger haul.");
    // With a single hint the second showing has the same text as the first, so the label is
    // spoiled to make the rewrite visible.
    label->SetText("changed");
    Frames(121);  // the second hint, 2 s in
    EXPECT_EQ(label->text(), "Bigger hole, bigger haul.");

    // The first panel is gone after the unload. The fixture's pointers must not be used again
    // until Build() has set them to the new objects.
    engine.scenes().UnloadActive();
    engine.scenes().LoadNow("Test");
    Build({});
    // 130 frames run past the 2 s mark, so both the first showing and the change of hint have had
    // their chance to touch the label.
    Frames(130);
    EXPECT_EQ(label->text(), "editor text");
}

TEST_F(Loading, TheBootSceneLoadsTheMainSceneOnItsFirstFrameWithoutWaitingForTheSdk) {
    bool built = false;
    engine.scenes().Register("MainScene", [&](engine::Scene&) { built = true; });
    Sceeneloadscript& boot = scene().CreateObject("Boot").AddComponent<Sceeneloadscript>();
    EXPECT_TRUE(engine::publisher::IsInitialized());
    // Checked before any frame has run: the component found the SDK ready at creation and did not
    // subscribe.
    EXPECT_FALSE(boot.listening());  // initialised already: nothing to wait for
    Frame();
    EXPECT_TRUE(built);
    EXPECT_EQ(scene().name(), "MainScene");
}

}  // namespace
