#include "game/autoplay/AutoPlayer.h"

#include "game/autoplay/ButtonChoice.h"
#include "game/hole/HoleController.h"
#include "game/player/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace autoplay {

AutoPlayer::AutoPlayer(unsigned seed) : random_(seed) {}

engine::InputFrame AutoPlayer::Poll() {
    if (finger_.ready()) Decide(engine::Engine::Current().time().unscaledTime);
    return finger_.Poll();
}

double AutoPlayer::Hesitation() { return std::uniform_real_distribution<double>(0.25, 0.6)(random_); }

// A spot in the lower part of the screen, where a thumb rests, that no button or panel covers, a
// little different for each press (the middle of the screen when all of them are covered).
glm::vec2 AutoPlayer::PickAnchor() {
    const glm::vec2 screen(engine::ui::Screen::size());
    std::uniform_real_distribution<float> wobble(-0.04f, 0.04f);
    const engine::ui::UiSystem* ui = engine::ui::UiSystem::Active();
    for (const glm::vec2 fraction : {glm::vec2(0.5f, 0.24f), glm::vec2(0.5f, 0.32f), glm::vec2(0.3f, 0.27f),
                                     glm::vec2(0.7f, 0.27f), glm::vec2(0.5f, 0.16f)}) {
        const glm::vec2 at = screen * (fraction + glm::vec2(wobble(random_), wobble(random_)));
        if (!ui || !ui->IsOverUi(at)) return at;
    }
    return screen * 0.5f;
}

void AutoPlayer::DragToward(glm::vec2 screenDirection) {
    const float length = glm::length(screenDirection);
    if (length < 1e-5f) {
        finger_.Lift();
        return;
    }
    if (!finger_.down()) anchor_ = PickAnchor();
    const float reach = kDragReach * static_cast<float>(engine::ui::Screen::height());
    finger_.Drag(anchor_, screenDirection / length * reach);
}

void AutoPlayer::Decide(double now) {
    // A button to press comes first: the start screen, a tutorial's OK, an upgrade panel.
    if (std::optional<ButtonPress> press = NextButtonPress()) {
        if (mode_ != Mode::Screens || tapAt_ < 0.0) tapAt_ = now + Hesitation();
        mode_ = Mode::Screens;
        if (now < tapAt_) {
            finger_.Lift();
            return;
        }
        std::uniform_real_distribution<float> wobble(-6.0f, 6.0f);
        finger_.Tap(press->at + glm::vec2(wobble(random_), wobble(random_)));
        tapAt_ = now + Hesitation();
        return;
    }
    tapAt_ = -1.0;

    Mode mode = Mode::Waiting;
    if (const HoleController* hole = HoleController::Instance; hole && hole->steering()) mode = Mode::Hole;
    else if (PlayerController::Instance && PlayerController::hasControl()) mode = Mode::Character;
    // A press held over from the other platform steers nothing here: lift and press anew.
    if (mode != mode_) {
        mode_ = mode;
        if (mode == Mode::Hole) {
            hole_.Reset();
            character_.NewCycle();
        }
        if (mode == Mode::Character) character_.Reset();
        finger_.Lift();
        return;
    }

    if (mode == Mode::Hole) {
        const std::optional<glm::vec2> way = hole_.Steer(now);
        // Screen right is world +x, screen up is world -z.
        if (way) DragToward({way->x, -way->y});
        else finger_.Lift();
        return;
    }
    if (mode == Mode::Character) {
        const CharacterMove move = character_.Next(now);
        if (move.kind != CharacterMove::Kind::Walk) {
            finger_.Lift();
            return;
        }
        // The character walks along (drag.x, -drag.y) in its root's own axes.
        const engine::Transform& root = PlayerController::Instance->root();
        const glm::vec3 local = glm::inverse(root.rotation()) * move.direction;
        DragToward({local.x, -local.z});
        return;
    }
    finger_.Lift();
}

}  // namespace autoplay
