// The character upgrade panel and the upgrade area: button texts, affordability, purchases and
// their stored levels, and the area's slider, opening and hand-back of control.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "game/carrying/CarryingData.h"
#include "game/carrying/CarryingSetup.h"
#include "game/carrying/CollisionController.h"
#include "game/popups/PopupPrefabs.h"
#include "game/player/PlayerBuilder.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSettingsData.h"
#include "game/presentation/BoingScale.h"
#include "game/state/GameManager.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/state/UIManager.h"
#include "game/upgrades/CharacterUpgradeSettings.h"
#include "game/upgrade_panels/CharacterUpgradeManager.h"
#include "game/upgrade_panels/UpgradeAreaCharacter.h"
#include "game/upgrade_panels/UpgradeAreaMarker.h"
#include "game/upgrade_panels/UpgradeButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Wiring.h"
#include "platform/physics/Collider.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SaveFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/SaveFileCopy.h"

using engine::GameObject;

namespace {

// Index i of the first list is the value at level i, and index i of the second the price of
// reaching it, so level 0 costs 0. The magnet starts at 1.5, goes to 1.75 for 50 and to 2 for 120.
// The tests' money amounts and expected texts come from these numbers.
CharacterUpgradeSettings Tables() {
    CharacterUpgradeSettings t;
    t.magnetRadius = {{1.5f, 1.75f, 2.0f}, {0, 50, 120}};
    t.characterSpeed = {{5.0f}, {0}};  // one entry: at its last level from the start
    t.stackCapacity = {{10, 14}, {0, 80}};
    return t;
}

// The constructor only resets shared state and binds the store. Build is a separate call so that a
// test can first put levels or money in the store, or swap the store for a real file.
class CharacterUpgrades : public testing_support::EngineFixture {
protected:
    CharacterUpgrades() {
        Globals::Reset();
        // The two checks are static, as are Globals and the StoredSettings binding, so they
        // outlive a fixture. Without clearing them here, what one test's scene left behind would
        // reach the next.
        UIManager::characterUpgradeCheck.Clear();
        UIManager::holeUpgradeCheck.Clear();
        StoredSettings::Bind(store.get());
    }
    ~CharacterUpgrades() override {
        // The scene goes first, while the store is still bound and the tables still exist. The
        // engine belongs to the base class and is destroyed after this class's members, so objects
        // left in the scene would point at a dead `tables`.
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }

    // Gives a button the three labels and the clickable component the panel code works with. The
    // loop runs over the addresses of the label fields, so each assignment fills the button's own
    // field. Returning the base type lets Build keep three different button classes in the same
    // kind of pointer.
    UpgradeButton& MakeButton(UpgradeButton& button) {
        for (auto* label : {&button.levelText, &button.costText, &button.upgradeValue})
            *label = &scene().CreateObject("Label", &button.transform()).AddComponent<engine::ui::Text>();
        button.gameObject().AddComponent<engine::ui::Button>();
        return button;
    }

    void Build() {
        // The scope covers the whole wiring, since fields are filled in after AddComponent. By the
        // time Build returns the stored levels have been loaded, which the clamping test reads
        // without running a frame.
        engine::Scene::BuildScope build(scene());
        UIManager& ui = scene().CreateObject("UIManager").AddComponent<UIManager>();
        GameManager& game = scene().CreateObject("GameManager").AddComponent<GameManager>();
        game.ui = &ui;
        player = BuildPlayer(scene(), playerSettings, tables, {}, UpgradeTextPrefab());
        carrying = AttachCarrying(scene(), *player.character, *player.stackAnchor, carryingData, &tables);
        // The magnet comes from AttachCarrying, which itself needs the finished character, so it
        // can only be handed to the controller after both rigs exist.
        player.controller->magnet = carrying.magnet;

        panel = &scene().CreateObject("CharacterUpgradePanel");
        manager = &scene().CreateObject("CharacterUpgradeManager").AddComponent<CharacterUpgradeManager>();
        manager->_characterUpgradeSettings = &tables;
        manager->characterUpgradePanel = panel;
        magnet = &MakeButton(scene().CreateObject("Magnet", &panel->transform()).AddComponent<MagnetRadiusUpgradeButton>());
        speed = &MakeButton(scene().CreateObject("Speed", &panel->transform()).AddComponent<MoveSpeedUpgradeButton>());
        capacity =
            &MakeButton(scene().CreateObject("Capacity", &panel->transform()).AddComponent<StackCapacityUpgradeButton>());
        manager->button_MagnetRadiusLevel = magnet;
        manager->button_CharacterSpeedLevel = speed;
        manager->button_StackCapacityLevel = capacity;
        // The panel starts closed, as the area tests expect. The manager sits on an object of its
        // own outside the panel, and the text and button checks below read the labels while the
        // panel is hidden.
        panel->SetActive(false);

        GameObject& areaObject = scene().CreateObject("UpgradeArea");
        area = &areaObject.AddComponent<UpgradeAreaCharacter>();
        area->_slider = &scene().CreateObject("Slider").AddComponent<engine::ui::Slider>();
        area->_slider->SetValue(0.0f);
    }

