#pragma once
// The finish and fail panels' entrance, played once on the panel's first frame.
//
// set1: the picture pop on image1. set2: the fail opening (both pictures pop a quarter second
// apart, then the background rises). set3: nothing, the pictures keep their scales.
//
// Picture pop: the scale falls from firstImageScale at 40/s (slowing by 10/s each second) to
// lastImageScale, about a quarter second with the defaults, then dips by 0.3 and comes back
// over pi/10 s. Background rise: the height grows 0 -> 1 at 5/s, then wobbles about
// lastImageScale over pi/5 s and settles at 1. Every step follows the frame's scaled delta, so
// it all stands still while the time scale is 0.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine::ui {
class RectTransform;
}

enum class FinishImageType { set1 = 0, set2 = 1, set3 = 2 };

class FinishPanel : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> image1;
    engine::Ref<engine::ui::RectTransform> image2;
    engine::Ref<engine::ui::RectTransform> BGImage;
    float firstImageScale = 10.0f;
    float lastImageScale = 0.7f;
    FinishImageType fin = FinishImageType::set1;

    // First frame: plays the opening `fin` names. Throws std::logic_error naming the missing
    // picture when the opening needs one that is not set.
    void Start() override;

private:
    engine::Routine PicturePop(engine::Ref<engine::ui::RectTransform> picture);
    engine::Routine FailOpening();
    engine::Routine BackgroundRise(engine::Ref<engine::ui::RectTransform> background);
};
