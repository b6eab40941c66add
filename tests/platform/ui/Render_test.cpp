// Draws a canvas like the game's screens with GL (offscreen) and checks the pixels. The PNGs go
// to $SINKHOLE_TEST_OUTPUT (default: the system temp folder) for a look by eye.
#include <gtest/gtest.h>

#include "platform/gl/GlApi.h"

#include <cstdlib>
#include <filesystem>

#include "UiFixture.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/ui/ScreenCapture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRenderer.h"

using namespace engine::ui;

namespace {

// Pixels as read back: rows from the bottom, origin bottom left like the layout.
struct PixelShot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Drops fractions and does no bounds check, so the point must lie inside the shot. In a shot
    // 540 wide, (10, 480) starts at byte (480 * 540 + 10) * 4 = 1036840.
    glm::ivec4 At(glm::vec2 p) const {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        const uint8_t* px = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {px[0], px[1], px[2], px[3]};
    }
};

// A variable that is set but empty counts as unset. The folder is created on demand, and a failure
// to create it throws.
std::filesystem::path OutputFolder() {
    const char* dir = std::getenv("SINKHOLE_TEST_OUTPUT");
    std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir)
                                               : std::filesystem::temp_directory_path() / "sinkhole-ui-test";
    std::filesystem::create_directories(folder);
    return folder;
}

