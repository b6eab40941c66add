// AttachHole on the game's own data: what it puts on the platform and how the rig is wired.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "game/carrying/CarryingData.h"
#include "game/hole/EnvironmentList.h"
#include "game/hole/Environments.h"
#include "game/hole/HoleController.h"
#include "game/hole/HoleData.h"
#include "game/hole/HoleManager.h"
#include "game/hole/HoleSetup.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/hole/SeeThroughBlocks.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "game/upgrades/UpgradeData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/VirtualCamera.h"
#include "platform/store/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace {

// getenv returns null when the variable is unset, and a std::string must not be built from null,
// so it is tested first. The fallback "data" is relative to the directory the tests run in.
std::string DataDir() { return std::getenv("SINKHOLE_DATA") ? std::getenv("SINKHOLE_DATA") : "data"; }

// Reads the hole and carrying data from disk before each test, while progress goes to an in-memory
// store, so no test sees what another one saved.
class HoleSetupTest : public testing_support::EngineFixture {
protected:
    HoleSetupTest() : data(LoadHoleData(DataDir())), carrying(LoadCarryingData(DataDir())) {
        Globals::Reset();
        StoredSettings::Bind(store.get());
    }
    // The scene goes first, while the store is still bound and the data members still exist.
    // Members are destroyed before the base fixture, so without this unload the scene's objects
    // would outlive the tables they were built from.
    ~HoleSetupTest() override {
        engine.scenes().UnloadActive();
        StoredSettings::Bind(nullptr);
        Globals::Reset();
    }
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
    HoleData data;
    CarryingData carrying;
    UpgradeSettings upgrades;
};

TEST_F(HoleSetupTest, TheRigHoldsTheHoleItsWorldAndItsCameraWiredTogether) {
    const HoleRig rig = AttachHole(scene(), data, carrying, upgrades);
    ASSERT_NE(rig.ground, nullptr);
    ASSERT_NE(rig.hole, nullptr);
    ASSERT_NE(rig.controller, nullptr);
    ASSERT_NE(rig.environments, nullptr);
    ASSERT_NE(rig.camera, nullptr);
    ASSERT_NE(rig.seeThrough, nullptr);
    // Only the character platform's ground takes landings.
    EXPECT_NE(rig.ground->tag, "Ground");
    EXPECT_EQ(rig.hole->holeController.get(), rig.controller);
    // The controller sits on a child of the hole's object, so it is carried along with the hole.
    // Addresses are compared because the parent has to be that very object.
    EXPECT_EQ(&rig.controller->transform().parent()->gameObject(), &rig.hole->gameObject());
    EXPECT_EQ(rig.controller->cameraFollowPoint.get(), rig.cameraFollowPoint);
    EXPECT_EQ(rig.camera->follow.get(), rig.cameraFollowPoint);
    EXPECT_EQ(rig.camera->priority, PlatformSwitchManager::kLivePriority);
    EXPECT_EQ(rig.camera->visibleHeights.min, kHoleViewLowest);

    // Every object of the three tiers is built under its stored key, in its tier's list.
    const std::vector<engine::Ref<Environments>>* lists[3] = {&rig.environments->L1environments,
                                                               &rig.environments->L2environments,
                                                               &rig.environments->L3environments};
    // Summed over all three tiers, since a single tier may have nothing stacked in it.
    int linked = 0;
    for (int tier = 0; tier < 3; ++tier) {
        // An assertion rather than an expectation: the loop below takes index i as the object's
        // number within its tier, which means nothing if the list has lost or gained an entry.
        ASSERT_EQ(lists[tier]->size(), data.world.tiers[static_cast<size_t>(tier)].size()) << "tier " << tier;
        for (size_t i = 0; i < lists[tier]->size(); ++i) {
            const Environments* e = (*lists[tier])[i].get();
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->collectLevel, tier);
            // The name doubles as the stored key, built from the tier and the place in the list.
            // Reordering a tier would therefore tie saved progress to different objects.
            EXPECT_EQ(e->gameObject().name, StoredKeys::EnvironmentKey(tier, static_cast<int>(i)));
            linked += static_cast<int>(e->above.size());
        }
    }
    // What stands on another object is let go with it: the town has stacked objects.
    EXPECT_GT(linked, 0);
}

}  // namespace
