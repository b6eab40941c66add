// The agent: walking a path with acceleration, braking and turning, the walk to a spot, the
// stopped agent following its transform, destinations off the mesh, and re-planning.
#include <gtest/gtest.h>

#include <cmath>

#include "NavigationFixture.h"

namespace {

class NavMeshAgentTest : public navtest::NavigationFixture {
protected:
    // Steps frames until the agent is at rest with the given remaining distance or `maxSeconds`
    // pass; checks the walking rules on every frame. Returns the seconds it took.
    struct WalkLog {
        float seconds = 0.0f;
        float topSpeed = 0.0f;          // largest |velocity| seen
        float topDisplacement = 0.0f;   // largest per-frame move / frame time
        float topTurnRate = 0.0f;       // degrees per second
        float topSpeedUp = 0.0f;        // largest gain of |velocity| per second
        float topSlowDown = 0.0f;       // largest loss of |velocity| per second
        bool enteredObstacle = false;
        bool arrived = false;
    };
    WalkLog WalkUntilArrived(engine::NavMeshAgent& agent, float maxSeconds, const glm::vec3* obstacleCenter = nullptr,
                             float obstacleHalf = 0.0f) {
        WalkLog log;
        auto heading = [&] {
            const glm::vec3 f = agent.transform().forward();
            return glm::degrees(std::atan2(-f.x, -f.z));
        };
        const float dt = static_cast<float>(kFrame);
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60.0f); ++frame) {
            const glm::vec3 before = agent.transform().position();
            const float headingBefore = heading();
            const float speedBefore = glm::length(agent.velocity());
            Frame();
            const float speedNow = glm::length(agent.velocity());
            log.topSpeedUp = std::max(log.topSpeedUp, (speedNow - speedBefore) / dt);
            log.topSlowDown = std::max(log.topSlowDown, (speedBefore - speedNow) / dt);
            log.seconds += dt;
            const glm::vec3 after = agent.transform().position();
            log.topSpeed = std::max(log.topSpeed, glm::length(agent.velocity()));
            log.topDisplacement = std::max(log.topDisplacement, glm::distance(before, after) / dt);
            log.topTurnRate = std::max(log.topTurnRate, std::abs(std::remainder(heading() - headingBefore, 360.0f)) / dt);
            if (obstacleCenter && navtest::InsideBox(after, *obstacleCenter, obstacleHalf, obstacleHalf))
                log.enteredObstacle = true;
            if (glm::length(agent.velocity()) == 0.0f && agent.remainingDistance() <= agent.stoppingDistance + 1e-3f) {
                log.arrived = true;
                break;
            }
        }
        return log;
    }
};

TEST_F(NavMeshAgentTest, WalksAroundAnObstacleAndStopsWithinStoppingDistance) {
    AddGround();
    const glm::vec3 obstacle(0.0f);
    AddObstacle(obstacle, 2.0f, 2.0f);
    engine::NavMeshAgent& agent = AddAgent(glm::vec3(0.0f, 0.0f, -8.0f));
    agent.speed = 3.0f;
    agent.acceleration = 6.0f;
    agent.angularSpeed = 180.0f;
    agent.stoppingDistance = 0.5f;
    const glm::vec3 destination(0.0f, 0.0f, 8.0f);
    ASSERT_TRUE(agent.SetDestination(destination));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_GE(agent.pathCorners().size(), 3u);
    const float pathLength = agent.remainingDistance();
    EXPECT_GT(pathLength, 16.0f);

    Frames(30);
    EXPECT_GT(glm::length(agent.velocity()), 1.0f) << "walking after half a second";
    EXPECT_LT(agent.remainingDistance(), pathLength);

    const WalkLog log = WalkUntilArrived(agent, 20.0f, &obstacle, 2.0f);
    ASSERT_TRUE(log.arrived);
    EXPECT_FALSE(log.enteredObstacle);
    EXPECT_LE(log.topSpeed, agent.speed + 1e-4f);
    EXPECT_LE(log.topDisplacement, agent.speed + 1e-3f);
    EXPECT_GT(log.topSpeed, agent.speed - 1e-3f) << "reached top speed on the long path";
    EXPECT_LE(log.topTurnRate, agent.angularSpeed + 1.0f);
    EXPECT_LE(log.topSpeedUp, agent.acceleration + 0.01f);
    // Brakes at the acceleration; only the last step to rest (under 2·a·dt of speed left)
    // may drop faster.
    EXPECT_LE(log.topSlowDown, 2.0f * agent.acceleration + 0.01f);
    // Time: the path at top speed plus the time to speed up and brake (speed / acceleration).
    EXPECT_LT(0.5f + log.seconds, pathLength / agent.speed + agent.speed / agent.acceleration + 1.0f);

    const glm::vec3 end = agent.transform().position();
    EXPECT_NEAR(agent.remainingDistance(), agent.stoppingDistance, 1e-3f);
    EXPECT_NEAR(glm::distance(end, destination), agent.stoppingDistance, 0.05f);
    EXPECT_NEAR(end.y, 0.0f, 1e-4f);
    EXPECT_GT(agent.transform().forward().z, 0.7f) << "faces along its last leg, toward +z";

    // At rest it stays at rest.
    Frames(10);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(agent.transform().position(), end);
}

