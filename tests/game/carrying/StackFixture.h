#pragma once
// The carrying scene with a ground and a rigged character, and the helpers the stack and delivery
// tests share: settled items, carrying them, counters to deliver to.
#include <vector>

#include "game/carrying/CarryingFixture.h"
#include "game/carrying/SiteDelivery.h"

class StackFixture : public CarryingFixture {
protected:
    void SetUp() override {
        ground = &MakeGround();
        MakeCharacter();
        stack().carryingAnimation = [this](bool value) { carryingCalls.push_back(value); };
    }

    // Items of the given kinds, settled on the ground in a row away from the character; item i
    // comes from the source "L0env<i>".
    std::vector<engine::Ref<Collectable>> SettledItems(const std::vector<int>& kinds) {
        std::vector<engine::Ref<Collectable>> items;
        for (size_t i = 0; i < kinds.size(); ++i)
            items.emplace_back(SpawnItem(kinds[i], {6.0f + 1.5f * static_cast<float>(i), 1.0f, 6.0f}, ground,
                                         StoredKeys::EnvironmentKey(0, static_cast<int>(i))));
        Frames(40);
        for (auto& item : items) EXPECT_TRUE(item && item->collectActive);
        return items;
    }

    void Carry(const std::vector<engine::Ref<Collectable>>& items) {
        for (const auto& item : items) stack().Collecting(*item);
    }

    float HeightAboveRoot(const engine::Ref<Collectable>& item) {
        return item->transform().position().y - stack().transform().position().y;
    }

    // A building site's delivery with one counter for every kind; the needs are per kind.
    KindCounts DeliverLikeASite(engine::Transform& target, int wood, int plastic, int iron) {
        return DeliverToSite(stack(), {target, target, target}, {wood, plastic, iron});
    }

    engine::Transform& Target(glm::vec3 at, engine::Transform* parent = nullptr) {
        engine::GameObject& t = scene().CreateObject("Counter", parent);
        t.transform().SetPosition(at);
        return t.transform();
    }

    engine::GameObject* ground = nullptr;
    std::vector<bool> carryingCalls;
};
