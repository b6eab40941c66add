/*
 * Plays a panel's entrance by changing the local scales of its pictures over time in routines.
 * Start checks the references the chosen opening needs, then launches it. The fail opening sets
 * starting scales and timing, and hands each picture and the background to a routine of its own,
 * so one motion need not end before the next begins.
 */
#include "game/presentation/FinishPanel.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TimedChange.h"
#include "platform/core/Wiring.h"
#include "platform/ui/RectTransform.h"

namespace {

using engine::ui::RectTransform;

void SetUniformScale(const engine::Ref<RectTransform>& r, float s) {
    if (RectTransform* rt = r.get()) rt->transform().SetLocalScale(glm::vec3(s));
}
void SetScale(const engine::Ref<RectTransform>& r, glm::vec3 s) {
    if (RectTransform* rt = r.get()) rt->transform().SetLocalScale(s);
}

}  // namespace

void FinishPanel::Start() {
    // Runs before StartRoutine in both animated cases, so a missing reference stops the opening
    // before any scale has changed.
    auto require = [&](const engine::Ref<RectTransform>& r, const char* field) {
        engine::RequireSet(*this, r, field, "and its opening needs it");
    };
    switch (fin) {
        case FinishImageType::set1:
            require(image1, "image1");
            StartRoutine(PicturePop(image1));
            break;
        case FinishImageType::set2:
            require(image1, "image1");
            require(image2, "image2");
            require(BGImage, "BGImage");
            StartRoutine(FailOpening());
            break;
        case FinishImageType::set3: break;
    }
}

engine::Routine FinishPanel::PicturePop(engine::Ref<RectTransform> picture) {
    float scale = firstImageScale;
    float shrinkSpeed = 40.0f;
    while (scale > lastImageScale) {
        const float dt = engine::Time::deltaTime();
        scale -= shrinkSpeed * dt;
        shrinkSpeed -= 10.0f * dt;
        SetUniformScale(picture, scale);
        co_await engine::NextFrame();
    }
    // The loop's last step can land below the target (at 60 frames a second a step is about 0.67),
    // so the dip gets its exact base here.
    SetUniformScale(picture, lastImageScale);
    // Half a sine wave: with lastImageScale 0.7 the scale goes from 0.7 to 0.4 at pi/2 and back.
    co_await engine::TimedCount(engine::ChangePace::PerSecond(10.0f), 0.0f, std::numbers::pi_v<float>,
                                [&](float phase) { SetUniformScale(picture, lastImageScale - 0.3f * std::sin(phase)); });
    SetUniformScale(picture, lastImageScale);
}

engine::Routine FinishPanel::FailOpening() {
    SetUniformScale(image1, 0.0f);
    // Keeps image2 out of sight until its turn at 0.25 s; the background, flattened below, waits
    // until 0.75 s.
    SetUniformScale(image2, 0.0f);
    SetScale(BGImage, {1.0f, 0.0f, 1.0f});
    SetUniformScale(image1, firstImageScale);
    StartRoutine(PicturePop(image1));
    co_await engine::Seconds(0.25f);
    SetUniformScale(image2, firstImageScale);
    StartRoutine(PicturePop(image2));
    co_await engine::Seconds(0.5f);
    StartRoutine(BackgroundRise(BGImage));
}

engine::Routine FinishPanel::BackgroundRise(engine::Ref<RectTransform> background) {
    co_await engine::TimedCount(engine::ChangePace::PerSecond(5.0f), 0.0f, 1.0f,
                                [&](float height) { SetScale(background, {1.0f, height, 1.0f}); });
    SetScale(background, {1.0f, 1.0f, 1.0f});
    // With lastImageScale 0.7 the height goes 0.7, 1.0, 0.7, hence the final reset to 1.
    co_await engine::TimedCount(
        engine::ChangePace::PerSecond(5.0f), 0.0f, std::numbers::pi_v<float>,
        [&](float phase) { SetScale(background, {1.0f, lastImageScale + 0.3f * std::sin(phase), 1.0f}); });
    SetScale(background, {1.0f, 1.0f, 1.0f});
}