TEST_F(NavMeshAgentTest, AWalkToASpotReAimedEveryFrameEndsWithinATenth) {
    AddGround();
    AddObstacle(glm::vec3(2.0f, 0.0f, 0.0f), 1.0f, 3.0f);
    engine::NavMeshAgent& agent = AddAgent(glm::vec3(-4.0f, 0.0f, 1.0f));
    agent.speed = 4.0f;
    agent.stoppingDistance = 0.0f;
    agent.isStopped = false;
    const glm::vec3 spot(6.0f, 0.0f, -2.0f);

    // As a walk routine does: while farther than 0.1, aim again and wait a frame.
    int frames = 0;
    float topSpeed = 0.0f;
    while (glm::distance(agent.transform().position(), spot) > 0.1f && frames < 600) {
        ASSERT_TRUE(agent.SetDestination(spot));
        Frame();
        topSpeed = std::max(topSpeed, glm::length(agent.velocity()));
        ++frames;
    }
    ASSERT_LT(frames, 600) << "never got within 0.1 of the spot";
    EXPECT_GT(topSpeed, agent.speed - 1e-3f) << "re-aiming keeps the speed";
    Frames(30);
    EXPECT_LT(glm::distance(agent.transform().position(), spot), 1e-3f) << "comes to rest on the spot";
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    agent.isStopped = true;
    Frame();
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
}

TEST_F(NavMeshAgentTest, AStoppedAgentFollowsItsTransformAndWalksOnFromThere) {
    AddGround();
    engine::NavMeshAgent& agent = AddAgent(glm::vec3(0.0f, 0.0f, -8.0f));
    ASSERT_TRUE(agent.SetDestination(glm::vec3(0.0f, 0.0f, 8.0f)));
    Frames(20);
    agent.isStopped = true;
    Frame();
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));

    // Game code moves the object, also off the walkable area: it stays where it was put.
    for (const glm::vec3 placed : {glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(30.0f, 2.0f, 0.0f)}) {
        agent.transform().SetPosition(placed);
        Frames(5);
        EXPECT_EQ(agent.transform().position(), placed);
        EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    }

    // Walking on starts from where it stands.
    agent.transform().SetPosition(glm::vec3(5.0f, 0.0f, 0.0f));
    agent.isStopped = false;
    Frame();
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(5.0f, 0.0f, 0.0f)), 0.2f);
    EXPECT_GT(glm::length(agent.velocity()), 0.0f);

    // Without a path it follows the transform too.
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    agent.transform().SetPosition(glm::vec3(-3.0f, 0.0f, 2.0f));
    Frames(3);
    EXPECT_EQ(agent.transform().position(), glm::vec3(-3.0f, 0.0f, 2.0f));
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
}

