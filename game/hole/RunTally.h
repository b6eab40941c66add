#pragma once
// The end of a hole run: "TIME'S UP" springs up in the frame the countdown shows "00:00", and
// `tallyDelay` seconds later, as the character platform comes into view, a card tells what the
// run did: the objects swallowed and the money earned since the countdown started, and the share
// of the city cleared so far (the objects of the three counted sets no longer on the platform).
// The card stays `tallySeconds`, then springs shut. It takes no input: the player walks on
// under it. Nothing here touches the switch down: it comes 0.1 s after "00:00", as always.
//
// Timings (scaled seconds from "00:00"): "TIME'S UP" 0 to tallyDelay, the card from tallyDelay
// to tallyDelay + tallySeconds (and 0.5 s to spring shut); a sound with each.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
class EnvironmentList;
class HoleTimer;

class RunTally : public engine::Component {
public:
    engine::Ref<HoleTimer> timer;                // required
    engine::Ref<EnvironmentList> environments;   // required
    engine::Ref<engine::GameObject> timeUpGO;    // required: "TIME'S UP"
    engine::Ref<engine::GameObject> tallyGO;     // required: the card
    engine::Ref<engine::ui::Text> swallowedText, earnedText, clearedText;  // required
    float tallyDelay = 0.6f;
    float tallySeconds = 2.6f;

    // The share of the city cleared, 0..100 (whole percent, rounded down).
    int ClearedPercent() const;

    void Awake() override;
    void Start() override;

private:
    void RunStarted();
    void TimeUp();
    engine::Routine ShowTally();
    int swallowedAtStart_ = 0;
    long long earnedAtStart_ = 0;
    engine::RoutineId showing_ = 0;  // the running ShowTally, 0 for none
};
