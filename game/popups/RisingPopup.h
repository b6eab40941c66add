#pragma once
// What the two point popups share: a piece of 3D text that, from its first frame, rises with a
// decelerating speed while it fades, then destroys its own object.
//
// Each frame the phase p advances by SimulationSpeed x delta time; the popup moves up by
// UpwardSpeed x cos(p) x delta time (at most 1 unit per frame) and the label's alpha becomes
// |alpha - p / (pi/2)|. Once p has reached pi/2 the object is destroyed, so it lives about
// (pi/2) / SimulationSpeed seconds and rises about UpwardSpeed / SimulationSpeed units. With
// SimulationSpeed 0 it rises for ever and is never removed.
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/render/Text3D.h"

class RisingPopup : public engine::Component {
public:
    glm::vec4 _color{1.0f};      // label colour, applied on the first frame
    int alpha = 1;               // 1 fades out, 0 fades in; nothing else
    float UpwardSpeed = 4.0f;    // initial rising speed, units per second (editor range 0..20)
    float SimulationSpeed = 2.0f;  // phase speed, radians per second (editor range 0..4)

    // Finds the label in this object or its children when none was given.
    void Awake() override;
    // Applies the colour and starts the rise and the fade. A popup that cannot run (alpha not 0
    // or 1, a speed negative or not a number, no label) throws WiringError saying why.
    void Start() override;
    // A pooled popup keeps its label into its next loan.
    void OnDespawn(const engine::IdRemap& remap) override;

protected:
    RisingPopup() = default;
    explicit RisingPopup(engine::Ref<engine::Text3D> label) : PointText(label) {}

    // The label that shows the text (public on Point, private on Text3D).
    engine::Ref<engine::Text3D> PointText;

    // Sets the label's text now; throws std::logic_error when there is no label.
    void SetLabelText(std::string text);
    // Runs on the first frame after the colour is applied and the routines started.
    virtual void OnFirstFrame() {}

private:
    engine::Routine pointUp();
    engine::Routine colorSet(float _alpha);
    engine::Text3D& Label();
    // What keeps the popup from running, or empty.
    std::string Problem() const;
};
