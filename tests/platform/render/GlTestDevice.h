#pragma once
// One headless GL device for the whole test program (SDL supports one video session at a time
// well), and a fixture that skips when this machine gives no GL context.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/EngineFixture.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Renderer.h"

namespace render_test {

inline engine::GraphicsDevice* SharedDevice(std::string* whyNot) {
    static std::string error;
    static std::unique_ptr<engine::GraphicsDevice> device = [] {
        engine::GraphicsSettings settings;
        settings.mode = engine::WindowMode::Headless;
        settings.width = 96;
        settings.height = 160;
        return engine::GraphicsDevice::Create(settings, &error);
    }();
    if (whyNot) *whyNot = error;
    return device.get();
}

class GlFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        std::string why;
        device = SharedDevice(&why);
        if (!device) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << why;
        device->MakeCurrent();
        renderer = engine::CreateGlRenderer(*device);
    }
    void TearDown() override { renderer.reset(); }

    // Renders the active scene and reads the frame back.
    engine::PixelBuffer RenderAndRead() {
        const glm::ivec2 size = device->drawableSize();
        renderer->RenderFrame(scene(), size.x, size.y);
        return device->ReadPixels();
    }

    engine::GraphicsDevice* device = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace render_test