TEST_F(NavMeshAgentTest, ADestinationOffTheMeshGoesToTheNearestPointOrFailsWhenFar) {
    AddGround();
    engine::NavMeshAgent& agent = AddAgent(glm::vec3(0.0f));

    EXPECT_FALSE(agent.SetDestination(glm::vec3(40.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), engine::NavPathStatus::Invalid);
    Frames(10);
    EXPECT_EQ(agent.transform().position(), glm::vec3(0.0f));

    // Just beside the platform: walks to the edge point nearest to it.
    ASSERT_TRUE(agent.SetDestination(glm::vec3(10.5f, 0.0f, 3.0f)));
    EXPECT_EQ(agent.pathStatus(), engine::NavPathStatus::Complete);
    const WalkLog log = WalkUntilArrived(agent, 10.0f);
    ASSERT_TRUE(log.arrived);
    EXPECT_NEAR(agent.transform().position().x, navtest::kHalfWidth - 0.4f, 0.1f);
    EXPECT_NEAR(agent.transform().position().z, 3.0f, 0.05f);

    // On ground it cannot reach (an island past the edge): a partial path to the nearest point.
    nav().AddWalkableBox(glm::vec3(15.0f, -0.25f, -5.0f), glm::vec3(3.0f, 0.25f, 3.0f));
    ASSERT_TRUE(agent.SetDestination(glm::vec3(15.0f, 0.0f, -5.0f)));
    EXPECT_EQ(agent.pathStatus(), engine::NavPathStatus::Partial);
    ASSERT_TRUE(WalkUntilArrived(agent, 10.0f).arrived);
    EXPECT_NEAR(agent.transform().position().x, navtest::kHalfWidth - 0.4f, 0.1f);
    EXPECT_NEAR(agent.transform().position().z, -5.0f, 0.1f);
}

TEST_F(NavMeshAgentTest, WithoutAMeshThereIsNoPathAndMoveIsFree) {
    engine::NavMeshAgent& agent = AddAgent(glm::vec3(1.0f, 0.0f, 1.0f));
    EXPECT_FALSE(agent.SetDestination(glm::vec3(3.0f, 0.0f, 3.0f)));
    EXPECT_FALSE(agent.Warp(glm::vec3(2.0f)));
    agent.Move(glm::vec3(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(agent.transform().position(), glm::vec3(101.0f, 0.0f, 1.0f));
}

TEST_F(NavMeshAgentTest, MoveKeepsTheObjectOnTheGroundAndOutOfObstacles) {
    AddGround();
    AddObstacle(glm::vec3(0.0f, 0.0f, 5.0f), 1.0f, 1.0f);
    engine::NavMeshAgent& agent = AddAgent(glm::vec3(0.0f, 0.0f, 0.0f));
    // A character steered straight at the obstacle and then off the platform, 5 m/s.
    const glm::vec3 directions[] = {{0, 0, 1}, {1, 0, 0}};
    for (const glm::vec3& direction : directions) {
        for (int frame = 0; frame < 240; ++frame) {
            agent.Move(direction * 5.0f * static_cast<float>(kFrame));
            Frame();
            const glm::vec3 p = agent.transform().position();
            ASSERT_FALSE(navtest::InsideBox(p, glm::vec3(0, 0, 5), 1.0f, 1.0f)) << "frame " << frame;
            ASSERT_LE(std::abs(p.x), navtest::kHalfWidth);
            ASSERT_NEAR(p.y, 0.0f, 1e-4f);
        }
    }
    EXPECT_NEAR(agent.transform().position().x, navtest::kHalfWidth - 0.4f, 0.1f);
}

TEST_F(NavMeshAgentTest, WarpPlacesOnTheMeshAndReplansAndARebuildIsWalkedAround) {
    AddGround();
    engine::NavMeshAgent& agent = AddAgent(glm::vec3(0.0f, 0.0f, -10.0f));
    agent.speed = 3.0f;
    ASSERT_TRUE(agent.SetDestination(glm::vec3(0.0f, 0.0f, 10.0f)));
    EXPECT_EQ(agent.pathCorners().size(), 2u);
    Frames(60);

    // A building appears across its way: it re-plans around it.
    const glm::vec3 building(0.0f, 0.0f, 2.0f);
    AddObstacle(building, 3.0f, 1.0f);
    const WalkLog log = WalkUntilArrived(agent, 20.0f, &building, 1.0f);
    ASSERT_TRUE(log.arrived);
    EXPECT_FALSE(log.enteredObstacle);
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(0.0f, 0.0f, 10.0f)), 1e-3f);

    // Warp lands on the ground and walks back to the destination from there.
    ASSERT_TRUE(agent.Warp(glm::vec3(-5.0f, 1.0f, -5.0f)));
    EXPECT_EQ(agent.transform().position(), glm::vec3(-5.0f, 0.0f, -5.0f));
    EXPECT_GT(agent.remainingDistance(), 10.0f);
    EXPECT_FALSE(agent.Warp(glm::vec3(-5.0f, 20.0f, -5.0f)));
    EXPECT_TRUE(WalkUntilArrived(agent, 20.0f).arrived);
}

TEST_F(NavMeshAgentTest, WalksUpARampOnItsSurface) {
    const auto height = [](float z) { return 0.25f * (z + 8.0f); };  // 14 degrees
    nav().AddWalkableTriangles({{-4, height(-8), -8}, {4, height(-8), -8}, {4, height(8), 8}, {-4, height(8), 8}},
                               {0, 2, 1, 0, 3, 2});
    engine::NavMeshAgent& agent = AddAgent(glm::vec3(0.0f, height(-6.0f), -6.0f));
    ASSERT_TRUE(agent.SetDestination(glm::vec3(1.0f, height(6.0f), 6.0f)));
    for (int frame = 0; frame < 300 && agent.remainingDistance() > 0.0f; ++frame) {
        Frame();
        const glm::vec3 p = agent.transform().position();
        ASSERT_NEAR(p.y, height(p.z), 1e-4f) << "frame " << frame;
        ASSERT_LE(glm::length(agent.velocity()), agent.speed + 1e-4f);
    }
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(1.0f, height(6.0f), 6.0f)), 1e-3f);
}

