// The object pool, the spawners and the generic follow stack.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "game/spawning/ObjectGenerator.h"
#include "game/spawning/ObjectPool.h"
#include "game/spawning/Spawner.h"
#include "game/spawning/Stack.h"
#include "game/spawning/StackObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Runs the object pool, the spawner, the batch generator and the follow stack frame by frame and
// checks queue counts, lending order and positions. Most tests call MakePool first, since the
// spawner and the stack are never handed a pool and need one in the scene. Crate is the template
// behind those pools: its StackObject carries the id that tells which type was lent, and it is
// built at y -5 so that a crate at the origin must have been moved there. The name is captured by
// value because the builder runs after this function has returned.
engine::Prefab Crate(const std::string& name) {
    return engine::Prefab(name, [name](engine::Scene& s) -> GameObject& {
        GameObject& o = s.CreateObject(name);
        o.transform().SetPosition({0.0f, -5.0f, 0.0f});
        o.AddComponent<StackObject>();
        return o;
    });
}

class SpawningTest : public testing_support::EngineFixture {
protected:
    ObjectPool& MakePool(int copies, int types = 2) {
        // The pool's settings are filled in after AddComponent but within this scope, and the
        // queues are ready once the function returns: the first test counts three copies before
        // any frame has run. Settings made after the scope would come too late for that.
        engine::Scene::BuildScope build(scene());
        ObjectPool& pool = scene().CreateObject("Pool").AddComponent<ObjectPool>();
        for (int i = 0; i < types; ++i) {
            ObjectPool::Pool p;
            p.objectPrefab = Crate("Crate" + std::to_string(i));
            p.poolSize = copies;
            pool.pools.push_back(std::move(p));
        }
        return pool;
    }
    // The id matches the index of the queue the object came from, so tests can tell types apart
    // without looking at names.
    static int TypeOf(const GameObject& o) { return o.GetComponent<StackObject>()->id(); }
};

