#pragma once
// The game's one random generator. Seed it for a repeatable run (--seed, tests).
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint32_t seed);
    // A uniform float in [a, b], both ends included.
    static float Range(float a, float b);
    // A uniform integer in [a, b): b itself is never returned; Range(a, a) returns a.
    static int Range(int a, int b);
    // A uniform float in [0, 1].
    static float Value();
};

}  // namespace engine
