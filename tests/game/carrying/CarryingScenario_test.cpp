// Carrying on the game's own character platform: the character built by the game's builder picks
// up the items the developer key drops as it walks over them, and lets them go when it leaves.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/carrying/Collectable.h"
#include "game/carrying/StackCollect.h"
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
    Frames(60);  // the start scatter settles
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

}  // namespace