TEST_F(SpawningTest, TheSpawnerAlternatesTypesAtTheOriginAndThePoolGrowsWhenDry) {
    ObjectPool& pool = MakePool(3);
    EXPECT_EQ(pool.QueuedCount(0), 3u);
    {
        engine::Scene::BuildScope build(scene());
        scene().CreateObject("Spawner").AddComponent<Spawner>().spawnInterval = 1.0f;
    }
    std::vector<int> types;
    // Crates stay active after they spawn, so those already recorded are skipped and each one adds
    // a single entry to `types`.
    std::vector<GameObject*> seen;
    for (int second = 0; second < 8; ++second) {
        Frame();
        for (const auto& o : scene().objects())
            if (o && o->GetComponent<StackObject>() && o->activeSelf() &&
                std::find(seen.begin(), seen.end(), o.get()) == seen.end()) {
                seen.push_back(o.get());
                types.push_back(TypeOf(*o));
                EXPECT_EQ(o->transform().position(), glm::vec3(0.0f));
            }
        // Together with the frame above this makes 60 frames, one second and one spawn interval,
        // so the next spawn again falls into the first frame of the loop. Eight spawns ask for
        // four of each type while only three are queued.
        Frames(59);
    }
    // Six from the queues, then two fresh copies when the queues are dry.
    EXPECT_EQ(types, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(pool.QueuedCount(0), 0u);
}

TEST_F(SpawningTest, GivenBackObjectsQueueOnceLendOldestFirstAndLoseTheirOldReferences) {
    ObjectPool& pool = MakePool(2, 1);
    GameObject* a = pool.GetPoolObject(0);
    GameObject* b = pool.GetPoolObject(0);
    ASSERT_TRUE(a && b && a != b);
    EXPECT_TRUE(a->activeSelf());
    Ref<GameObject> oldLife(*a);
    pool.killPoolObject(0, *a);
    pool.killPoolObject(0, *a);  // already queued: not queued twice
    pool.killPoolObject(0, *b);
    EXPECT_FALSE(oldLife);
    EXPECT_FALSE(a->activeSelf());
    // Two and not three, so the repeated return of `a` added nothing. It did not move `a` behind
    // `b` either, as the next two loans show.
    EXPECT_EQ(pool.QueuedCount(0), 2u);
    EXPECT_EQ(pool.GetPoolObject(0), a);  // the one that waited longest
    EXPECT_EQ(pool.GetPoolObject(0), b);

    EXPECT_EQ(pool.GetPoolObject(5), nullptr);
    EXPECT_EQ(pool.GetPoolObject(-1), nullptr);
    // The pool has a single type, so index 1 names no queue. The call returns null and leaves `a`
    // active, still on loan.
    EXPECT_EQ(pool.killPoolObject(1, *a), nullptr);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(SpawningTest, TheGeneratorDropsItsBatchOnePerFrameAndNothingWithoutTemplatesOrCount) {
    auto body = engine::Prefab("Ball", [](engine::Scene& s) -> GameObject& {
        GameObject& o = s.CreateObject("Ball");
        o.AddComponent<engine::BoxCollider>();
        // The template starts kinematic, so the non-kinematic body with drag 10 found at the end
        // must be the generator's doing.
        o.AddComponent<engine::Rigidbody>().SetKinematic(true);
        return o;
    });
    struct Case {
        std::vector<engine::Prefab> templates;
        int count;
        size_t expected;
    };
    // A full batch, a count of zero with a template at hand, and a count of four with no template
    // to build from.
    const Case cases[] = {{{body, body}, 3, 3}, {{body}, 0, 0}, {{}, 4, 0}};
    for (const Case& c : cases) {
        GameObject* root = nullptr;
        {
            engine::Scene::BuildScope build(scene());
            root = &scene().CreateObject("Generator");
            root->transform().SetPosition({4.0f, 1.0f, -2.0f});
            auto& generator = root->AddComponent<ObjectGenerator>();
            generator.objects = c.templates;
            generator.objCount = c.count;
        }
        Frames(2);  // the first frame creates one, the next places it and creates the next
        if (c.expected > 0) {
            // Two objects exist by now, but one becomes a child only when it is placed a frame
            // later, so a single child is expected.
            ASSERT_EQ(root->transform().children().size(), 1u);
            const glm::vec3 local = root->transform().children()[0]->localPosition();
            EXPECT_TRUE(std::abs(local.x) <= 0.5f && std::abs(local.z) <= 0.5f) << local.x << " " << local.z;
            EXPECT_TRUE(local.y >= 0.5f && local.y <= 2.5f) << local.y;
        }
        // Seven frames in all. Three objects need four, one to create each and one more to place
        // the last, so the rest would reveal a generator that does not stop at its count.
        Frames(5);
        ASSERT_EQ(root->transform().children().size(), c.expected);
        for (engine::Transform* child : root->transform().children()) {
            auto* rb = child->gameObject().GetComponent<engine::Rigidbody>();
            EXPECT_FALSE(rb->isKinematic());
            EXPECT_FLOAT_EQ(rb->drag(), 10.0f);
        }
        // The frame after Destroy lets the removal take effect before the next case builds its own
        // generator.
        engine::Destroy(*root);
        Frame();
    }
}

class StackTest : public SpawningTest {
protected:
    Stack& MakeStack(Stack::StackAxis axis, int first) {
        engine::Scene::BuildScope build(scene());
        GameObject& point = scene().CreateObject("StackPoint");
        point.transform().SetPosition({0.0f, 0.0f, 5.0f});
        Stack& stack = scene().CreateObject("Stack").AddComponent<Stack>();
        stack.StackAx = axis;
        stack.stackDistance = 1.0f;
        stack.firstStackAmount = first;
        // Differs from type 0, which the first fill uses, so an object's type shows whether it
        // came from the first fill or from a later request.
        stack.Pool_ID = 1;
        stack.stackPoint = &point.transform();
        return stack;
    }
};

TEST_F(StackTest, ObjectsSettleOneDistanceApartAlongTheAxisTurnedLikeTheirLeader) {
    MakePool(4);
    Stack& stack = MakeStack(Stack::StackAxis::Y, 3);
    stack.transform().SetEulerAngles({0.0f, 40.0f, 0.0f});
    // Four seconds, enough for the followers to come to rest within the tolerances below.
    Frames(240);
    ASSERT_EQ(stack.stackObjects.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const GameObject& o = *stack.stackObjects[i];
        EXPECT_EQ(TypeOf(o), 0);  // the first fill takes type 0 whatever Pool_ID says
        // The stack point is at height 0 and the distance is 1, so the objects rest at 1, 2 and 3.
        EXPECT_NEAR(o.transform().position().y, static_cast<float>(i + 1), 1e-3f);
        // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
        // -1; the absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(o.transform().rotation(), stack.transform().rotation())), 1.0f, 1e-4f);
    }
}

TEST_F(StackTest, DroppingFliesTheTopBackToThePoolOfItsOwnTypeAndAnEmptyStackIgnoresD) {
    ObjectPool& pool = MakePool(4);
    Stack& stack = MakeStack(Stack::StackAxis::X, 1);
    input.Tap(engine::Key::D);
    Frames(3);
    ASSERT_EQ(stack.stackObjects.size(), 0u);  // the first fill's object flew back
    // The object leaves the list as soon as it is dropped, but it is queued again only after its
    // flight, hence the extra second before counting.
    Frames(60);
    EXPECT_EQ(pool.QueuedCount(0), 4u);  // type 0 went back to type 0, not Pool_ID's queue
    input.Tap(engine::Key::D);
    Frame();  // nothing to drop
    EXPECT_EQ(pool.QueuedCount(1), 4u);

    input.Tap(engine::Key::Space);
    Frame();
    ASSERT_EQ(stack.stackObjects.size(), 1u);
    EXPECT_EQ(TypeOf(*stack.stackObjects[0]), 1);
    // Space borrows from Pool_ID's queue, which takes type 1 from four copies to three.
    EXPECT_EQ(pool.QueuedCount(1), 3u);
}

TEST_F(StackTest, AFollowerFarOutOfLineTurnsTwiceAsFast) {
    MakePool(1);
    Stack& stack = MakeStack(Stack::StackAxis::Y, 0);
    stack.turnSpeed = 1.0f;
    GameObject& leader = scene().CreateObject("Leader");
    GameObject& follower = scene().CreateObject("Follower");
    struct Case {
        float offDegrees, expectedTurn;
    };
    const float dt = 0.02f;
    // The turn is the angle times turnSpeed times dt, doubled when far out of line: 30 degrees
    // gives 30 * 1 * 0.02 = 0.6, doubled to 1.2, while 5 degrees gives a plain 0.1.
    for (const Case c : {Case{30.0f, 60.0f * dt}, Case{5.0f, 5.0f * dt}}) {
        follower.transform().SetEulerAngles({0.0f, c.offDegrees, 0.0f});
        leader.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
        stack.followObj(leader.transform(), follower.transform(), dt);
        EXPECT_NEAR(c.offDegrees - follower.transform().eulerAngles().y, c.expectedTurn, 1e-3f) << c.offDegrees;
    }
}

}  // namespace
