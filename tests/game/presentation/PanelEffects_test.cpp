// The finish panel's openings and the hint animations, frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/presentation/FinishPanel.h"
#include "game/presentation/TapToPlay.h"
#include "game/presentation/UpDownAnimation.h"
#include "game/presentation/swipeHand.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using engine::ui::RectTransform;

namespace {

class PanelEffects : public testing_support::EngineFixture {
protected:
    PanelEffects() {
        canvas = &scene().CreateObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }
    engine::GameObject& UiObject(const std::string& name, engine::GameObject* parent = nullptr) {
        auto& o = scene().CreateObject(name, &(parent ? parent : canvas)->transform());
        o.AddComponent<RectTransform>();
        return o;
    }
    // A finish panel with its three pictures, not yet started.
    FinishPanel& MakePanel(FinishImageType type) {
        auto& panel = UiObject("FinishPanel");
        pic1 = &UiObject("Image1", &panel);
        pic2 = &UiObject("Image2", &panel);
        bg = &UiObject("Background", &panel);
        auto& fp = panel.AddComponent<FinishPanel>();
        fp.image1 = pic1->GetComponent<RectTransform>();
        fp.image2 = pic2->GetComponent<RectTransform>();
        fp.BGImage = bg->GetComponent<RectTransform>();
        fp.fin = type;
        return fp;
    }
    static glm::vec3 Scale(engine::GameObject* o) { return o->transform().localScale(); }

    engine::GameObject* canvas = nullptr;
    engine::GameObject *pic1 = nullptr, *pic2 = nullptr, *bg = nullptr;
};

}  // namespace

TEST_F(PanelEffects, PicturePopShrinksInAQuarterSecondThenDipsForPiTenthsOfASecond) {
    MakePanel(FinishImageType::set1);
    pic2->transform().SetLocalScale(glm::vec3(2.0f));
    std::vector<float> s;  // the scale after each frame, from frame 1
    for (int i = 0; i < 60; ++i) {
        Frame();
        s.push_back(Scale(pic1).x);
    }
    // Frame 1 (index 0): the first step already ran in Start.
    EXPECT_NEAR(s[0], 10.0f - 40.0f / 60.0f, 1e-4f);
    size_t shrinkEnd = 0;  // first frame at or below 0.7
    while (shrinkEnd < s.size() && s[shrinkEnd] > 0.7f) ++shrinkEnd;
    for (size_t i = 1; i < shrinkEnd; ++i) EXPECT_LT(s[i], s[i - 1]);
    EXPECT_NEAR((shrinkEnd + 1) / 60.0, 0.25, 1.5 / 60.0);  // about a quarter of a second
    // The last shrink step may land below 0.7 for that frame; from the next one the scale is
    // set to 0.7 and dips to 0.7 - 0.3 and back, over pi/10 s (19 frames of 1/60 s).
    const float lowest = *std::min_element(s.begin() + shrinkEnd + 1, s.end());
    EXPECT_NEAR(lowest, 0.4f, 0.01f);
    const size_t settled = shrinkEnd + 1 + 19;
    EXPECT_NE(s[settled - 1], 0.7f);
    for (size_t i = settled; i < s.size(); ++i) EXPECT_FLOAT_EQ(s[i], 0.7f) << i;
    EXPECT_EQ(Scale(pic2), glm::vec3(2.0f));  // set1 leaves the second picture alone
}

