// The floating joystick: it appears where the finger goes down, the knob follows within its
// reach, a small drag reads as nothing, a press on a button leaves it hidden, and disabling it
// mid-press hides it.
#include <gtest/gtest.h>

#include "../../platform/ui/UiFixture.h"
#include "game/presentation/FloatingJoystick.h"

namespace {

class FloatingJoystickTest : public ui_testing::UiFixture {
protected:
    FloatingJoystickTest() {
        engine::ui::Screen::SetSize(1080, 1920);  // canvas units are pixels
        engine::GameObject& root = scene().CreateObject("Joystick", &canvasObject->transform());
        root.AddComponent<engine::ui::RectTransform>().SetStretch();
        joystick = &root.AddComponent<FloatingJoystick>();
        joystick->ring = AddBox("Ring", {0, 0}, {300, 300}, {}, &root).GetComponent<engine::ui::RectTransform>();
        joystick->knob = AddBox("Knob", {0, 0}, {120, 120}, {}, &root).GetComponent<engine::ui::RectTransform>();
        button = &AddButton("Pause", {1, 1}, {200, 200}, {-100, -100});
        Frame();
    }
    bool Shown() { return joystick->ring->gameObject().activeSelf(); }

    FloatingJoystick* joystick = nullptr;
    engine::ui::Button* button = nullptr;
};

TEST_F(FloatingJoystickTest, RingAtTheTouchKnobWithinReachAndADeadZone) {
    EXPECT_FALSE(Shown());
    input.Press({400, 600});
    Frame();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(joystick->ring->anchoredPosition, glm::vec2(400, 600));
    input.Hold({410, 600});  // 10 units: inside the 18-unit dead zone
    Frame();
    EXPECT_EQ(joystick->Horizontal(), 0.0f);
    input.Hold({475, 600});
    Frame();
    EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-4f);
    input.Hold({400, 1000});  // beyond the reach: the knob stops at the ring's edge
    Frame();
    EXPECT_NEAR(joystick->Vertical(), 1.0f, 1e-4f);
    EXPECT_EQ(joystick->knob->anchoredPosition, glm::vec2(400, 750));
    input.Release();
    Frame();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(joystick->Vertical(), 0.0f);
}

TEST_F(FloatingJoystickTest, APressOnAButtonLeavesItHidden) {
    input.Press({980, 1820});
    Frame();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(joystick->held());
}

TEST_F(FloatingJoystickTest, DisabledMidPressItHidesAndLetsGo) {
    input.Press({400, 600});
    input.Hold({500, 600});
    Frames(2);
    ASSERT_TRUE(Shown());
    joystick->SetEnabled(false);
    Frame();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(joystick->held());
    EXPECT_EQ(joystick->Horizontal(), 0.0f);
    joystick->SetEnabled(true);
    input.Hold({520, 600});  // the old press is not picked up again
    Frame();
    EXPECT_FALSE(Shown());
}

}  // namespace
