#pragma once
// Small CPU particle effects drawn as instanced little cubes or camera-facing quads.
//
// Two ways to use it:
// - burst: Emit(n) puts n particles out at once (a landing puff, a banknote burst);
// - loop: with `looping`, Play() emits `ratePerSecond` particles per second until Stop().
// Particles start at the object's world position (inside `startRadius`), fly within `spread`
// degrees of the object's up() at `startSpeed`, fall with `gravity`, and live `lifetime`
// seconds, shrinking to `endSizeFactor` of `startSize` and fading when `fadeOut` is set.
// Simulation runs in LateUpdate with scaled time, in world space (moving the object later does
// not drag live particles along); the effect has its own random stream, so it never changes
// the game's Random sequence.
//
// With `destroyWhenDone` the object destroys itself once it is not playing and its last
// particle has died: a burst template instantiated at a landing point cleans itself up.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

enum class ParticleShape { Cube, Quad };

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    float spin = 0.0f;  // radians, cubes tumble
};

class ParticleSystem : public Component {
public:
    glm::vec4 startColour{1.0f, 0.9f, 0.3f, 1.0f};
    float startSize = 0.15f;
    float endSizeFactor = 0.3f;
    float startSpeed = 4.0f;
    float speedJitter = 0.3f;      // fraction of startSpeed, ±
    float lifetime = 0.8f;
    float lifetimeJitter = 0.2f;   // fraction of lifetime, ±
    float gravity = 9.81f;         // downward acceleration, m/s²
    float spread = 35.0f;          // half-angle of the emission cone around up(), degrees
    float startRadius = 0.0f;
    float ratePerSecond = 20.0f;   // looping only
    bool looping = false;
    bool playOnAwake = false;      // Play() when first enabled
    int burstOnPlay = 0;           // particles emitted at once by Play()
    int maxParticles = 512;
    bool fadeOut = true;
    bool lit = false;
    ParticleShape shape = ParticleShape::Cube;
    bool destroyWhenDone = false;
    uint32_t seed = 0;             // 0: one seed per system from a process-wide counter

    // Starts the effect: emits `burstOnPlay`, and with `looping` keeps emitting.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Stops and removes every live particle.
    void Clear();
    // Puts `count` particles out now (also while stopped). Negative counts are an error
    // (std::invalid_argument); past `maxParticles` the oldest make room.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }

    // The colour of a particle now (fade applied).
    glm::vec4 ColourOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Advances the simulation by `deltaTime` seconds (LateUpdate calls it with Time::deltaTime()).
    void Simulate(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class RenderWorld;
    float NextFloat();  // [0, 1)
    uint32_t rng_ = 0;
    bool playing_ = false;
    float emitCarry_ = 0.0f;
    std::vector<Particle> particles_;
    int32_t worldSlot_ = -1;
};

}  // namespace engine
