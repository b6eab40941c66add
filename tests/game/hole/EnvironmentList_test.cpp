// Which environment objects are on the platform at a scene start, the reserve, and the unlocked
// looks by radius tier.
#include <gtest/gtest.h>

#include <climits>

#include "HoleFixture.h"
#include "game/hole/EnvironmentList.h"

namespace {

using hole_testing::HoleFixture;

// The tests build the lists first and then run a frame, which lets the EnvironmentList decide what
// stands. Shown flags, counts and materials are read back from the objects themselves.
class EnvironmentPresence : public HoleFixture {
protected:
    // `small` tier-0 objects, `medium` tier-1, and 450 + `reserve` tier-2 ones, all hidden.
    void BuildLists(int small, int medium, int reserve) {
        // One shared instance of each look serves every object, so Unlocked can tell them apart by
        // comparing pointers.
        unlocked = engine::Material::Lit({1, 0, 0, 1});
        locked = engine::Material::Lit({0.5f, 0.5f, 0.5f, 1});
        {
            engine::Scene::BuildScope scope(scene());
            list = &scene().CreateObject("EnvironmentList").AddComponent<EnvironmentList>();
            list->_collectableArrangement = &arrangement;
        }
        std::vector<engine::Ref<Environments>>* lists[3] = {&list->L1environments, &list->L2environments,
                                                            &list->L3environments};
        // Tier 2 always gets its full main set, so the reserve starts right after it, at index
        // kMainTier2.
        const int counts[3] = {small, medium, EnvironmentList::kMainTier2 + reserve};
        for (int tier = 0; tier < 3; ++tier) {
            for (int i = 0; i < counts[tier]; ++i) {
                Environments& e = AddObject(tier, 0.8f * (i % 30), 2.0f * tier + 0.01f * i, 1000 + i);
                auto& renderer = e.gameObject().AddComponent<engine::MeshRenderer>(
                    std::make_shared<engine::Mesh>(engine::meshes::Box()), locked);
                e.childrenMesh.emplace_back(&renderer);
                e._unlockMaterial.push_back(unlocked);
                // Everything starts hidden, so an object found active later was shown by the list
                // and not by this setup.
                e.gameObject().SetActive(false);
                lists[tier]->emplace_back(&e);
            }
        }
    }
    bool Shown(const std::vector<engine::Ref<Environments>>& l, size_t i) const { return l[i]->gameObject().activeSelf(); }
    // Counts the half-open range from `from` up to but not including `to`, so 450, 454 covers the
    // four reserve objects 450 to 453.
    int ShownCount(const std::vector<engine::Ref<Environments>>& l, size_t from, size_t to) const {
        int n = 0;
        for (size_t i = from; i < to; ++i) n += Shown(l, i) ? 1 : 0;
        return n;
    }
    bool Unlocked(const Environments& e) const { return e.childrenMesh[0]->material == unlocked; }

    EnvironmentList* list = nullptr;
    std::shared_ptr<engine::Material> unlocked, locked;
};

// Tiers 0 and 1 stay away only on a stored 1, while tier 2 stays away from 2 upwards. A stored 1
// therefore hides a tier-0 object but leaves a tier-2 one standing, and negative values count as
// present in both rules.
TEST_F(EnvironmentPresence, StoredValuesDecideWhoComesBackWithValuesNoOneWritesFollowingTheSameRule) {
    struct Case {
        int tier, stored;
        bool shown;
    } cases[] = {
        {0, 0, true}, {0, 1, false}, {0, 2, true}, {0, -7, true}, {0, INT_MAX, true},
        {1, 1, false}, {1, 3, true},
        {2, 0, true}, {2, 1, true}, {2, 2, false}, {2, -1, true}, {2, INT_MAX, false},
    };
    // The case's index doubles as the object's number in its tier, so no two cases share a key.
    // The keys have to be stored before the first frame, when the list applies them.
    for (size_t i = 0; i < std::size(cases); ++i)
        StoredSettings::SetInt(StoredKeys::EnvironmentKey(cases[i].tier, static_cast<int>(i)), cases[i].stored);
    // Tiers 0 and 1 get one object per case so that every index exists; the main set of tier 2 is
    // already longer than the table.
    BuildLists(static_cast<int>(std::size(cases)), static_cast<int>(std::size(cases)), 0);
    Frame();
    const std::vector<engine::Ref<Environments>>* lists[3] = {&list->L1environments, &list->L2environments,
                                                              &list->L3environments};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(Shown(*lists[c.tier], i), c.shown) << "tier " << c.tier << " stored " << c.stored;
        EXPECT_EQ((*lists[c.tier])[i]->EnvironmentNo, static_cast<int>(i));
        EXPECT_EQ((*lists[c.tier])[i]->_collectableArrangement, &arrangement);
    }
}

