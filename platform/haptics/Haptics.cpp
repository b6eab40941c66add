#include "platform/haptics/Haptics.h"

#include <memory>

#include "platform/haptics/BrowserHaptics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/haptics/SdlHaptics.h"

namespace engine::haptics {
namespace {

HapticsDevice* current = nullptr;

// Built on first use and kept for the rest of the process.
HapticsDevice& DefaultDevice() {
    static std::unique_ptr<HapticsDevice> device = [] () -> std::unique_ptr<HapticsDevice> {
#ifdef __EMSCRIPTEN__
        return std::make_unique<BrowserHaptics>();
#endif
        auto sdl = std::make_unique<SdlHaptics>();
        if (sdl->started()) return sdl;
        return std::make_unique<RecordingHaptics>(64);  // nobody reads the fallback: a short history is enough
    }();
    return *device;
}

}  // namespace

HapticsDevice& Current() { return current ? *current : DefaultDevice(); }

void SetCurrent(HapticsDevice* device) { current = device; }

ScopedHapticsDevice::ScopedHapticsDevice(HapticsDevice& device) : previous_(current) { current = &device; }

ScopedHapticsDevice::~ScopedHapticsDevice() { current = previous_; }

}  // namespace engine::haptics