class UiRenderTest : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        engine::GraphicsSettings settings;
        settings.mode = engine::WindowMode::Headless;
        settings.width = 1080;
        settings.height = 1920;
        settings.highDpi = false;
        std::string error;
        device = engine::GraphicsDevice::Create(settings, &error);
        // Skipping in SetUp also keeps the test body from running, so the body can rely on a live
        // device.
        if (!device) GTEST_SKIP() << "no GL 3.3 context here: " << error;
    }

    engine::GameObject& Label(const std::string& text, glm::vec2 anchor, glm::vec2 size, glm::vec2 position,
                              float fontSize, glm::vec4 color, engine::GameObject* parent = nullptr) {
        auto& o = AddBox("Label " + text, anchor, size, position, parent);
        Text& t = o.AddComponent<Text>();
        t.SetText(text);
        t.fontSize = fontSize;
        t.color = color;
        return o;
    }
    Image& Box(const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec4 color,
               ImageShape shape = ImageShape::Rectangle, engine::GameObject* parent = nullptr) {
        Image& image = AddBox(name, anchor, size, position, parent).AddComponent<Image>();
        image.color = color;
        image.shape = shape;
        return image;
    }

    // The screens' kind of content: a money counter, a loading bar, a countdown, buttons.
    void BuildScreen() {
        // Anchored to the top centre, so in the 1080 x 1920 reference layout its centre is (540,
        // 1920 - 110 = 1810) and it spans x 330 to 750. The gold text check scans along that
        // height.
        Image& pill = Box("Money", {0.5f, 1}, {420, 120}, {0, -110}, {0.1f, 0.12f, 0.2f, 0.85f},
                          ImageShape::RoundedRectangle);
        pill.cornerRadius = 60;
        auto& money = Label("$12500", {0.5f, 0.5f}, {400, 110}, {0, 0}, 72, {1, 0.85f, 0.2f, 1}, &pill.gameObject());
        money.GetComponent<Text>()->weight = FontWeight::Bold;

        // Centred at (540, 960 + 500 = 1460), so it runs from x 140 to 940. The coloured bar has
        // the same rectangle and is created afterwards, which lets the back show only where the
        // fill stops.
        Image& barBack = Box("BarBack", {0.5f, 0.5f}, {800, 70}, {0, 500}, {0.2f, 0.2f, 0.25f, 1},
                             ImageShape::RoundedRectangle);
        // Half the height of 70, so the ends are semicircles. The test's corner point (142, 1493)
        // is about 47 from the left end's centre (175, 1460), outside the radius of 35.
        barBack.cornerRadius = 35;
        Image& bar = Box("Bar", {0.5f, 0.5f}, {800, 70}, {0, 500}, {0.2f, 0.8f, 0.3f, 1}, ImageShape::RoundedRectangle);
        bar.cornerRadius = 35;
        bar.fillMethod = FillMethod::Horizontal;
        // The fill ends at 140 + 0.6 * 800 = 620; the test samples either side of it, at 580 and
        // 660.
        bar.SetFillAmount(0.6f);
        auto& hint = Label("Swallow everything in your way!", {0.5f, 0.5f}, {900, 200}, {0, 380}, 48, {1, 1, 1, 1});
        hint.GetComponent<Text>()->outline = true;
        hint.GetComponent<Text>()->shadow = true;

        // Small print: 30 reference pixels, 15 on the small screen.
        Label("Magnet 1.5 -> 2   Speed 4 -> 4.5   Capacity 10s -> 12s", {0.5f, 0.5f}, {1000, 50}, {0, 290}, 30,
              {1, 1, 1, 1});

        Box("TimerBack", {0.5f, 0.5f}, {260, 260}, {-250, 120}, {0.15f, 0.15f, 0.2f, 1}, ImageShape::Circle);
        // 20 smaller than its back, which leaves a ring 10 wide. A fill of 0.7 covers 252 degrees
        // clockwise from the top: the test's point at (+80, -40) from the centre lies at about 117
        // degrees and is filled, the one at (-40, +80) at about 333 and is not.
        Image& timer = Box("Timer", {0.5f, 0.5f}, {240, 240}, {-250, 120}, {1, 0.35f, 0.2f, 1}, ImageShape::Circle);
        timer.fillMethod = FillMethod::Radial360;
        timer.SetFillAmount(0.7f);
        Label("7", {0.5f, 0.5f}, {240, 240}, {-250, 120}, 110, {1, 1, 1, 1});

        // Centred at x 540 + 250 = 790, so it spans 610 to 970. At value 0.25 the fill is 90 wide
        // and ends at 700, between the test's samples at 670 and 810.
        auto& slider = AddBox("Countdown", {0.5f, 0.5f}, {360, 40}, {250, 120});
        slider.AddComponent<Image>().color = {0.25f, 0.25f, 0.3f, 1};
        Image& fill = Box("Fill", {0, 0}, {0, 0}, {0, 0}, {0.3f, 0.6f, 1, 1}, ImageShape::Rectangle, &slider);
        fill.rectTransform()->SetStretch();
        Slider& s = slider.AddComponent<Slider>();
        s.fillRect = fill.rectTransform();
        s.SetValue(0.25f);

        struct ButtonDescription {
            const char* label;
            float y;
            bool pressed, disabled;
        };
        for (const ButtonDescription b : {ButtonDescription{"PLAY", -150, false, false}, ButtonDescription{"Lv. 3  $250", -330, true, false},
                                   ButtonDescription{"Max.", -510, false, true}}) {
            Button& button = AddButton(b.label, {0.5f, 0.5f}, {600, 150}, {0, b.y});
            Image& image = *button.gameObject().GetComponent<Image>();
            image.shape = ImageShape::RoundedRectangle;
            image.cornerRadius = 40;
            image.color = {0.15f, 0.55f, 1.0f, 1};
            Label(b.label, {0.5f, 0.5f}, {560, 140}, {0, 0}, 64, {1, 1, 1, 1}, &button.gameObject())
                .GetComponent<Text>()
                ->weight = FontWeight::Bold;
            button.interactable = !b.disabled;
            if (b.pressed) {
                // The centre of the second button, measured from the bottom left. Nothing here
                // releases the press, so the button is still held down when Draw renders it.
                input.Press({540, 960 - 330});
                Frame();
            }
        }
        // Alignment samples in a frame.
        Box("AlignFrame", {0, 0}, {400, 300}, {240, 170}, {1, 1, 1, 0.15f});
        const std::pair<TextAlignment, const char*> samples[] = {
            {{HorizontalAlign::Left, VerticalAlign::Top}, "Left top"},
            {{HorizontalAlign::Center, VerticalAlign::Middle}, "Centre"},
            {{HorizontalAlign::Right, VerticalAlign::Bottom}, "Right bottom"},
        };
        // All three labels share the frame's rectangle, so alignment alone separates them. No
        // pixel check covers them; they are there for the PNG.
        for (const auto& [alignment, text] : samples) {
            auto& l = Label(text, {0, 0}, {400, 300}, {240, 170}, 40, {1, 1, 1, 1});
            l.GetComponent<Text>()->alignment = alignment;
        }
    }

    // Renders the current scene at `size`, saves it as a PNG and returns the pixels. The screen
    // size has to be set before Render so that the canvas is laid out for this shot and not the
    // previous one.
    PixelShot Draw(glm::ivec2 size, const std::string& file) {
        Screen::SetSize(size.x, size.y);
        // A stand-in for the 3D frame below the UI.
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.45f, 0.7f, 0.85f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer.Render(scene(), size);
        // The whole canvas, with its shapes, fills and text, is expected to go out as one batch.
        // Content that splits the batch fails here even when the pixels are right.
        EXPECT_EQ(renderer.lastDrawCalls(), 1);
        PixelShot shot;
        shot.width = size.x;
        shot.height = size.y;
        shot.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, shot.rgba.data());
        // GL returns the bottom row first while a PNG starts at the top, so the rows are flipped
        // for the file: at height 960, row 0 becomes row 959. The returned shot stays bottom-up,
        // as At() expects.
        std::vector<uint8_t> topDown(shot.rgba.size());
        const size_t row = static_cast<size_t>(size.x) * 4;
        for (int y = 0; y < size.y; ++y)
            std::copy_n(shot.rgba.data() + y * row, row, topDown.data() + (size.y - 1 - y) * row);
        std::string error;
        EXPECT_TRUE(WritePngRgba((OutputFolder() / file).string(), size.x, size.y, topDown, &error)) << error;
        return shot;
    }

    // Declared before `renderer`, so it is destroyed after it and the GL context outlives the
    // renderer.
    std::unique_ptr<engine::GraphicsDevice> device;
    UiRenderer renderer;
};

}  // namespace