TEST_F(NavMeshAgentTest, TurnsTowardTheMovementAtItsTurningSpeed) {
    AddGround();
    engine::NavMeshAgent& agent = AddAgent(glm::vec3(-6.0f, 0.0f, 0.0f));
    agent.angularSpeed = 90.0f;
    agent.acceleration = 100.0f;
    // Facing -z (heading 0); the destination lies along +x, a quarter turn to the right.
    ASSERT_TRUE(agent.SetDestination(glm::vec3(6.0f, 0.0f, 0.0f)));
    Frames(30);
    const glm::vec3 f = agent.transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(-f.x, -f.z)), -45.0f, 2.0f) << "half a second at 90 degrees/s";
    Frames(60);
    EXPECT_NEAR(agent.transform().forward().x, 1.0f, 1e-3f);

    // With updateRotation off it never turns.
    engine::NavMeshAgent& other = AddAgent(glm::vec3(-6.0f, 0.0f, 4.0f));
    other.updateRotation = false;
    ASSERT_TRUE(other.SetDestination(glm::vec3(6.0f, 0.0f, 4.0f)));
    Frames(30);
    EXPECT_NEAR(other.transform().forward().z, -1.0f, 1e-5f);
}

}  // namespace

namespace {

class NavMeshAgentValuesTest : public navtest::NavigationFixture {};

TEST_F(NavMeshAgentValuesTest, ANegativeSpeedIsReportedOnceAndStandsStill) {
    AddGround();
    engine::NavMeshAgent& agent = AddAgent(glm::vec3(0.0f));
    agent.gameObject().name = "Walker";
    agent.speed = -2.0f;
    ASSERT_TRUE(agent.SetDestination(glm::vec3(5.0f, 0.0f, 0.0f)));
    testing::internal::CaptureStderr();
    Frames(10);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("NavMeshAgent on 'Walker': speed -2"), std::string::npos) << said;
    EXPECT_EQ(said.find("speed", said.find("speed") + 1), std::string::npos) << "said once: " << said;
    EXPECT_EQ(agent.transform().position(), glm::vec3(0.0f));
    agent.speed = 3.0f;
    Frames(10);
    EXPECT_GT(agent.transform().position().x, 0.1f);
}

}  // namespace
