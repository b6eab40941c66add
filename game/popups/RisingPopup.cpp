/*
 * Runs a popup from its first frame to its removal. Start validates the settings, colours the
 * label and launches two routines, one moving the object and one fading the label. They count the
 * same phase range at the same pace, so movement and fade end together.
 */
#include "game/popups/RisingPopup.h"

#include "platform/core/Wiring.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "platform/core/Despawn.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TimedChange.h"
#include "platform/core/Transform.h"

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
// Limits the jump after a long frame: at speed 4, a first step of 0.5 s would be 2 units and
// becomes 1.
constexpr float kMaxRisePerFrame = 1.0f;
const std::string kNoLabel = "no label; give it an engine::Text3D on itself or a child";

// NaN fails the comparison and infinity fails isfinite; zero passes.
bool IsSpeed(float value) { return value >= 0.0f && std::isfinite(value); }

}  // namespace

void RisingPopup::Awake() {
    if (!PointText) PointText = gameObject().GetComponentInChildren<engine::Text3D>(true);
}

void RisingPopup::Start() {
    // Its style and label come from the code that built it: a wrong one is a wiring mistake.
    // Checked here, where they are first used, as Awake may run while a template is placed.
    if (const std::string problem = Problem(); !problem.empty()) engine::ReportWiring(*this, problem);
    // This also sets the label's opacity, so it comes before the fade starts changing it.
    Label().colour = _color;
    StartRoutine(pointUp());
    StartRoutine(colorSet(static_cast<float>(alpha)));
    OnFirstFrame();
}

void RisingPopup::OnDespawn(const engine::IdRemap& remap) { remap.Move(PointText); }

std::string RisingPopup::Problem() const {
    if (alpha != 0 && alpha != 1) return "alpha must be 0 or 1 (got " + std::to_string(alpha) + ")";
    if (!IsSpeed(UpwardSpeed)) return "UpwardSpeed must be a non-negative number (got " + std::to_string(UpwardSpeed) + ")";
    if (!IsSpeed(SimulationSpeed))
        return "SimulationSpeed must be a non-negative number (got " + std::to_string(SimulationSpeed) + ")";
    if (!PointText) return kNoLabel;
    return {};
}

void RisingPopup::SetLabelText(std::string text) { Label().text = std::move(text); }

engine::Text3D& RisingPopup::Label() {
    engine::Text3D* label = PointText.get();
    if (!label) engine::ReportWiring(*this, kNoLabel);
    return *label;
}

engine::Routine RisingPopup::pointUp() {
    co_await engine::TimedCount(engine::ChangePace::PerSecond(SimulationSpeed), 0.0f, kHalfPi, [this](float p) {
        // The cosine falls from 1 to 0 over the count, so the rise slows to a stop.
        const float step = UpwardSpeed * std::cos(p) * engine::Time::deltaTime();
        transform().Translate(glm::vec3(0.0f, std::min(step, kMaxRisePerFrame), 0.0f));
    });
    engine::Destroy(gameObject());
}

engine::Routine RisingPopup::colorSet(float _alpha) {
    // Halfway, p / kHalfPi is 0.5 and both modes give 0.5; at the end `_alpha` 1 gives 0 and
    // `_alpha` 0 gives 1.
    co_await engine::TimedCount(engine::ChangePace::PerSecond(SimulationSpeed), 0.0f, kHalfPi, [&](float p) {
        // A label that has gone is skipped here, whereas Label() would report it.
        if (engine::Text3D* label = PointText.get())
            label->colour.a = std::clamp(std::abs(_alpha - p / kHalfPi), 0.0f, 1.0f);
    });
    engine::Destroy(gameObject());
}