TEST_F(UiRenderTest, DrawsShapesFillsAndTextOverTheFrameAtTwoResolutions) {
    renderer.Load();
    BuildScreen();
    // Draw's clear colour in bytes: 0.45, 0.7 and 0.85 times 255, rounded. The two must be changed
    // together.
    const glm::ivec4 sky{115, 179, 217, 255};
    // Compares red, green and blue only; the tolerance absorbs rounding and slight blending
    // differences.
    auto near = [](glm::ivec4 a, glm::ivec4 b, int tolerance = 6) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    };
    // The scene is built once and drawn at both sizes, so the second pass also checks that the
    // layout follows a change of screen size.
    for (glm::ivec2 size : {glm::ivec2{540, 960}, glm::ivec2{1080, 1920}}) {
        SCOPED_TRACE(size.x);
        const PixelShot shot = Draw(size, "ui_canvas_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
        const float s = size.x / 1080.0f;
        // Lets one set of coordinates serve both sizes: at 540 wide s is 0.5, so (580, 1460) reads
        // pixel (290, 730). Both sizes have the reference aspect ratio, so a single factor is
        // enough.
        auto at = [&](float x, float y) { return shot.At(glm::vec2(x, y) * s); };  // reference pixels
        EXPECT_TRUE(near(at(20, 20), sky));  // nothing drawn in the corner
        // Loading bar: filled for 60 % of its 800 from x = 140, the rest shows the dark back.
        EXPECT_TRUE(near(at(140 + 0.55f * 800, 1460), {51, 204, 77, 255}));
        EXPECT_TRUE(near(at(140 + 0.65f * 800, 1460), {51, 51, 64, 255}));
        // The bar's rounded left end leaves its corner to the sky.
        EXPECT_TRUE(near(at(142, 1460 + 33), sky));
        // Radial timer (centre 290,1080, radius 120): 70 % clockwise from the top is filled; the
        // top-left eighth is not.
        EXPECT_TRUE(near(at(290 + 80, 1080 - 40), {255, 89, 51, 255}));
        EXPECT_TRUE(near(at(290 - 40, 1080 + 80), {38, 38, 51, 255}));
        // Countdown slider at 0.25 of 360 from x = 610.
        EXPECT_TRUE(near(at(610 + 60, 1080), {77, 153, 255, 255}));
        EXPECT_TRUE(near(at(610 + 200, 1080), {64, 64, 77, 255}));
        // Buttons: normal, pressed (darker), disabled (greyed, see-through): sampled at their left
        // ends, clear of the labels.
        const glm::ivec4 normal = at(260, 960 - 150), pressed = at(260, 960 - 330), disabled = at(260, 960 - 510);
        EXPECT_TRUE(near(normal, {38, 140, 255, 255}));
        EXPECT_LT(pressed.b, normal.b - 30);
        // Greying pulls red and blue together. The normal button's gap is about 255 - 38 = 217, so
        // the disabled one must stay below 108.
        EXPECT_LT(std::abs(disabled.r - disabled.b), std::abs(normal.r - normal.b) / 2);
        // Text: the money label's letters show gold somewhere in the middle of the pill.
        int gold = 0;
        // Takes 160 samples across the pill and asks for more than 10 hits, so the check does not
        // depend on exact glyph positions. The wider tolerance of 20 admits some of the softened
        // letter edges.
        for (int x = 380; x < 700; x += 2)
            if (near(at(x, 1920 - 110), {255, 217, 51, 255}, 20)) ++gold;
        EXPECT_GT(gold, 10);
    }
}