TEST_F(EnvironmentPresence, ALevelsRefillStandsEverythingSwallowedAgainOnceTooFewTheHoleCanTakeRemain) {
    // All three tiers need to be within the hole's reach here, or the tier-2 objects would not
    // count towards the takeable total.
    Globals::holeRadiusLevel = 2;
    BuildLists(5, 5, 4);
    list->refillBelow = 100;
    Frame();
    // Shown at the start: 460; swallow all but a few of what the hole can reach.
    int left = 0;
    // The counter goes up only for active objects, so the first 30 stay: 5 of tier 0, 5 of tier 1
    // and 20 of tier 2. That is below the refill limit of 100.
    for (const auto* l : {&list->L1environments, &list->L2environments, &list->L3environments})
        for (const auto& e : *l)
            if (e->gameObject().activeSelf() && left++ >= 30) e->gameObject().SetActive(false);
    ASSERT_LT(list->TakeableCount(), 100);
    list->AddCheck();
    EXPECT_EQ(list->refills, 1);
    EXPECT_EQ(ShownCount(list->L3environments, 0, 454), 454) << "the main set and the reserve stand again";
    EXPECT_EQ(ShownCount(list->L1environments, 0, 5), 5);
    // With enough standing a switch up brings nothing back.
    list->L1environments[0]->gameObject().SetActive(false);
    // After the refill 463 of the 464 objects still stand, far above the limit, so the one just
    // hidden stays hidden.
    list->AddCheck();
    EXPECT_EQ(list->refills, 1);
    EXPECT_FALSE(Shown(list->L1environments, 0));
}

TEST_F(EnvironmentPresence, AFreshInstallShowsTheMainSetAndKeepsTheReserveUntilFewerThanTwentyRemain) {
    BuildLists(5, 5, 4);
    Frame();
    EXPECT_EQ(ShownCount(list->L1environments, 0, 5), 5);
    EXPECT_EQ(ShownCount(list->L2environments, 0, 5), 5);
    EXPECT_EQ(ShownCount(list->L3environments, 0, 450), 450);
    EXPECT_EQ(ShownCount(list->L3environments, 450, 454), 0);

    // Swallowed objects are hidden; a switch up with 20 left adds nothing, with 19 the reserve.
    for (size_t i = 0; i < 440; ++i) list->L3environments[i]->gameObject().SetActive(false);
    // 5 + 5 + 10 objects are left, exactly 20, and the reserve needs fewer than that. Hiding one
    // more below makes it 19.
    list->AddCheck();
    EXPECT_EQ(list->ActiveCount(), 20);
    EXPECT_EQ(ShownCount(list->L3environments, 450, 454), 0);
    list->L1environments[0]->gameObject().SetActive(false);
    list->AddCheck();
    EXPECT_EQ(ShownCount(list->L3environments, 450, 454), 4);
    EXPECT_TRUE(list->newObjectActive);

    // Once per scene load: swallow the reserve and run short again, nothing more comes.
    for (size_t i = 450; i < 454; ++i) list->L3environments[i]->gameObject().SetActive(false);
    for (size_t i = 440; i < 450; ++i) list->L3environments[i]->gameObject().SetActive(false);
    // Only 4 + 5 = 9 objects remain now, yet the reserve has already been used.
    list->AddCheck();
    EXPECT_EQ(ShownCount(list->L3environments, 450, 454), 0);
}

TEST_F(EnvironmentPresence, AStartWithFewerThanTwentyShowsTheReserveAtOnceWhereItsKeysAllow) {
    // With the whole main set used up only 3 + 3 = 6 objects can stand, so the shortage already
    // exists in the first frame and no AddCheck call is needed.
    for (int i = 0; i < 450; ++i) StoredSettings::SetInt(StoredKeys::EnvironmentKey(2, i), 2);
    StoredSettings::SetInt(StoredKeys::EnvironmentKey(2, 451), 5);
    BuildLists(3, 3, 3);
    Frame();
    EXPECT_EQ(ShownCount(list->L3environments, 0, 450), 0);
    EXPECT_TRUE(Shown(list->L3environments, 450));
    EXPECT_FALSE(Shown(list->L3environments, 451)) << "a used-up reserve object stays away";
    EXPECT_TRUE(Shown(list->L3environments, 452));
}

TEST_F(EnvironmentPresence, EachTierTakesItsUnlockedLookWhenTheHoleCanSwallowIt) {
    BuildLists(2, 2, 1);
    // Set before the first frame, which gives tiers 0 and 1 their unlocked look. After the later
    // raise to 2 the test calls EnvironmentsUnlockCheck itself to update tier 2.
    Globals::holeRadiusLevel = 1;
    Frame();
    EXPECT_TRUE(Unlocked(*list->L1environments[0]));
    EXPECT_TRUE(Unlocked(*list->L2environments[1]));
    EXPECT_FALSE(Unlocked(*list->L3environments[0]));
    Globals::holeRadiusLevel = 2;
    list->EnvironmentsUnlockCheck();
    EXPECT_TRUE(Unlocked(*list->L3environments[0]));
    // Index 450 is the single reserve object. It is still hidden, since 2 + 2 + 450 objects stand,
    // so the look must be set without regard to the active flag.
    EXPECT_TRUE(Unlocked(*list->L3environments[450])) << "the reserve too, hidden or not";
}

}  // namespace
