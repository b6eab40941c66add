#pragma once
// The autoplay player: an input source that plays the whole game cycle through the pointer alone,
// as a person's finger would (press, drag, release; no keys, no calls into the game). It reads the
// game's state to decide: which screen, card or panel is showing and where its button is, where
// the hole and the objects it can take are, where the character, the items, the sites, the
// upgrade area and the transfer pad are, and the navigation mesh's path between them.
//
//   autoplay::AutoPlayer bot(seed);
//   engine.SetInputSource(&bot);   // before the application runs (a replay still wins)
//
// Its choices depend only on the game's state and its own random generator, seeded here (never
// engine::Random, whose sequence belongs to the game), so a headless run with the same seed,
// save and data plays the same game. Taps wait a short, random moment of hesitation; drags reach
// well beyond any dead zone (9 % of the screen's height).
#include <random>

#include <glm/glm.hpp>

#include "game/autoplay/CharacterPilot.h"
#include "game/autoplay/Finger.h"
#include "game/autoplay/HolePilot.h"
#include "platform/core/Input.h"

namespace autoplay {

class AutoPlayer : public engine::InputSource {
public:
    explicit AutoPlayer(unsigned seed);
    engine::InputFrame Poll() override;

private:
    enum class Mode { Screens, Hole, Character, Waiting };
    static constexpr float kDragReach = 0.09f;  // of the screen's height

    void Decide(double now);
    void DragToward(glm::vec2 screenDirection);
    glm::vec2 PickAnchor();
    double Hesitation();

    Finger finger_;
    HolePilot hole_;
    CharacterPilot character_;
    std::mt19937 random_;
    Mode mode_ = Mode::Waiting;
    glm::vec2 anchor_{0.0f};
    double tapAt_ = -1.0;  // when the button showing now gets pressed; < 0: none showing
};

}  // namespace autoplay
