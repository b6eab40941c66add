#pragma once
// A text popup: shows any text (the character's "+Speed" over its head after an upgrade) and
// rises, fades and removes itself (see RisingPopup).
//
// Not to be confused with engine::Text3D, the render component that draws the label.
#include <string>

#include "game/popups/RisingPopup.h"

class Text3D : public RisingPopup {
public:
    Text3D() = default;
    explicit Text3D(engine::Ref<engine::Text3D> label) : RisingPopup(label) {}

    // Shows `pointValue` at once. Throws std::logic_error when the popup has no label.
    void PointInit(const std::string& pointValue);

private:
    using RisingPopup::PointText;
};
