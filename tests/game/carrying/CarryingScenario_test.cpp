// Carrying on the game's own character platform: the character built by the game's builder picks
// up the items the developer key drops as it walks over them, and lets them go when it leaves; at
// the shipped tuning its column keeps its bottom on the character's back while it runs at top
// speed, and stands still over the carry point once it stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/carrying/Collectable.h"
#include "game/carrying/StackCollect.h"
#include "game/construction/BuyBuild.h"
#include "game/player/CharacterAnimator.h"
#include "game/scenes/CharacterPlatform.h"
#include "game/scenes/CharacterPlatformData.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace {

class CarryingScenario : public testing_support::EngineFixture {
protected:
    CarryingScenario() {
        Globals::Reset();
        StoredSettings::Bind(store.get());
        const char* dir = std::getenv("SINKHOLE_DATA");
        data = LoadCharacterPlatformData(dir && *dir ? dir : "data");
        platform = BuildCharacterPlatform(scene(), data, nullptr);
    }
    ~CarryingScenario() override {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }

    std::vector<engine::Ref<Collectable>> LooseItems() {
        std::vector<engine::Ref<Collectable>> out;
        for (Collectable* c : scene().FindObjectsOfType<Collectable>()) {
            bool carried = false;
            for (const auto& r : platform.carrying.stack->collectionTrs) carried |= r == c;
            if (!carried) out.emplace_back(c);
        }
        return out;
    }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    CharacterPlatformData data;
    CharacterPlatform platform;
};

TEST_F(CarryingScenario, WalkingOverDroppedItemsStacksThemAndTheArmsCarry) {
    Frames(60);  // the start scatter settles, the first sale area is placed
    // Where the drop lands is random: a site under a dropped item would take the column and block
    // pickups for a moment. This is about picking up, so the sites are put away.
    for (BuyBuild* site : scene().FindObjectsOfType<BuyBuild>()) site->gameObject().SetActive(false);
    const size_t scattered = LooseItems().size();
    input.Tap(engine::Key::K);
    Frames(45);
    auto dropped = LooseItems();
    ASSERT_EQ(dropped.size(), scattered + 6);

    // Walk over the items the key dropped (the last six), one after the other; passing one may
    // pick up a neighbour on the way.
    StackCollect& stack = *platform.carrying.stack;
    auto carried = [&](const engine::Ref<Collectable>& item) {
        for (const auto& r : stack.collectionTrs)
            if (r == item) return true;
        return false;
    };
    for (size_t i = scattered; i < dropped.size(); ++i) {
        if (carried(dropped[i])) continue;
        const glm::vec3 at = dropped[i]->transform().position();
        platform.player.root->transform().SetPosition({at.x, platform.player.root->transform().position().y, at.z});
        Frames(3);
        EXPECT_TRUE(carried(dropped[i])) << "item " << i << " was not picked up";
    }
    EXPECT_TRUE(platform.player.animator->GetBool("carrying"));

    // Leaving for the hole platform throws the column off; it settles collectable again.
    Frames(60);
    stack.DisperseCollected();
    Frames(45);
    EXPECT_TRUE(stack.collectionTrs.empty());
    for (const auto& item : LooseItems()) EXPECT_TRUE(item->collectActive);
}

TEST_F(CarryingScenario, TheColumnStaysOnTheBackWhileTheCharacterRunsAtTopSpeedAndRestsWhenItStops) {
    Frames(60);
    StackCollect& stack = *platform.carrying.stack;
    auto items = LooseItems();
    ASSERT_GE(items.size(), 10u);
    for (size_t i = 0; i < 10; ++i) stack.Collecting(*items[i]);
    Seconds(1.5);
    ASSERT_EQ(stack.collectionTrs.size(), 10u);
    Globals::characterSpeedLevel = platform.player.controller->_characterUpgradeSettings->characterSpeed.lastLevel();

    // Run to the right (world +x) for nearly three seconds: the column's bottom never trails the
    // carry point by more than 0.3 m, and nothing of it is left behind.
    const glm::vec2 centre(270.0f, 480.0f);
    input.Press(centre);
    for (int f = 0; f < 170; ++f) input.Hold(centre + glm::vec2(120.0f, 0.0f));
    const glm::vec3 start = stack.transform().position();
    float bottomGap = 0.0f, anyGap = 0.0f;
    for (int f = 0; f < 171; ++f) {
        Frame();
        const glm::vec3 root = stack.transform().position();
        for (size_t i = 0; i < stack.collectionTrs.size(); ++i) {
            const glm::vec3 p = stack.collectionTrs[i]->transform().position();
            const float gap = glm::length(glm::vec2(root.x - p.x, root.z - p.z));
            anyGap = std::max(anyGap, gap);
            if (i == 0) bottomGap = std::max(bottomGap, gap);
        }
    }
    EXPECT_GT(stack.transform().position().x - start.x, 15.0f) << "the character did not run";
    EXPECT_LE(bottomGap, 0.3f) << "the bottom item floats away from the carry point";
    EXPECT_LT(anyGap, 1.0f) << "the column is left behind";

    input.Release();
    Seconds(1.0);
    const glm::vec3 rest = stack.transform().position();
    for (const auto& item : stack.collectionTrs) {
        const glm::vec3 p = item->transform().position();
        EXPECT_NEAR(p.x, rest.x, 0.02f);
        EXPECT_NEAR(p.z, rest.z, 0.02f);
    }
}

}  // namespace
