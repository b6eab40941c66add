// The opening in the ground: which vertices are the rim, where they go every frame, the growth to
// the level's radius, flattening, the start position; and that the game's own ground stays a
// whole floor around the opening wherever the hole can go.
#include <gtest/gtest.h>

#include <cmath>

#include "HoleFixture.h"
#include "game/hole/HoleData.h"
#include "platform/render/Mesh.h"

namespace {

using hole_testing::HoleFixture;

class HoleOpening : public HoleFixture {
protected:
    HoleOpening() { BuildHole(); }
};

TEST_F(HoleOpening, OnlyTheRimMovesAndTheCollisionMeshFollowsTheRenderedOne) {
    const std::vector<engine::Vertex> before = groundRenderer->mesh->vertices();
    SettleHole();
    ASSERT_EQ(manager->VerticesIndex.size(), 48u) << "the rim: the vertices within 1.05 of the hole";
    hole->transform().SetPosition({6.0f, 0.0f, 2.0f});
    manager->holeSize = 1.0f;
    Frame();
    const auto& after = manager->_mesh->vertices();
    const auto& physics = groundCollider->vertices();
    ASSERT_EQ(after.size(), before.size());
    size_t moved = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(physics[i], after[i].position);
        const bool rim = glm::distance(before[i].position, glm::vec3(0, 0, -5)) <= 1.05f;
        if (!rim) {
            EXPECT_EQ(after[i].position, before[i].position) << "vertex " << i << " lies beyond the rim";
            continue;
        }
        ++moved;
        // At size 1 a rim vertex keeps its editor offset, carried along with the hole.
        const glm::vec3 expected = before[i].position - glm::vec3(0, 0, -5) + glm::vec3(6, 0, 2);
        EXPECT_NEAR(glm::distance(after[i].position, expected), 0.0f, 1e-5f);
    }
    EXPECT_EQ(moved, 48u);
    EXPECT_NE(groundRenderer->mesh.get(), nullptr);
    EXPECT_EQ(groundRenderer->mesh, manager->_mesh) << "the ground draws its own edited copy";
}

TEST_F(HoleOpening, TheHoleOpensFromNothingAndEachPurchaseGrowsItOneStep) {
    Frame();  // first frame: the growth from 0 to radius[0] starts
    EXPECT_EQ(manager->startPosition, glm::vec3(0, 0, -5));
    Frame();
    EXPECT_LT(manager->holeSize, 0.9f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(manager->holeSize, 1.0f);
    EXPECT_FLOAT_EQ(cylinder->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(particle->transform().localScale().x, 0.5f);

    Globals::holeLevel = 2;
    manager->HoleLevelUp();  // radius[1] 1.5 -> radius[2] 2.0
    Frame();
    EXPECT_GT(manager->holeSize, 1.4f) << "from the previous level's radius, not from 0";
    Seconds(1.0);
    EXPECT_FLOAT_EQ(manager->holeSize, 2.0f);
    EXPECT_FLOAT_EQ(cylinder->transform().localScale().y, 2.0f);
    EXPECT_FLOAT_EQ(particle->transform().localScale().z, 1.0f);
    EXPECT_FLOAT_EQ(controller->transform().localScale().x, 2.0f) << "the controller is as wide as the opening";
    // The rim sits at the new radius.
    const glm::vec3 rim = manager->_mesh->vertices()[static_cast<size_t>(manager->VerticesIndex[0])].position;
    EXPECT_NEAR(glm::distance(rim, hole->transform().position()), 2.0f, 1e-4f);
}

TEST_F(HoleOpening, AStoredLevelPastTheTableGrowsToItsLastRadius) {
    Globals::holeLevel = 40;
    SettleHole();
    EXPECT_FLOAT_EQ(manager->holeSize, 2.5f);
}

TEST_F(HoleOpening, FlatteningChangesOnlyTheHeightAndRestoringBringsItBack) {
    SettleHole();
    manager->HoleScaleDown();
    Seconds(0.25);
    const glm::vec3 half = hole->transform().localScale();
    EXPECT_FLOAT_EQ(half.x, 1.0f);
    EXPECT_FLOAT_EQ(half.z, 1.0f);
    EXPECT_GT(half.y, 0.2f);
    EXPECT_LT(half.y, 0.9f);
    Seconds(0.3);
    EXPECT_NEAR(glm::distance(hole->transform().localScale(), glm::vec3(1.0f, 0.1f, 1.0f)), 0.0f, 1e-6f);
    manager->HoleScaleUp();
    Seconds(0.5);
    EXPECT_LT(hole->transform().localScale().y, 0.9f) << "restoring takes a second";
    Seconds(0.55);
    EXPECT_EQ(hole->transform().localScale(), glm::vec3(1.0f));
}

// Twice the signed area of the triangle's footprint, seen from above (positive: faces up).
float SignedArea(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    return (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
}

TEST(HoleGround, TheGamesGroundStaysOneWholeFloorAroundTheOpeningWhereverTheHoleGoes) {
    const HoleData data = LoadHoleData(std::getenv("SINKHOLE_DATA") ? std::getenv("SINKHOLE_DATA") : "data");
    const HoleTuning& t = data.tuning;
    const engine::Mesh ground = HoleGroundMesh(t.groundWidth, t.groundDepth, {t.holeStart.x, t.holeStart.z}, t.openingRadius,
                                               t.rimSegments, glm::vec4(1.0f));
    const double floor = double(t.groundWidth) * t.groundDepth;
    for (float size : {0.3f, 1.0f, 2.0f, 3.4f}) {
        for (float x : {-18.0f + size, 0.0f, 18.0f - size}) {
            for (float z : {-10.0f + size, -5.0f, 9.0f - size}) {
                std::vector<glm::vec3> p;
                for (const engine::Vertex& v : ground.vertices()) p.push_back(v.position);
                for (size_t i = 0; i < p.size(); ++i) {
                    const glm::vec3 offset = p[i] - t.holeStart;
                    if (glm::length(offset) <= t.standartDistance) p[i] = glm::vec3(x, 0, z) + offset * size;
                }
                // No triangle turns over, and together they cover the floor less the opening
                // exactly once: no gap, no fold over the opening.
                double area = 0.0;
                const auto& idx = ground.indices();
                for (size_t k = 0; k < idx.size(); k += 3) {
                    const float a = SignedArea(p[idx[k]], p[idx[k + 1]], p[idx[k + 2]]);
                    EXPECT_GT(a, 0.0f) << "triangle " << k / 3 << " folds over with the hole at (" << x << ", " << z
                                       << "), size " << size;
                    area += 0.5 * a;
                }
                const double opening = 0.5 * t.rimSegments * std::sin(2.0 * M_PI / t.rimSegments) * size * size *
                                       t.openingRadius * t.openingRadius;
                EXPECT_NEAR(area, floor - opening, 1e-2 * floor) << "hole at (" << x << ", " << z << "), size " << size;
            }
        }
    }
}

}  // namespace
