#pragma once
// A money popup: shows an amount followed by "$" ("25$") and rises, fades and removes itself
// (see RisingPopup). Swallowed objects create one when they land, buildings when they pay.
//
// Callers copy the template, then in the same frame set `pointValue` and call PointInit; the
// popup's first frame comes after that and shows `pointValue` again.
#include "game/popups/RisingPopup.h"

class Point : public RisingPopup {
public:
    Point() = default;
    explicit Point(engine::Ref<engine::Text3D> label) : RisingPopup(label) {}

    using RisingPopup::PointText;
    int pointValue = 0;  // the amount shown

    // Shows `value` followed by "$" at once, and keeps it as `pointValue` so that the first
    // frame shows the same amount. Throws std::logic_error when the popup has no label.
    void PointInit(int value);

protected:
    void OnFirstFrame() override;
};
