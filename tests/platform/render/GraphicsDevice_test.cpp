// The device's failure reporting and the read-back buffer's row order (no GL needed).
#include <gtest/gtest.h>

#include <string>

#include "platform/render/GraphicsDevice.h"

namespace {

using namespace engine;

TEST(GraphicsDevice, ABadWindowSizeGivesNoDeviceAndSaysWhy) {
    GraphicsSettings settings;
    settings.mode = WindowMode::Headless;
    settings.width = 0;
    std::string error;
    EXPECT_EQ(GraphicsDevice::Create(settings, &error), nullptr);
    EXPECT_NE(error.find("window size"), std::string::npos) << error;
}

TEST(PixelBuffer, RowsComeBottomUpAndFlipForImageFiles) {
    PixelBuffer pixels;
    pixels.width = 2;
    pixels.height = 2;
    // Bottom row red, red; top row blue, white.
    pixels.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    EXPECT_EQ(pixels.At(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pixels.At(1, 1), glm::u8vec4(255, 255, 255, 255));
    const std::vector<uint8_t> top = pixels.TopDownRows();
    EXPECT_EQ(std::vector<uint8_t>(top.begin(), top.begin() + 8),
              (std::vector<uint8_t>{0, 0, 255, 255, 255, 255, 255, 255}));
}

}  // namespace
