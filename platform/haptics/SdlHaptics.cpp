/*
 * Plays pulses on one open SDL device, a game controller or a haptic device. A pulse first passes
 * EnsureDevice, which drops an unplugged controller and looks for a replacement; PlayVibration
 * then replaces the running rumble or merges with it, and Rumble sends the result to the open
 * handle. The stored end time and amplitude stand for what is playing: merging relies on them and
 * never asks SDL.
 */
#include "platform/haptics/SdlHaptics.h"

#include <SDL.h>

#include <algorithm>

namespace engine::haptics {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;
constexpr uint64_t kRescanMs = 2000;

}  // namespace

SdlHaptics::SdlHaptics() {
    started_ = SDL_InitSubSystem(kSubsystems) == 0;
    if (started_) EnsureDevice();
}

SdlHaptics::~SdlHaptics() {
    // After an SDL_Quit elsewhere the handles are already gone with the subsystems.
    if (!started_ || SDL_WasInit(kSubsystems) != kSubsystems) return;
    CloseDevice();
    SDL_QuitSubSystem(kSubsystems);
}

void SdlHaptics::CloseDevice() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (haptic_) SDL_HapticClose(haptic_);
    controller_ = nullptr;
    haptic_ = nullptr;
    // Forgetting the rumble keeps the next device from merging with one that played on the closed
    // handle.
    runningUntilMs_ = 0;
    runningAmplitude_ = 0;
}

bool SdlHaptics::EnsureDevice() {
    if (!started_) return false;
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) CloseDevice();
    if (hasDevice()) return true;

    const uint64_t now = SDL_GetTicks64();
    if (now < nextScanMs_) return false;
    // Set before the search so that a failed one also waits; until then, pulses return without
    // going through the device lists.
    nextScanMs_ = now + kRescanMs;

    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        if (SDL_GameControllerHasRumble(controller)) {
            controller_ = controller;
            return true;
        }
        SDL_GameControllerClose(controller);
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            haptic_ = haptic;
            return true;
        }
        SDL_HapticClose(haptic);
    }
    return false;
}

void SdlHaptics::Rumble(int durationMs, int amplitude) {
    if (controller_) {
        // The factor spreads 0..255 evenly over 16 bits, so 64 becomes 16448.
        const auto strength = static_cast<Uint16>(amplitude * 257);  // 255 -> 0xFFFF
        SDL_GameControllerRumble(controller_, strength, strength, static_cast<Uint32>(durationMs));
    } else if (haptic_) {
        // Zero strength or zero length has to silence what is playing, so it becomes a stop
        // instead of an effect.
        if (amplitude == 0 || durationMs == 0)
            SDL_HapticRumbleStop(haptic_);
        else
            SDL_HapticRumblePlay(haptic_, static_cast<float>(amplitude) / kMaxAmplitude, static_cast<Uint32>(durationMs));
    }
}

void SdlHaptics::PlayVibration(int durationMs, int amplitude, bool cancelPrevious) {
    if (!EnsureDevice()) return;
    const uint64_t now = SDL_GetTicks64();
    const uint64_t end = now + static_cast<uint64_t>(durationMs);
    if (!cancelPrevious && now < runningUntilMs_) {
        // Keep the running one going: the stronger of the two until the later end.
        const uint64_t mergedEnd = std::max(end, runningUntilMs_);
        // At 1000 ms, with 64 running until 1100, a pulse of 50 ms at 200 plays 200 for 100 ms.
        const int mergedAmplitude = std::max(amplitude, runningAmplitude_);
        Rumble(static_cast<int>(mergedEnd - now), mergedAmplitude);
        runningUntilMs_ = mergedEnd;
        runningAmplitude_ = mergedAmplitude;
        return;
    }
    Rumble(durationMs, amplitude);
    runningUntilMs_ = end;
    runningAmplitude_ = amplitude;
}

void SdlHaptics::PlayLightImpact() { PlayVibration(kLightImpactMs, kLightImpactAmplitude, false); }

}  // namespace engine::haptics
