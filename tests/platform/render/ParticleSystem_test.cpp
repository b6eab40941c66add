// Particle bursts and loops, simulated on the fixture's frames.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "support/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"

namespace {

using namespace engine;

class ParticleTest : public testing_support::EngineFixture {
protected:
    // Built the way a template builds it: fields set before Awake/OnEnable run.
    ParticleSystem& Effect(const glm::vec3& position = glm::vec3(0),
                           const std::function<void(ParticleSystem&)>& configure = {}) {
        // Holds back Awake and OnEnable until the scope ends, which is when this function returns.
        // By then `configure` has run, so settings such as `playOnAwake` are seen.
        Scene::BuildScope build(scene());
        GameObject& object = scene().CreateObject("effect");
        object.transform().SetPosition(position);
        ParticleSystem& p = object.AddComponent<ParticleSystem>();
        p.seed = 42;
        if (configure) configure(p);
        return p;
    }
};

TEST_F(ParticleTest, BurstLeavesFromThePositionWithinTheConeAndDiesAfterItsLifetime) {
    // The fields below are set after the effect has awoken, which is enough here because Emit
    // reads them when it is called.
    ParticleSystem& p = Effect({1, 2, 3});
    p.lifetime = 0.5f;
    p.lifetimeJitter = 0.2f;
    p.spread = 30.0f;
    p.gravity = 0.0f;
    p.Emit(50);
    ASSERT_EQ(p.particleCount(), 50u);
    EXPECT_EQ(p.particles().capacity(), 50u) << "a burst into an idle effect takes just its own size";
    EXPECT_FALSE(p.isPlaying()) << "Emit alone does not start the loop";
    for (const Particle& q : p.particles()) {
        EXPECT_EQ(q.position, glm::vec3(1, 2, 3));
        // Angle between the velocity and straight up. `spread` is thus the half-angle of the cone,
        // measured from its axis.
        const float angle = glm::degrees(std::acos(glm::dot(glm::normalize(q.velocity), glm::vec3(0, 1, 0))));
        EXPECT_LE(angle, 30.0f + 1e-3f);
    }
    Frame();
    EXPECT_GT(p.particles().front().position.y, 2.0f);
    // The longest life is 0.5 * 1.2 = 0.6 s, and the single Frame above has already used up a
    // little of it.
    Seconds(0.6);  // 0.5 s + 20 % jitter at most
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_EQ(p.particles().capacity(), 0u) << "a finished burst gives its storage back";
}

TEST_F(ParticleTest, LoopEmitsAtItsRateUntilStopped) {
    ParticleSystem& p = Effect();
    p.looping = true;
    p.ratePerSecond = 30.0f;
    // Ten seconds without jitter outlast the two simulated here, so no particle dies and the count
    // measures emission alone.
    p.lifetime = 10.0f;
    p.lifetimeJitter = 0.0f;
    p.Play();
    EXPECT_TRUE(p.isPlaying());
    Seconds(1.0);
    // 30 per second for one second; the margin of one allows for where the frame steps fall.
    EXPECT_NEAR(static_cast<int>(p.particleCount()), 30, 1);
    p.Stop();
    EXPECT_FALSE(p.isPlaying());
    const size_t stopped = p.particleCount();
    Seconds(1.0);
    EXPECT_EQ(p.particleCount(), stopped) << "no new particles after Stop; live ones keep living";
    // The cap drops below the roughly 30 particles already alive, so the next Emit must trim old
    // ones as well as add its five.
    p.maxParticles = 10;
    p.Emit(5);
    EXPECT_EQ(p.particleCount(), 10u) << "the oldest make room past the cap";
    EXPECT_THROW(p.Emit(-1), std::invalid_argument);
}

TEST_F(ParticleTest, ABurstTemplateCleansItselfUp) {
    ParticleSystem& p = Effect({}, [](ParticleSystem& e) {
        e.playOnAwake = true;
        e.burstOnPlay = 12;
        e.lifetime = 0.3f;
        e.destroyWhenDone = true;
    });
    // `p` dangles once the object is destroyed, so the test watches a Ref, which turns false
    // instead.
    const Ref<GameObject> object = &p.gameObject();
    EXPECT_EQ(p.particleCount(), 12u) << "the burst is out as soon as the template is built";
    Seconds(0.5);
    EXPECT_FALSE(object) << "destroyed after its last particle died";
}

TEST_F(ParticleTest, EffectsNeverTouchTheGameRandomSequence) {
    // Takes the first value of the sequence as the reference, then rewinds. One draw from Random
    // by the effect would shift the sequence and change the value read at the end.
    Random::Seed(5);
    const float expected = Random::Value();
    Random::Seed(5);
    ParticleSystem& p = Effect();
    p.Emit(100);
    Frames(5);
    EXPECT_EQ(Random::Value(), expected);
}

}  // namespace
