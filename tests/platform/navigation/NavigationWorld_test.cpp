// The navigation mesh: building from components and explicit sources, path, sampling and
// move-along-surface queries, heights, and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "NavigationFixture.h"

namespace {

using navtest::kHalfDepth;
using navtest::kHalfWidth;

class NavigationWorldTest : public navtest::NavigationFixture {};

TEST_F(NavigationWorldTest, PathCornersGoAroundAnObstacle) {
    AddGround();
    AddObstacle(glm::vec3(0.0f), 2.0f, 2.0f);
    const glm::vec3 from(0.0f, 0.0f, -8.0f), to(0.0f, 0.0f, 8.0f);

    const engine::NavPath path = nav().FindPath(from, to);

    ASSERT_EQ(path.status, engine::NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the obstacle";
    EXPECT_NEAR(glm::distance(path.corners.front(), from), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(path.corners.back(), to), 0.0f, 1e-3f);
    for (size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(navtest::SegmentCrossesBox(path.corners[i - 1], path.corners[i], glm::vec3(0.0f), 2.0f, 2.0f))
            << "segment " << i;
    // Around the box, not far out of the way: the shortest detour is about 2 x hypot(2.4, 6) + 4.8... less than 20.
    EXPECT_GT(path.Length(), 16.0f);
    EXPECT_LT(path.Length(), 20.0f);
}

TEST_F(NavigationWorldTest, MovingFarOutsideStopsAtTheEdgeOnTheGround) {
    AddGround();
    struct Case {
        const char* name;
        glm::vec3 from, desired;
    };
    const Case cases[] = {
        {"+x", {0, 0, 5}, {100, 0, 5}},
        {"-x", {0, 0, 5}, {-100, 0, 5}},
        {"+z", {3, 0, 0}, {3, 0, 100}},
        {"-z, from above the ground", {3, 0.8f, 0}, {3, 0.8f, -100}},
        {"toward a corner", {0, 0, 0}, {60, 0, 90}},
    };
    for (const Case& c : cases) {
        const glm::vec3 result = nav().MoveAlongSurface(c.from, c.desired);
        EXPECT_LE(std::abs(result.x), kHalfWidth) << c.name;
        EXPECT_LE(std::abs(result.z), kHalfDepth) << c.name;
        // Stopped at the edge, not short of it: the walkable edge is the agent radius inside.
        const float edgeGap = std::min(kHalfWidth - std::abs(result.x), kHalfDepth - std::abs(result.z));
        EXPECT_GT(edgeGap, 0.3f) << c.name;
        EXPECT_LT(edgeGap, 0.6f) << c.name;
        EXPECT_NEAR(result.y, 0.0f, 1e-4f) << c.name;
    }
    // A move that stays inside arrives unchanged.
    const glm::vec3 inside = nav().MoveAlongSurface(glm::vec3(1, 0, 1), glm::vec3(2, 0, 3));
    EXPECT_NEAR(glm::distance(inside, glm::vec3(2, 0, 3)), 0.0f, 1e-4f);
}

TEST_F(NavigationWorldTest, MovingIntoAnObstacleSlidesAlongIt) {
    AddGround();
    AddObstacle(glm::vec3(0.0f), 2.0f, 2.0f);
    // Heading diagonally into the box's -z face: the z part is blocked, the x part is kept.
    const glm::vec3 from(0.0f, 0.0f, -3.0f);
    const glm::vec3 result = nav().MoveAlongSurface(from, glm::vec3(1.0f, 0.0f, -1.0f));
    EXPECT_FALSE(navtest::InsideBox(result, glm::vec3(0.0f), 2.3f, 2.3f));
    EXPECT_GT(result.z, -2.7f) << "moved up to the obstacle";
    EXPECT_NEAR(result.x, 1.0f, 0.05f) << "slid along the face";
    EXPECT_NEAR(result.y, 0.0f, 1e-4f);
}

TEST_F(NavigationWorldTest, RaycastStopsAtObstaclesAndTheEdge) {
    AddGround();
    AddObstacle(glm::vec3(0.0f), 2.0f, 2.0f);
    engine::NavMeshHit hit;
    ASSERT_TRUE(nav().Raycast(glm::vec3(0, 0, -8), glm::vec3(0, 0, 8), &hit));
    EXPECT_NEAR(hit.position.z, -2.45f, 0.15f) << "at the obstacle's widened face";
    EXPECT_NEAR(hit.position.x, 0.0f, 1e-3f);
    ASSERT_TRUE(nav().Raycast(glm::vec3(5, 0, 0), glm::vec3(5, 0, 40), &hit));
    EXPECT_NEAR(hit.position.z, kHalfDepth - 0.45f, 0.15f) << "at the edge";
    EXPECT_FALSE(nav().Raycast(glm::vec3(5, 0, -8), glm::vec3(5, 0, 8), &hit)) << "open ground";
}

TEST_F(NavigationWorldTest, SamplePositionFindsTheNearestGroundPointWithinReach) {
    AddGround();
    engine::NavMeshHit hit;
    ASSERT_TRUE(nav().SamplePosition(glm::vec3(2.0f, 1.0f, 3.0f), 1.5f, &hit));
    EXPECT_NEAR(glm::distance(hit.position, glm::vec3(2.0f, 0.0f, 3.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
    // Beside the platform: the nearest point is on the (radius-inset) edge.
    ASSERT_TRUE(nav().SamplePosition(glm::vec3(11.0f, 0.0f, 0.0f), 2.0f, &hit));
    EXPECT_NEAR(hit.position.x, kHalfWidth - 0.4f, 0.1f);
    EXPECT_FALSE(nav().SamplePosition(glm::vec3(11.0f, 0.0f, 0.0f), 1.0f, &hit));
    EXPECT_FALSE(nav().SamplePosition(glm::vec3(0.0f, 10.0f, 0.0f), 3.0f, &hit));
}

TEST_F(NavigationWorldTest, ResultsStandOnASlopeAtItsExactHeight) {
    // A 12 x 12 m ramp rising 1 m per 5 m along +z (about 11 degrees).
    const auto height = [](float z) { return 0.2f * (z + 6.0f); };
    nav().AddWalkableTriangles({{-6, height(-6), -6}, {6, height(-6), -6}, {6, height(6), 6}, {-6, height(6), 6}},
                               {0, 2, 1, 0, 3, 2});
    const glm::vec3 moved = nav().MoveAlongSurface(glm::vec3(0, height(-2), -2), glm::vec3(1.3f, 0.0f, 2.7f));
    EXPECT_NEAR(moved.x, 1.3f, 1e-3f);
    EXPECT_NEAR(moved.z, 2.7f, 1e-3f);
    EXPECT_NEAR(moved.y, height(2.7f), 1e-4f);
    const engine::NavPath path = nav().FindPath(glm::vec3(-3, height(-4), -4), glm::vec3(3, height(4.5f), 4.5f));
    ASSERT_TRUE(path.valid());
    for (const glm::vec3& c : path.corners) EXPECT_NEAR(c.y, height(c.z), 1e-4f);
}

TEST_F(NavigationWorldTest, WalkableComponentsFollowTheirObjectsPoseAndScale) {
    // A 10 x 6 m slab (unit box scaled), turned 30 degrees about y: its top stays level.
    engine::GameObject& slab = scene().CreateObject("Slab");
    slab.transform().SetPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    slab.transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    slab.transform().SetLocalScale(glm::vec3(10.0f, 0.5f, 6.0f));
    slab.AddComponent<engine::NavMeshWalkable>(glm::vec3(0.5f));
    // A ramp: a 4 x 8 m board tilted 10 degrees about x, beside it.
    engine::GameObject& ramp = scene().CreateObject("Ramp");
    ramp.transform().SetPosition(glm::vec3(20.0f, 0.0f, 0.0f));
    ramp.transform().SetRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)));
    ramp.AddComponent<engine::NavMeshWalkable>(glm::vec3(2.0f, 0.1f, 4.0f));

    for (const glm::vec3 direction : {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(-1, 0, 1)}) {
        const glm::vec3 p = nav().MoveAlongSurface(glm::vec3(0.0f, 1.25f, 0.0f), direction * 50.0f);
        const glm::vec3 local = slab.transform().InverseTransformPoint(p);  // the slab is a unit box here
        EXPECT_LE(std::abs(local.x), 0.5f);
        EXPECT_LE(std::abs(local.z), 0.5f);
        EXPECT_GT(std::min(5.0f - std::abs(local.x) * 10.0f, 3.0f - std::abs(local.z) * 6.0f), 0.3f) << "inset";
        EXPECT_NEAR(p.y, 1.25f, 1e-4f);
    }
    // On the ramp's top face the height is the face's own.
    const glm::vec3 up = ramp.transform().up();
    const glm::vec3 onTop = ramp.transform().TransformPoint(glm::vec3(0.0f, 0.1f, 0.0f));
    const glm::vec3 p = nav().MoveAlongSurface(onTop, onTop + glm::vec3(0.5f, 0.0f, 1.5f));
    EXPECT_NEAR(glm::dot(p - onTop, up), 0.0f, 1e-4f) << "in the plane of the top face";
    EXPECT_NEAR(p.x, onTop.x + 0.5f, 1e-3f);
    EXPECT_NEAR(p.z, onTop.z + 1.5f, 1e-3f);
}

TEST_F(NavigationWorldTest, AnUnreachableDestinationGivesAPartialPathToTheNearestReachablePoint) {
    AddGround();
    // An island 1 m beyond the +x edge.
    nav().AddWalkableBox(glm::vec3(14.0f, -0.25f, 0.0f), glm::vec3(3.0f, 0.25f, 3.0f));
    const engine::NavPath path = nav().FindPath(glm::vec3(0, 0, 0), glm::vec3(14, 0, 0));
    ASSERT_EQ(path.status, engine::NavPathStatus::Partial);
    EXPECT_NEAR(path.corners.back().x, kHalfWidth - 0.4f, 0.15f);
    EXPECT_NEAR(path.corners.back().z, 0.0f, 0.15f);
}

TEST_F(NavigationWorldTest, WithoutAMeshQueriesFindNothingAndMovesAreFree) {
    EXPECT_FALSE(nav().hasMesh());
    EXPECT_FALSE(nav().FindPath(glm::vec3(0), glm::vec3(1)).valid());
    engine::NavMeshHit hit;
    EXPECT_FALSE(nav().SamplePosition(glm::vec3(0), 5.0f, &hit));
    EXPECT_EQ(nav().MoveAlongSurface(glm::vec3(0), glm::vec3(50, 1, 2)), glm::vec3(50, 1, 2));
    EXPECT_TRUE(nav().lastBuildError().empty()) << "no walkable source is not a failure";

    // Far from an existing mesh, a move is not restricted either.
    AddGround();
    EXPECT_EQ(nav().MoveAlongSurface(glm::vec3(0, 30, 0), glm::vec3(50, 30, 0)), glm::vec3(50, 30, 0));
}

TEST_F(NavigationWorldTest, SourcesChangingMarkTheMeshOutOfDateAndTheNextQueryRebuilds) {
    AddGround();
    ASSERT_TRUE(nav().Build());
    const uint32_t built = nav().buildCount();
    EXPECT_EQ(nav().FindPath(glm::vec3(0, 0, -8), glm::vec3(0, 0, 8)).corners.size(), 2u) << "open ground: straight";

    // A building appears.
    engine::GameObject& building = AddObstacle(glm::vec3(0.0f), 2.0f, 2.0f);
    EXPECT_FALSE(nav().upToDate());
    const engine::NavPath around = nav().FindPath(glm::vec3(0, 0, -8), glm::vec3(0, 0, 8));
    EXPECT_EQ(nav().buildCount(), built + 1);
    EXPECT_GE(around.corners.size(), 3u);
    // Only the tiles under it were rebuilt, and the result is the same as building anew.
    EXPECT_GT(nav().lastTilesRebuilt(), 0);
    EXPECT_LT(nav().lastTilesRebuilt(), nav().tileCount());
    const int polygons = nav().polygonCount();
    nav().Build(/*fromScratch=*/true);
    EXPECT_EQ(nav().lastTilesRebuilt(), nav().tileCount());
    EXPECT_EQ(nav().polygonCount(), polygons);
    const engine::NavPath anew = nav().FindPath(glm::vec3(0, 0, -8), glm::vec3(0, 0, 8));
    ASSERT_EQ(anew.corners.size(), around.corners.size());
    for (size_t i = 0; i < anew.corners.size(); ++i) EXPECT_LT(glm::distance(anew.corners[i], around.corners[i]), 1e-4f);

    // It moves away: noticed, and the mesh rebuilt, at the end of the frame.
    building.transform().SetPosition(glm::vec3(6.0f, 1.5f, 0.0f));
    Frame();
    EXPECT_TRUE(nav().upToDate());
    EXPECT_EQ(nav().buildCount(), built + 3);
    EXPECT_EQ(nav().FindPath(glm::vec3(0, 0, -8), glm::vec3(0, 0, 8)).corners.size(), 2u);
    building.transform().SetPosition(building.transform().position());  // set again, unchanged
    Frames(3);
    EXPECT_EQ(nav().buildCount(), built + 3) << "nothing moved: no rebuild";
    engine::NavMeshHit hit;
    EXPECT_FALSE(nav().SamplePosition(glm::vec3(6.0f, 0.0f, 0.0f), 0.5f, &hit)) << "cut out at its new place";

    // It is deactivated: its ground is walkable again.
    building.SetActive(false);
    EXPECT_TRUE(nav().SamplePosition(glm::vec3(6.0f, 0.0f, 0.0f), 0.1f, &hit));

    // An explicit obstacle, then removed.
    const engine::NavSourceId id = nav().AddObstacleCylinder(glm::vec3(0, 0, 0), 1.5f, 2.0f);
    EXPECT_FALSE(nav().SamplePosition(glm::vec3(0.0f), 1.0f, &hit));
    EXPECT_TRUE(nav().RemoveSource(id));
    EXPECT_FALSE(nav().RemoveSource(id));
    EXPECT_TRUE(nav().SamplePosition(glm::vec3(0.0f), 0.1f, &hit));
}

TEST_F(NavigationWorldTest, ObstaclesCutOnlyTheGroundTheyReachIntoAndFollowTheirRotation) {
    AddGround();
    engine::NavMeshHit hit;
    // A sign 2.5 m above the ground leaves head room; one at 1 m does not.
    nav().AddObstacleBox(glm::vec3(-5.0f, 3.0f, 0.0f), glm::vec3(1.0f, 0.5f, 1.0f));
    nav().AddObstacleBox(glm::vec3(5.0f, 1.5f, 0.0f), glm::vec3(1.0f, 0.5f, 1.0f));
    EXPECT_TRUE(nav().SamplePosition(glm::vec3(-5.0f, 0.0f, 0.0f), 0.1f, &hit));
    EXPECT_FALSE(nav().SamplePosition(glm::vec3(5.0f, 0.0f, 0.0f), 0.5f, &hit));

    // A long wall turned 90 degrees about y blocks along z, not along x.
    nav().ClearSources();
    engine::GameObject& wall = AddObstacle(glm::vec3(0.0f, 0.0f, 8.0f), 4.0f, 0.25f);
    wall.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_FALSE(nav().SamplePosition(glm::vec3(0.0f, 0.0f, 11.5f), 0.3f, &hit));
    EXPECT_TRUE(nav().SamplePosition(glm::vec3(3.0f, 0.0f, 8.0f), 0.1f, &hit));
}

TEST_F(NavigationWorldTest, BadInputIsRejectedWithAClearError) {
    EXPECT_THROW(nav().AddWalkableBox(glm::vec3(0), glm::vec3(1, -1, 1)), std::invalid_argument);
    EXPECT_THROW(nav().AddObstacleCylinder(glm::vec3(0), -1.0f, 2.0f), std::invalid_argument);
    EXPECT_THROW(nav().AddWalkableTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}), std::invalid_argument);
    try {
        nav().AddWalkableTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
        FAIL() << "an index past the vertices was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("index 2 is 3"), std::string::npos) << e.what();
    }

    engine::NavMeshBuildSettings settings;
    settings.cellSize = 0.0f;
    try {
        nav().SetSettings(settings);
        FAIL() << "a zero cell size was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("cellSize"), std::string::npos) << e.what();
    }
    EXPECT_GT(nav().settings().cellSize, 0.0f) << "the old settings stay";

    // A component with a bad shape is left out, named; the rest is built.
    AddGround();
    engine::GameObject& bad = AddObstacle(glm::vec3(0.0f), 2.0f, 2.0f);
    bad.name = "Broken crate";
    bad.GetComponent<engine::NavMeshObstacle>()->halfExtents.x = -1.0f;
    EXPECT_FALSE(nav().Build());
    EXPECT_NE(nav().lastBuildError().find("'Broken crate' left out"), std::string::npos) << nav().lastBuildError();
    engine::NavMeshHit hit;
    EXPECT_TRUE(nav().SamplePosition(glm::vec3(0.0f), 0.1f, &hit));
    bad.SetActive(false);
    EXPECT_TRUE(nav().Build());

    // Ground too large for the grid: the build fails and says why; there is no mesh.
    struct TooBig {
        glm::vec3 center, halfExtents;
        const char* advice;
    };
    for (const TooBig& t : {TooBig{glm::vec3(0), glm::vec3(5000.0f, 0.5f, 5000.0f), "raise cellSize"},
                            TooBig{glm::vec3(0, 500, 0), glm::vec3(1.0f, 0.5f, 1.0f), "raise cellHeight"}}) {
        const engine::NavSourceId id = nav().AddWalkableBox(t.center, t.halfExtents);
        EXPECT_FALSE(nav().Build()) << t.advice;
        EXPECT_NE(nav().lastBuildError().find(t.advice), std::string::npos) << nav().lastBuildError();
        EXPECT_FALSE(nav().hasMesh());
        nav().RemoveSource(id);
    }
}

}  // namespace