    static std::string Text(const engine::Ref<TextLabel>& label) { return label->text(); }
    static bool Pressable(const UpgradeButton& b) { return b.button()->interactable; }
    // Tests pass this collider straight to the area's trigger methods, so entering and leaving
    // happen exactly where a test says and do not depend on the physics step or the character's
    // position.
    engine::Collider& CharacterCollider() { return *player.character->GetComponent<engine::Collider>(); }
    float Slider() { return area->_slider->value(); }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    CharacterUpgradeSettings tables = Tables();
    PlayerSettings playerSettings;
    CarryingData carryingData;
    PlayerRig player;
    CarryingRig carrying;
    GameObject* panel = nullptr;
    CharacterUpgradeManager* manager = nullptr;
    UpgradeButton *magnet = nullptr, *speed = nullptr, *capacity = nullptr;
    UpgradeAreaCharacter* area = nullptr;
};

TEST(UpgradeNumberTest, TwoDecimalsTiesToEvenShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    // 1.125 and 1.375 are exact in binary, so they are true ties: 112.5 hundredths goes to the
    // even 112 and 137.5 to the even 138. Trailing zeros are dropped, which makes 2.0 print as 2.
    for (const Case c : {Case{1.5f, "1.5"}, Case{1.75f, "1.75"}, Case{2.0f, "2"}, Case{1.125f, "1.12"},
                         Case{1.375f, "1.38"}, Case{0.0f, "0"}, Case{10.333f, "10.33"}})
        EXPECT_EQ(UpgradeNumber(c.value), c.text) << c.value;
}

TEST_F(CharacterUpgrades, FirstStartShowsLevelOnePricesAndValuesAndALengthOneTableIsMax) {
    Build();
    Frame();
    // The label counts from one while the stored level counts from zero, so level 0 reads as Lv. 1
    // and the price next to it is the entry at index 1.
    EXPECT_EQ(Text(magnet->levelText), "Lv. 1");
    EXPECT_EQ(Text(magnet->costText), "$50");
    EXPECT_EQ(Text(magnet->upgradeValue), "1.5 -> 1.75");
    EXPECT_EQ(Text(capacity->upgradeValue), "10s -> 14s");
    EXPECT_EQ(Text(speed->levelText), "Max. ");
    EXPECT_EQ(speed->levelText->fontSize, 80.0f);
    EXPECT_EQ(speed->levelText->transform().localPosition(), glm::vec3(0.0f, -186.0f, 0.0f));
    EXPECT_EQ(Text(speed->costText), "");
    EXPECT_EQ(Text(speed->upgradeValue), "");
    for (UpgradeButton* b : {magnet, speed, capacity}) EXPECT_FALSE(Pressable(*b));  // no money yet
}

TEST_F(CharacterUpgrades, FlagsFollowMoneyAndBuyingWithExactMoneyLeavesZeroAndStoresTheLevel) {
    Build();
    Frame();
    GameManager::Instance->MoneyUpdate(50);
    EXPECT_TRUE(Pressable(*magnet));  // exactly the price
    EXPECT_FALSE(Pressable(*capacity));
    // The purchase calls the manager directly and not through the button, so the price check
    // exercised in this test is the manager's own and not the button's interactable flag.
    manager->MagnetRadiusUpgradeButton();
    EXPECT_EQ(Globals::moneyAmount, 0);
    EXPECT_EQ(Globals::magnetRadiusLevel, 1);
    EXPECT_EQ(store->GetInt("magnetRadiusLevel"), 1);
    EXPECT_EQ(store->GetInt("money"), 0);
    EXPECT_FALSE(Pressable(*magnet));
    EXPECT_EQ(Text(magnet->levelText), "Lv. 2");
    EXPECT_EQ(Text(magnet->upgradeValue), "1.75 -> 2");
    EXPECT_EQ(carrying.magnet->transform().localScale(), glm::vec3(1.75f));  // felt at once

    // The purchase pulses the character: 0.8 -> 1 over 0.5 s, springing past 1 on the way.
    float smallest = 2.0f, largest = 0.0f;
    // Thirty frames of 1/60 s cover the 0.5 s pulse. The two extremes start outside the expected
    // range, at 2 and 0, so the first sample replaces both.
    for (int i = 0; i < 30; ++i) {
        Frame();
        smallest = std::min(smallest, player.character->transform().localScale().x);
        largest = std::max(largest, player.character->transform().localScale().x);
    }
    EXPECT_LT(smallest, 0.95f);  // from 0.8: OutElastic is past 0.9 by the first step
    EXPECT_GT(largest, 1.0f);
    Frames(5);
    EXPECT_EQ(player.character->transform().localScale(), glm::vec3(1.0f));

    // Money is 0 and the next price is 120. The level staying at 1 shows that a purchase is
    // refused even when the call gets past a button that is not interactable.
    manager->MagnetRadiusUpgradeButton();  // unaffordable: nothing happens
    EXPECT_EQ(Globals::magnetRadiusLevel, 1);

    GameManager::Instance->MoneyUpdate(120);
    manager->MagnetRadiusUpgradeButton();  // the last level
    EXPECT_EQ(Text(magnet->levelText), "Max. ");
    EXPECT_EQ(Text(magnet->upgradeValue), "");
    EXPECT_FALSE(Pressable(*magnet));
    GameManager::Instance->MoneyUpdate(100000);
    EXPECT_FALSE(Pressable(*magnet));  // for good
    int floated = 0;  // "+Magnet" over the character after each purchase
    // Two purchases succeeded and one was refused, so two floating texts are expected. The null
    // test comes before the name is read because it guards against empty entries in the object
    // list.
    for (const auto& o : scene().objects()) floated += o && o->name == "pointText" ? 1 : 0;
    EXPECT_EQ(floated, 2);
}

TEST_F(CharacterUpgrades, StoredLevelsLoadAtCreationClampedIntoTheirTables) {
    // Both values must be stored before Build, which reads them. The magnet table has three
    // entries, so 7 becomes the last index, 2, and -3 becomes 0.
    store->SetInt("magnetRadiusLevel", 7);
    store->SetInt("stackCapacityLevel", -3);
    Build();
    EXPECT_EQ(Globals::magnetRadiusLevel, 2);
    EXPECT_EQ(Globals::stackCapacityLevel, 0);
    Frame();
    EXPECT_EQ(Text(magnet->levelText), "Max. ");
}

TEST_F(CharacterUpgrades, LeavingEarlyDrainsTheSliderAndStayingOpensOnceUntilLeftAndEntered) {
    Build();
    Frame();
    area->OnTriggerEnter(CharacterCollider());
    Frames(90);  // 1.5 s
    // The slider fills in 2 s, so 1.5 s gives 0.75. One frame adds about 0.008, and the tolerance
    // of 0.02 allows for being a frame or two off.
    EXPECT_NEAR(Slider(), 0.75f, 0.02f);
    area->OnTriggerExit(CharacterCollider());
    Frame();
    Frames(15);  // the drain takes a quarter second
    EXPECT_NEAR(Slider(), 0.0f, 1e-4f);
    EXPECT_FALSE(panel->activeSelf());

    area->OnTriggerEnter(CharacterCollider());
    // Filling takes 120 frames, and five more leave room for the frame in which the panel opens.
    Frames(125);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(area->opened);
    Frames(120);  // staying longer opens nothing more
    manager->CharacterUpgradeClose();
    panel->SetActive(false);  // the close button hides the panel
    EXPECT_FALSE(area->opened);
    // Three seconds is longer than the two needed to fill the slider, so an area that started
    // counting again while the character stood there would have reopened the panel by now.
    Frames(180);
    EXPECT_FALSE(panel->activeSelf());  // still inside: closed until left and entered again
    area->OnTriggerExit(CharacterCollider());
    area->OnTriggerEnter(CharacterCollider());
    Frames(125);
    EXPECT_TRUE(panel->activeSelf());
}

// The marker over the area: up once an upgrade is affordable, away once the character has stood
// in the area, back only after nothing was affordable and something is again.
TEST_F(CharacterUpgrades, TheAreaMarkerShowsWhileAnAffordableUpgradeWaitsUntilTheCharacterStandsThere) {
    Build();
    GameObject* icon = nullptr;
    {
        // The marker gets its tables, area and icon after AddComponent, so they are wired inside
        // one build scope, before the first frame updates it.
        engine::Scene::BuildScope build(scene());
        icon = &scene().CreateObject("MarkerIcon");
        auto& marker = scene().CreateObject("Marker").AddComponent<UpgradeAreaMarker>();
        marker.tables = &tables;
        marker.area = area;
        marker.icon = icon;
    }
    Frame();
    EXPECT_FALSE(icon->activeSelf()) << "nothing affordable yet";

    // Money is written straight to Globals without MoneyUpdate, so the marker has to pick the
    // change up from the shared state during the next frame.
    Globals::moneyAmount = 50;  // the magnet's next level
    Frame();
    EXPECT_TRUE(icon->activeSelf());
    area->OnTriggerEnter(CharacterCollider());
    Frame();
    EXPECT_FALSE(icon->activeSelf()) << "the character stands in the area";
    area->OnTriggerExit(CharacterCollider());
    Frames(10);
    EXPECT_FALSE(icon->activeSelf()) << "stood there since it became affordable";

    Globals::moneyAmount = 10;  // spent elsewhere: nothing affordable
    // This frame lets the marker see that nothing is affordable: 10 is below both 50 and 80, and
    // speed is already at its last level. Going from 50 to 80 without it would look like one
    // unbroken affordable stretch, and the icon would stay hidden.
    Frame();
    Globals::moneyAmount = 80;  // the capacity's next level
    Frame();
    EXPECT_TRUE(icon->activeSelf());
}

// Money and level reach a real save file in one commit: reopening after the frame's commit shows
// both, and a crash before it shows neither.
TEST_F(CharacterUpgrades, APurchasesPriceAndLevelLandInTheSaveFileTogether) {
    const auto dir = std::filesystem::temp_directory_path() / "sinkhole_purchase_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto path = dir / "save.db";
    {
        engine::OpenResult opened = engine::OpenSaveFile(path);
        ASSERT_TRUE(opened.store) << opened.message;
        store = std::move(opened.store);
        // Moving the new store in destroys the in-memory one that was bound, so the binding is
        // renewed at once, before Build reads or writes a setting.
        StoredSettings::Bind(store.get());
        engine.endOfFrameHooks.push_back([this] { store->Commit(); });
        store->SetInt("money", 50);
        Build();
        Frame();
        manager->MagnetRadiusUpgradeButton();
        // The test opens a copy of the file, which holds only what has reached the disk. The live
        // store would already show the new values. The 50 seen here was committed at the end of
        // the frame before the purchase.
        auto before = engine::OpenSaveFile(testing_support::CopyOfSave(path, dir / "crash.db"));  // what a crash now would leave
        ASSERT_TRUE(before.store);
        EXPECT_EQ(before.store->GetInt("money"), 50);
        EXPECT_EQ(before.store->GetInt("magnetRadiusLevel"), 0);
        // Closes the first copy before the next one is written to the same crash.db path.
        before.store.reset();
        Frame();  // the frame ends: one commit
        auto after = engine::OpenSaveFile(testing_support::CopyOfSave(path, dir / "crash.db"));
        ASSERT_TRUE(after.store);
        EXPECT_EQ(after.store->GetInt("money"), 0);
        EXPECT_EQ(after.store->GetInt("magnetRadiusLevel"), 1);
        // The hook calls Commit through the store pointer, so it has to go before the store is
        // reset. Then the scene is unloaded, the binding dropped and the file closed, and only
        // after that is the directory removed.
        engine.endOfFrameHooks.clear();
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        store.reset();
    }
    std::filesystem::remove_all(dir);
    store = engine::KeyValueStore::InMemory();
}

}  // namespace

TEST_F(CharacterUpgrades, ACharacterWithoutItsBoingScaleIsAWiringErrorAtThePurchase) {
    Build();
    Frame();
    engine::Destroy(*player.character->GetComponent<BoingScale>());
    // A frame runs after Destroy so that the component is gone before the purchase. The money then
    // matters: an unaffordable press does nothing, as an earlier test shows, and would not reach
    // the character's pulse.
    Frame();
    GameManager::Instance->MoneyUpdate(50);
    EXPECT_THROW(manager->MagnetRadiusUpgradeButton(), engine::WiringError);
}