TEST_F(PanelEffects, FailOpeningPopsBothPicturesAQuarterSecondApartThenRaisesTheBackground) {
    MakePanel(FinishImageType::set2);
    Frame();  // frame 1: Start
    EXPECT_GT(Scale(pic1).x, 9.0f);
    EXPECT_EQ(Scale(pic2), glm::vec3(0.0f));
    EXPECT_EQ(Scale(bg), glm::vec3(1.0f, 0.0f, 1.0f));
    Frames(14);  // frame 15: 0.25 s
    EXPECT_EQ(Scale(pic2), glm::vec3(0.0f));
    Frame();  // frame 16: the 0.25 s wait begun at 1/60 s is over
    EXPECT_GT(Scale(pic2).x, 9.0f);
    Frames(29);  // frame 45
    EXPECT_EQ(Scale(bg), glm::vec3(1.0f, 0.0f, 1.0f));
    Frame();  // frame 46: 0.5 s later the background starts rising
    EXPECT_NEAR(Scale(bg).y, 5.0f / 60.0f, 1e-5f);
    EXPECT_EQ(Scale(bg).x, 1.0f);
    std::vector<float> heights;
    for (int i = 0; i < 60; ++i) {
        Frame();
        heights.push_back(Scale(bg).y);
    }
    // Rising at 5/s to 1 (12 frames), then a wobble about 0.7 over pi/5 s, then 1.
    EXPECT_NEAR(*std::max_element(heights.begin(), heights.begin() + 11), 1.0f, 0.09f);
    const float low = *std::min_element(heights.begin() + 11, heights.end());
    EXPECT_NEAR(low, 0.7f, 0.03f);
    EXPECT_EQ(heights.back(), 1.0f);
    EXPECT_FLOAT_EQ(Scale(pic1).x, 0.7f);
    EXPECT_FLOAT_EQ(Scale(pic2).x, 0.7f);
}

TEST_F(PanelEffects, Set3LeavesThePicturesAtTheirEditorScales) {
    MakePanel(FinishImageType::set3);
    pic1->transform().SetLocalScale(glm::vec3(1.5f));
    pic2->transform().SetLocalScale(glm::vec3(0.5f));
    Frames(120);
    EXPECT_EQ(Scale(pic1), glm::vec3(1.5f));
    EXPECT_EQ(Scale(pic2), glm::vec3(0.5f));
    EXPECT_EQ(Scale(bg), glm::vec3(1.0f));
}

TEST_F(PanelEffects, AnOpeningWithAMissingPictureFailsNamingIt) {
    FinishPanel& fp = MakePanel(FinishImageType::set2);
    fp.BGImage.reset();
    try {
        Frame();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("BGImage"), std::string::npos) << e.what();
    }
}

TEST_F(PanelEffects, UpDownOnlyRisesAboveItsStartAfterARandomHalfToOneSecondWait) {
    auto& hint = scene().CreateObject("Arrow");
    hint.transform().SetPosition({1, 2, 3});
    auto& bob = hint.AddComponent<UpDownAnimation>();
    bob.positionFactor = 4.0f;
    bob.positionSpeed = 6.0f;
    int firstMove = -1;
    float highest = 2.0f;
    for (int frame = 1; frame <= 240; ++frame) {
        Frame();
        const glm::vec3 p = hint.transform().position();
        EXPECT_FLOAT_EQ(p.x, 1.0f);
        EXPECT_FLOAT_EQ(p.z, 3.0f);
        EXPECT_GE(p.y, 2.0f - 1e-5f) << frame;
        EXPECT_LE(p.y, 2.0f + 4.0f * 0.05f + 1e-5f) << frame;
        if (firstMove < 0 && p.y != 2.0f) firstMove = frame;
        highest = std::max(highest, p.y);
    }
    EXPECT_EQ(bob.firstPos, glm::vec3(1, 2, 3));
    EXPECT_GE(firstMove, 30);  // not before 0.5 s
    EXPECT_LE(firstMove, 61);  // nor after 1 s (and the first step of bobbing)
    EXPECT_NEAR(highest, 2.2f, 0.005f);
}

