/*
 * Drives popup labels frame by frame and checks what a player would see: text, rise, fade and
 * removal. A test instantiates a prefab built from a PopupStyle, sets its text through PointInit,
 * then steps the engine and reads the label and transform back. The two speeds in the style fix
 * the expected numbers: a phase grows by simulationSpeed times the frame time, and the popup goes
 * once it has passed pi/2. The last tests feed in settings or objects that cannot work and expect
 * a WiringError that names the fault.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "game/popups/Point.h"
#include "game/popups/PopupPrefabs.h"
#include "game/popups/Text3D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Wiring.h"
#include "platform/render/Text3D.h"
#include "support/EngineFixture.h"

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// The money style with only its motion and fade replaced, so expected values follow from the
// arguments. An alpha of 1 starts opaque and fades out, 0 starts clear and fades in.
PopupStyle Style(float upward, float simulation, int alpha = 1) {
    PopupStyle style = MoneyPopupStyle();
    style.upwardSpeed = upward;
    style.simulationSpeed = simulation;
    style.alpha = alpha;
    return style;
}

class PopupTest : public testing_support::EngineFixture {
protected:
    PopupTest() { Frame(); }

    // The reference is good only while the popup lives. Tests that step past its end hold an
    // engine::Ref, which turns false once the object is gone.
    Point& SpawnMoney(const PopupStyle& style, glm::vec3 at = {1.0f, 2.0f, 3.0f}) {
        return *scene().Instantiate(MoneyPopupPrefab(style), at, kIdentity).GetComponent<Point>();
    }
    // engine::Text3D is the drawn label. The unqualified Text3D used further down is the game's
    // own popup component.
    static const engine::Text3D& Label(const engine::GameObject& popup) {
        return *popup.GetComponentInChildren<engine::Text3D>(true);
    }
};

TEST_F(PopupTest, MoneyPopupShowsTheAmountWithADollarSignFromTheCallOn) {
    Point& point = SpawnMoney(MoneyPopupStyle());
    point.PointInit(25);
    EXPECT_EQ(Label(point.gameObject()).text, "25$");
    Frame();  // its first frame shows pointValue again
    EXPECT_EQ(point.PointText->text, "25$");
    EXPECT_EQ(point.pointValue, 25);
}

// SimulationSpeed 2 and UpwardSpeed 4: about pi/4 s of life and about 2 units of rise, fast first.
TEST_F(PopupTest, RisesWithDecelerationAndRemovesItselfWhenThePhaseEnds) {
    Point& point = SpawnMoney(Style(4.0f, 2.0f), {1.0f, 2.0f, 3.0f});
    point.PointInit(7);
    engine::Ref<engine::GameObject> popup(point.gameObject());
    const float dt = 1.0f / 60.0f;
    // The phase grows by 2/60 a frame, so pi/2 takes 47.1 steps, rounded up to 48.
    const int lifeFrames = static_cast<int>(std::ceil(kHalfPi / (2.0f * dt)));  // 48 phase steps

    std::vector<float> heights;
    for (int frame = 1; frame <= lifeFrames; ++frame) {
        Frame();
        // Must be an ASSERT, because the next line reads through the reference.
        ASSERT_TRUE(popup) << "gone early, in frame " << frame;
        heights.push_back(popup->transform().position().y);
        // After k steps the rise approaches (U / S) sin(S t).
        EXPECT_NEAR(heights.back() - 2.0f, 2.0f * std::sin(2.0f * dt * frame), 0.04f) << "frame " << frame;
    }
    Frame();  // the phase passed pi/2 in the last step: it goes at the end of this frame
    EXPECT_FALSE(popup);
    EXPECT_NEAR(lifeFrames * dt, std::numbers::pi / 4.0, dt);
    EXPECT_NEAR(heights.back() - 2.0f, 2.0f, 0.05f);
    // By the sine curve the rise is about 1.48 at index 24 and 2.0 at the end, so the halves are
    // about 1.41 and 0.52.
    const float firstHalf = heights[lifeFrames / 2] - heights[0];
    const float secondHalf = heights.back() - heights[lifeFrames / 2];
    EXPECT_GT(firstHalf, 2.0f * secondHalf);
}

TEST_F(PopupTest, FadesOutOrInFromTheStartingOpacity) {
    struct Case {
        int alpha;
        float afterFirstFrame, atHalfLife, atEnd;
    };
    for (const Case& c : {Case{1, 1.0f, 0.5f, 0.0f}, Case{0, 0.0f, 0.5f, 1.0f}}) {
        PopupStyle style = Style(4.0f, 2.0f, c.alpha);
        // The colour's own alpha is 1 in both cases, so the fade-in case also proves that
        // style.alpha decides the starting opacity.
        style.colour = {0.2f, 0.4f, 0.6f, 1.0f};
        Point& point = SpawnMoney(style);
        engine::Ref<engine::Text3D> label(point.PointText);
        Frame();
        EXPECT_NEAR(label->colour.a, c.afterFirstFrame, 0.03f) << "alpha " << c.alpha;
        EXPECT_FLOAT_EQ(label->colour.g, 0.4f);  // colour applied, only alpha animates
        // With the frame above this makes 24 of the 48 steps, half the life. The next 24 complete
        // it, and one more frame removes the popup.
        Frames(23);
        EXPECT_NEAR(label->colour.a, c.atHalfLife, 0.03f) << "alpha " << c.alpha;
        Frames(24);
        EXPECT_NEAR(label->colour.a, c.atEnd, 0.03f) << "alpha " << c.alpha;
        Frame();
        EXPECT_FALSE(label) << "alpha " << c.alpha << ": still there after the fade";
    }
}

TEST_F(PopupTest, UpgradeTextShowsItsTextAndLivesItsPhase) {
    engine::GameObject& object = scene().Instantiate(UpgradeTextPrefab(), {0.0f, 2.0f, 0.0f}, kIdentity);
    object.GetComponent<Text3D>()->PointInit("+Speed");
    engine::Ref<engine::GameObject> popup(object);
    Frame();
    EXPECT_EQ(Label(*popup).text, "+Speed");

    const PopupStyle style = UpgradeTextStyle();
    const double life = kHalfPi / style.simulationSpeed;
    Seconds(life - 0.05);
    EXPECT_TRUE(popup);
    // The curve is nearly flat this close to the end, so the height is already about the full
    // upwardSpeed / simulationSpeed.
    EXPECT_NEAR(popup->transform().position().y - 2.0f, style.upwardSpeed / style.simulationSpeed, 0.1f);
    Seconds(0.1);
    EXPECT_FALSE(popup);
}

// At speed 0 the phase stays at 0, so neither slowing, fading nor removal sets in: 300 frames at
// 1/60 s are 5 s at a steady 3 units/s.
TEST_F(PopupTest, WithoutPhaseSpeedItRisesForEverAndStays) {
    Point& point = SpawnMoney(Style(3.0f, 0.0f), {0.0f, 0.0f, 0.0f});
    engine::Ref<engine::GameObject> popup(point.gameObject());
    Frames(300);
    ASSERT_TRUE(popup);
    EXPECT_NEAR(popup->transform().position().y, 3.0f * 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(point.PointText->colour.a, 1.0f);
}

TEST_F(PopupTest, NeverRisesMoreThanOneUnitInAFrame) {
    Point& point = SpawnMoney(Style(20.0f, 0.0f), {0.0f, 0.0f, 0.0f});
    engine::Ref<engine::GameObject> popup(point.gameObject());
    // An ordinary frame rises 20/60, about 0.33 units, which is under the cap. Only the long step
    // below reaches it.
    Frame();
    const float before = popup->transform().position().y;
    engine.Step(0.3);  // 20 x 0.3 = 6 units uncapped
    EXPECT_NEAR(popup->transform().position().y - before, 1.0f, 1e-5f);
}

// The thrown report's text, or empty when nothing was thrown.
template <class Build>
std::string WiringReport(Build build) {
    // Only a WiringError is caught, so any other exception still fails the test. An empty result
    // fails the callers too, since the text they search for is not found.
    try {
        build();
    } catch (const engine::WiringError& error) {
        return error.what();
    }
    return {};
}

TEST_F(PopupTest, PopupThatCannotRunIsAWiringMistakeThatSaysWhy) {
    struct Case {
        PopupStyle style;
        const char* mentions;
    };
    // Each case spoils one setting and leaves the others valid. NaN compares false with every
    // number, so a plain "less than zero" test would let it through.
    for (const Case& c : {Case{Style(4.0f, 2.0f, 2), "alpha"}, Case{Style(-1.0f, 2.0f), "UpwardSpeed"},
                          Case{Style(4.0f, std::nanf("")), "SimulationSpeed"}}) {
        // Spawning stays outside WiringReport: the mistake has to surface in the popup's first
        // frame, not in Instantiate.
        SpawnMoney(c.style);
        const std::string report = WiringReport([&] { Frame(); });
        EXPECT_NE(report.find(c.mentions), std::string::npos) << c.mentions << ": " << report;
    }
}

TEST_F(PopupTest, PopupWithoutALabelIsRefused) {
    engine::GameObject& bare = scene().CreateObject("bare");
    Point& point = bare.AddComponent<Point>();
    EXPECT_THROW(point.PointInit(5), engine::WiringError);
    // The refused PointInit leaves the component in place, so the next frame reports the missing
    // label again, this time checked for the object's name.
    const std::string report = WiringReport([&] { Frame(); });
    EXPECT_NE(report.find("Point on 'bare': no label"), std::string::npos) << report;
}

}  // namespace
