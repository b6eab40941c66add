/*
 * Plays pulses through the page's vibrate call and remembers when the running one ends, so that a
 * later, shorter request can be stretched to that end.
 */
#ifdef __EMSCRIPTEN__
#include "platform/haptics/BrowserHaptics.h"

#include <emscripten.h>

#include <algorithm>

namespace engine::haptics {
namespace {

EM_JS(int, BrowserCanVibrate, (), { return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0; });
EM_JS(void, BrowserVibrate, (int ms), {
    try {
        navigator.vibrate(ms);
    } catch (e) {
        // a page without the right to vibrate (no gesture yet) stays still
    }
});

}  // namespace

BrowserHaptics::BrowserHaptics() : available_(BrowserCanVibrate() != 0) {}

void BrowserHaptics::PlayVibration(int durationMs, int amplitude, bool cancelPrevious) {
    if (!available_ || amplitude == 0 || durationMs == 0) return;
    const double now = emscripten_get_now();
    // With 300 ms left, a 20 ms pulse asks for 300 again; with cancelPrevious it asks for 20 and
    // the rest is dropped.
    const double end = cancelPrevious ? now + durationMs : std::max(runningUntilMs_, now + durationMs);
    runningUntilMs_ = end;
    BrowserVibrate(static_cast<int>(end - now));
}

void BrowserHaptics::PlayLightImpact() { PlayVibration(kLightImpactMs, kLightImpactAmplitude, false); }

}  // namespace engine::haptics
#endif