TEST_F(PanelEffects, ValuesOutsideTheirDesignedRangesFailNamingTheField) {
    auto& o = scene().CreateObject("Hint");
    o.AddComponent<UpDownAnimation>().positionSpeed = 11.0f;
    try {
        Frame();
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("positionSpeed"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Hint"), std::string::npos) << e.what();
    }
}

TEST_F(PanelEffects, SwipeHandSlidesAndSwingsItsParentTwentyTimesRotateSpeedEachWay) {
    auto& holder = UiObject("HandHolder");
    auto& hand = UiObject("Hand", &holder);
    hand.transform().SetLocalPosition({0, 30, 0});
    auto& swipe = hand.AddComponent<swipeHand>();
    swipe.moveFactors = 2.0f;
    swipe.moveSpeed = 3.0f;
    swipe.rotateSpeed = 1.5f;
    float minAngle = 0, maxAngle = 0;
    for (int frame = 1; frame <= 60 * 8; ++frame) {
        Frame();
        const glm::vec3 p = hand.transform().localPosition();
        ASSERT_NEAR(p.x, std::cos(3.0f * frame / 60.0f) * 2.0f * 120.0f, 0.05f) << frame;
        ASSERT_FLOAT_EQ(p.y, 30.0f);
        float z = holder.transform().localEulerAngles().z;
        if (z > 180.0f) z -= 360.0f;
        minAngle = std::min(minAngle, z);
        maxAngle = std::max(maxAngle, z);
    }
    EXPECT_EQ(swipe.rect.get(), hand.GetComponent<RectTransform>());
    EXPECT_NEAR(maxAngle, 30.0f, 0.5f);
    EXPECT_NEAR(minAngle, -30.0f, 0.5f);
}

TEST_F(PanelEffects, TapToPlayPulsesFromPhaseZeroEachTimeItIsShown) {
    auto& hint = UiObject("TapToPlay");
    hint.transform().SetLocalScale({2, 2, 2});
    auto& tap = hint.AddComponent<TapToPlay>();  // enabled: the pulse starts with this frame's delta
    tap.scaleFactor = 3.0f;
    tap.scaleSpeed = 4.0f;
    EXPECT_EQ(tap.firstSize, glm::vec3(2.0f));
    Frames(50);
    // Hidden and shown again: the next step is the first of a new pulse.
    hint.SetActive(false);
    const glm::vec3 hiddenAt = hint.transform().localScale();
    Frames(10);
    EXPECT_EQ(hint.transform().localScale(), hiddenAt);
    hint.SetActive(true);
    const float expected = 2.0f + 3.0f * 0.05f * std::abs(std::sin(4.0f / 60.0f));
    EXPECT_NEAR(hint.transform().localScale().x, expected, 1e-5f);
    // Enabling the component twice in a row does not stack two pulses.
    tap.SetEnabled(false);
    tap.SetEnabled(true);
    Frame();
    EXPECT_NEAR(hint.transform().localScale().x, 2.0f + 3.0f * 0.05f * std::abs(std::sin(8.0f / 60.0f)), 1e-5f);
}

TEST_F(PanelEffects, TapToPlayWithScaleFactorZeroKeepsItsSize) {
    auto& hint = UiObject("TapToPlay");
    hint.transform().SetLocalScale({1.2f, 1.2f, 1});
    auto& tap = hint.AddComponent<TapToPlay>();
    tap.scaleFactor = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        Frame();
        ASSERT_EQ(hint.transform().localScale(), glm::vec3(1.2f, 1.2f, 1));
    }
}

TEST_F(PanelEffects, EveryAnimationStandsStillWhileTheTimeScaleIsZero) {
    MakePanel(FinishImageType::set2);
    auto& tap = UiObject("Tap").AddComponent<TapToPlay>();
    auto& arrow = scene().CreateObject("Arrow");
    arrow.AddComponent<UpDownAnimation>().positionSpeed = 5.0f;
    auto& holder = UiObject("HandHolder");
    auto& hand = UiObject("Hand", &holder);
    hand.AddComponent<swipeHand>();
    Frames(80);  // everything is moving: bobbing began, the background is rising
    auto snapshot = [&] {
        return std::vector<glm::vec3>{Scale(pic1), Scale(pic2), Scale(bg), tap.transform().localScale(),
                                      arrow.transform().position(), hand.transform().localPosition(),
                                      holder.transform().localEulerAngles()};
    };
    const auto before = snapshot();
    engine::Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_EQ(snapshot(), before);
    engine::Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_NE(snapshot(), before);
}
