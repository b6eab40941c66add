/*
 * Runs a particle effect on the CPU, from emission to the death of its last particle. Play and
 * Emit append particles to one vector, and Simulate ages, moves and removes them before it emits
 * new ones. That vector stays in order of emission, which is how Emit finds the oldest when room
 * is short. Randomness comes from the system's own generator state, which must be non-zero before
 * the first draw.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/RenderWorld.h"

namespace engine {

namespace {
uint32_t NextSeed() {
    static uint32_t counter = 0x9e3779b9u;
    counter += 0x6d2b79f5u;
    return counter;
}
}  // namespace

float ParticleSystem::NextFloat() {
    // xorshift32: small, fast and only ours.
    rng_ ^= rng_ << 13;
    // The shifts map zero to zero, so a zero state would return 0 forever.
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Awake() {
    rng_ = seed != 0 ? seed : NextSeed();
    if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::OnEnable() {
    RenderWorld::Of(scene()).Add(*this);
    // An effect disabled midway carries on when enabled again instead of bursting a second time.
    if (playOnAwake && !playing_ && particles_.empty()) Play();
}

void ParticleSystem::OnDisable() { RenderWorld::Of(scene()).Remove(*this); }

void ParticleSystem::Play() {
    playing_ = true;
    emitCarry_ = 0.0f;
    if (burstOnPlay > 0) Emit(burstOnPlay);
    // A burst-only effect has nothing more to emit: it "plays" until its particles are gone.
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (count < 0) throw std::invalid_argument("ParticleSystem::Emit: count must not be negative (got " + std::to_string(count) + ")");
    // Covers an Emit that comes before Awake has seeded the generator.
    if (rng_ == 0) rng_ = seed != 0 ? seed : NextSeed();
    const int cap = std::max(maxParticles, 1);
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::quat rotation = t.rotation();
    const float cosSpread = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    // Past the cap the oldest make room (and of a huge burst only the last `cap` stay).
    count = std::min(count, cap);
    // With a cap of 512, 500 alive and 20 wanted, the 8 at the front go. Since count is at most
    // cap, overflow never exceeds the current size.
    const int overflow = static_cast<int>(particles_.size()) + count - cap;
    if (overflow > 0) particles_.erase(particles_.begin(), particles_.begin() + overflow);
    if (particles_.empty()) particles_.reserve(static_cast<size_t>(count));  // a burst takes just its size
    for (int i = 0; i < count; ++i) {
        // A direction uniformly inside the cone around local +y.
        const float z = 1.0f - NextFloat() * (1.0f - cosSpread);
        const float phi = NextFloat() * glm::two_pi<float>();
        // Equal slices of height cover equal areas of a sphere, so a uniform z gives a uniform
        // direction. A spread of 60 degrees draws z between 0.5 and 1. The max keeps rounding from
        // handing sqrt a negative number.
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const glm::vec3 direction = rotation * glm::vec3(r * std::cos(phi), z, r * std::sin(phi));
        Particle p;
        p.position = origin;
        if (startRadius > 0.0f) {
            const float a = NextFloat() * glm::two_pi<float>();
            // The square root spreads points evenly over the disc; without it they would crowd the
            // centre.
            const float d = startRadius * std::sqrt(NextFloat());
            p.position += rotation * glm::vec3(std::cos(a) * d, 0.0f, std::sin(a) * d);
        }
        const float speed = startSpeed * (1.0f + speedJitter * (NextFloat() * 2.0f - 1.0f));
        p.velocity = direction * speed;
        // The floor keeps the age / lifetime divisions in ColourOf and SizeOf away from zero.
        p.lifetime = std::max(0.01f, lifetime * (1.0f + lifetimeJitter * (NextFloat() * 2.0f - 1.0f)));
        p.size = startSize;
        p.spin = NextFloat() * glm::two_pi<float>();
        particles_.push_back(p);
    }
}

glm::vec4 ParticleSystem::ColourOf(const Particle& p) const {
    glm::vec4 c = startColour;
    if (fadeOut) c.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (1.0f + (endSizeFactor - 1.0f) * f);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already counts in the move.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.spin += 3.0f * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_ && looping && ratePerSecond > 0.0f) {
        // The fraction carries over: 20 per second at 0.03 s gives 0.6, then 1.2, which emits one
        // and keeps 0.2.
        emitCarry_ += ratePerSecond * dt;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        if (n > 0) Emit(n);
    }
    if (playing_ && !looping && particles_.empty()) playing_ = false;
    // A finished effect gives its particles' storage back: a building's confetti would hold it
    // for the rest of the session.
    if (!playing_ && particles_.empty() && particles_.capacity() > 0) particles_ = std::vector<Particle>();
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::deltaTime());
    // An effect that was never started also counts as done, so it has to play or emit before its
    // first LateUpdate.
    if (destroyWhenDone && !isAlive() && !gameObject().destroyQueued()) engine::Destroy(gameObject());
}

}  // namespace engine
