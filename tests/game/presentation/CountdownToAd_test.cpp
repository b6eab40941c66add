/*
 * Steps a countdown overlay frame by frame and checks its label, its slider and the moment it
 * hides. MakeOverlay builds the overlay and keeps pointers to its parts, which the tests then read
 * between frames. The expected numbers rest on a step of 1/60 second, so 60 frames take one second
 * off the count.
 */
#include <gtest/gtest.h>

#include "game/presentation/CountdownToAd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

using engine::ui::Slider;
using engine::ui::Text;

namespace {

class Countdown : public testing_support::EngineFixture {
protected:
    // An overlay with a slider and a label below it, built the way the scene builder does: in a
    // build scope, so `time` is set before Awake starts the count.
    CountdownToAd& MakeOverlay(int seconds, float sliderStart = 1.0f) {
        auto& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        // Lives until MakeOverlay returns, so the child objects and `time` are all in place when
        // Awake looks for them.
        engine::Scene::BuildScope build(scene());
        overlay = &scene().CreateObject("AdOverlay", &canvas.transform());
        auto& bar = scene().CreateObject("Bar", &overlay->transform());
        slider = &bar.AddComponent<Slider>();
        slider->SetValue(sliderStart);
        auto& label = scene().CreateObject("Counter", &overlay->transform());
        text = &label.AddComponent<Text>();
        // A decoy it must not take: an inactive slider after the real one.
        auto& hidden = scene().CreateObject("HiddenBar", &overlay->transform());
        hidden.AddComponent<Slider>();
        hidden.SetActive(false);
        auto& countdown = overlay->AddComponent<CountdownToAd>();
        countdown.time = seconds;
        return countdown;
    }

    // Plain pointers to objects created in the scene, null until MakeOverlay has run.
    engine::GameObject* overlay = nullptr;
    Slider* slider = nullptr;
    Text* text = nullptr;
};

}  // namespace

TEST_F(Countdown, ThreeSecondsShowThreeTwoOneZeroThenHideAtThreePointOne) {
    CountdownToAd& countdown = MakeOverlay(3);  // Awake at the end of the build: counting

    EXPECT_EQ(countdown.slider.get(), slider);
    EXPECT_EQ(countdown.counterText.get(), text);
    EXPECT_EQ(text->text(), "3");
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    struct Expect {
        int frame;
        const char* label;
        float slider;
    };
    // The label is the seconds left, rounded up, and the slider is the fraction left. At frame 90
    // of 180, 1.5 seconds remain, giving "2" and 0.5. Frame 185 shows that the overlay stays up
    // for a moment after reaching zero.
    const Expect timeline[] = {{59, "3", 1 - 59 / 180.0f}, {60, "2", 2 / 3.0f}, {90, "2", 0.5f},
                               {119, "2", 1 - 119 / 180.0f}, {120, "1", 1 / 3.0f}, {179, "1", 1 / 180.0f},
                               {180, "0", 0.0f}, {185, "0", 0.0f}};
    int frame = 0;
    for (const Expect& e : timeline) {
        // Table frames are absolute, so only the difference is stepped: 59, then 1, then 30. Rows
        // must stay in ascending order.
        Frames(e.frame - frame);
        frame = e.frame;
        EXPECT_EQ(text->text(), e.label) << "frame " << frame;
        // One frame moves the slider by 1/180, about 0.0056, so this tolerance still catches an
        // error of a single frame.
        EXPECT_NEAR(slider->value(), e.slider, 1e-4f) << "frame " << frame;
        EXPECT_TRUE(overlay->activeSelf()) << "frame " << frame;
    }
    Frame();  // 3.1 s
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(Countdown, ZeroSecondsShowsZeroAtOnceAndHidesAfterATenth) {
    // A start of 0.6 is neither full nor empty, so the last check would notice any write to the
    // slider during a zero-length count.
    MakeOverlay(0, 0.6f);

    EXPECT_EQ(text->text(), "0");
    Frames(5);
    EXPECT_TRUE(overlay->activeSelf());
    Frame();  // 0.1 s
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
}

TEST_F(Countdown, TakesTheLastActiveSliderAndLabelAndStopsForGoodWhenDisabled) {
    CountdownToAd& countdown = MakeOverlay(5);
    EXPECT_EQ(countdown.slider.get(), slider);
    EXPECT_EQ(countdown.counterText.get(), text);
    // 1.5 of 5 seconds have gone, and the 3.5 left round up to "4".
    Frames(90);
    EXPECT_EQ(text->text(), "4");
    countdown.SetEnabled(false);
    const float frozen = slider->value();
    // Ten seconds is well past the end of the count, so a countdown still running would have
    // changed the label and hidden the overlay.
    Frames(600);
    EXPECT_EQ(text->text(), "4");
    EXPECT_FLOAT_EQ(slider->value(), frozen);
    countdown.SetEnabled(true);  // does not restart
    Frames(600);
    EXPECT_EQ(text->text(), "4");
    EXPECT_TRUE(overlay->activeSelf());
    // Hiding by a direct call still works after the count has been stopped.
    countdown.SelfActive(false);
    EXPECT_FALSE(overlay->activeSelf());
}
