// feel_bench: how the game looks to its player while the autoplay bot plays it headless, at
// fixed 1/60 s frames on a 540x960 screen, from a returning player's save with the character at
// its top speed level (everything else from the start), for whole hole runs and the character
// play between them.
//
// Hole run frames (steering on, every frame until the run ends):
//   hole_in_view_pct   the share in which the hole's centre is on the screen, outside the
//                      joystick's ring while the ring shows, and not behind something standing
//                      on the platform (the line from the camera to the centre meets no
//                      collider box of a standing object that is still more than half solid)
//   hole_y_min/max     where the hole's centre showed, as a share of the screen from its top
// Character frames, while it runs at full speed carrying a column whose lowest item has been
// the lowest for at least a second (its hop into the column is over):
//   stack_gap_max      the largest horizontal distance between the carry point (the stack's
//                      root) and the column's lowest item, in metres; stack_gap_mean beside it
//   stack_top_lag_max  the same for the highest item done with its hop: how far the sway takes
//                      the column's top
// Frames in which the character runs faster than its speed (control given twice runs its move
// step twice a frame) are counted apart, as stack_doubled_frames.
//
// Usage: feel_bench [--seconds S] [--seed N]    (defaults: 480 s of game time, seed 1)
// Last line: RESULT feel hole_in_view_pct=.. stack_gap_max=.. ... runs=.. ok=<1 when the hole was in
// view in at least 99 % of the run frames and the column's bottom kept within 0.3 m>
// It exits 1 when the run saw no hole run or no running with a column (nothing was measured).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

#include "game/autoplay/AutoPlayer.h"
#include "game/carrying/Collectable.h"
#include "game/carrying/StackCollect.h"
#include "game/hole/EnvironmentList.h"
#include "game/hole/Environments.h"
#include "game/hole/HoleController.h"
#include "game/hole/HoleManager.h"
#include "game/hole/HoleTimer.h"
#include "game/hole/SeeThroughBlocks.h"
#include "game/player/PlayerController.h"
#include "game/presentation/FloatingJoystick.h"
#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"
#include "game/state/Globals.h"
#include "game/state/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr double kFrame = 1.0 / 60.0;

struct HoleFigures {
    long frames = 0, inView = 0, offScreen = 0, inRing = 0, hidden = 0;
    float yMin = 1.0f, yMax = 0.0f;  // share of the screen from the top
};

struct StackFigures {
    long frames = 0, doubledFrames = 0;
    double gapSum = 0.0;
    float gapMax = 0.0f, topLagMax = 0.0f;
};

float Horizontal(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

bool BehindSomething(const glm::vec3& eye, const glm::vec3& centre) {
    const EnvironmentList* list = EnvironmentList::Instance;
    if (!list) return false;
    const SeeThroughBlocks* seeThrough = SeeThroughBlocks::Instance;
    for (const auto* tier : {&list->L1environments, &list->L2environments, &list->L3environments})
        for (const auto& ref : *tier) {
            const Environments* e = ref.get();
            if (!e || !StandsOnPlatform(*e) || !SightLineMeets(*e, eye, centre, 0.0f)) continue;
            if (!seeThrough || seeThrough->AlphaOf(*e) > 0.5f) return true;
        }
    return false;
}

void MeasureHole(engine::Scene& scene, const FloatingJoystick* joystick, HoleFigures& f) {
    const engine::Camera* camera = engine::Camera::MainOf(scene);
    if (!camera || !HoleManager::Instance) return;
    ++f.frames;
    const glm::vec3 centre = HoleManager::Instance->transform().position();
    const glm::vec3 at = camera->WorldToScreen(centre);
    const bool onScreen = at.z > 0.0f && at.x >= 0.0f && at.x <= kWidth && at.y >= 0.0f && at.y <= kHeight;
    if (!onScreen) {
        ++f.offScreen;
        return;
    }
    const float fromTop = 1.0f - at.y / kHeight;
    f.yMin = std::min(f.yMin, fromTop);
    f.yMax = std::max(f.yMax, fromTop);
    if (joystick && joystick->ring && joystick->ring->gameObject().activeInHierarchy()) {
        const auto bounds = joystick->ring->ScreenBounds();
        const glm::vec2 middle = 0.5f * (bounds.min + bounds.max);
        if (glm::distance(glm::vec2(at), middle) <= 0.5f * (bounds.max.x - bounds.min.x)) {
            ++f.inRing;
            return;
        }
    }
    if (BehindSomething(camera->transform().position(), centre)) {
        ++f.hidden;
        return;
    }
    ++f.inView;
}

// Follows the column between frames: which item is lowest and since when.
struct StackWatch {
    const Collectable* lowest = nullptr;
    double lowestSince = 0.0;
    std::unordered_map<const Collectable*, double> carriedSince;  // when each item joined
    glm::vec3 lastCharacter{0.0f};
    bool hasLast = false;
};

void MeasureStack(double now, int topLevel, StackWatch& w, StackFigures& f) {
    const PlayerController* player = PlayerController::Instance;
    const StackCollect* stack = player ? player->_stackCollect.get() : nullptr;
    if (!stack) return;
    const glm::vec3 character = player->transform().position();
    const float moved = w.hasLast ? Horizontal(character, w.lastCharacter) : 0.0f;
    w.lastCharacter = character;
    w.hasLast = true;
    const Collectable* lowest = stack->collectionTrs.empty() ? nullptr : stack->collectionTrs.front().get();
    if (lowest != w.lowest) {
        w.lowest = lowest;
        w.lowestSince = now;
    }
    std::erase_if(w.carriedSince, [&](const auto& entry) {
        return std::none_of(stack->collectionTrs.begin(), stack->collectionTrs.end(),
                            [&](const auto& ref) { return ref.get() == entry.first; });
    });
    for (const auto& ref : stack->collectionTrs)
        if (ref) w.carriedSince.emplace(ref.get(), now);
    if (!lowest || now - w.lowestSince < 1.0 || Globals::characterSpeedLevel != topLevel) return;
    // Running at full speed: this frame's step is the whole speed's. Faster than that (control
    // given twice, which runs the move step twice a frame) is counted apart.
    const float full = player->MoveSpeed() * static_cast<float>(kFrame);
    if (moved < 0.95f * full) return;
    if (moved > 1.05f * full) {
        ++f.doubledFrames;
        return;
    }
    const glm::vec3 root = stack->transform().position();
    const float gap = Horizontal(root, lowest->transform().position());
    // The sway: the highest item done with its hop.
    float topLag = 0.0f;
    for (auto it = stack->collectionTrs.rbegin(); it != stack->collectionTrs.rend(); ++it)
        if (const Collectable* item = it->get(); item && now - w.carriedSince[item] >= 1.0) {
            topLag = Horizontal(root, item->transform().position());
            break;
        }
    ++f.frames;
    f.gapSum += gap;
    f.gapMax = std::max(f.gapMax, gap);
    f.topLagMax = std::max(f.topLagMax, topLag);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 480.0;
    unsigned seed = 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = static_cast<unsigned>(std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--seconds S] [--seed N]\n", argv[0]);
            return 2;
        }
    }

    GameData data = LoadGameData(SINKHOLE_SOURCE_DATA);
    const int topLevel = data.characterPlatform.upgrades.character.characterSpeed.lastLevel();
    auto store = engine::KeyValueStore::InMemory();
    StoredSettings::Bind(store.get());
    StoredSettings::SetInt(StoredKeys::gameopened, 1);
    StoredSettings::SetInt(StoredKeys::characterSpeedLevel, topLevel);
    Globals::Reset();
    engine::Random::Seed(seed);
    engine::ui::Screen::SetSize(kWidth, kHeight);

    engine::Engine engine;
    autoplay::AutoPlayer bot(seed);
    engine.SetInputSource(&bot);
    RegisterGameScenes(engine, data);
    engine.scenes().LoadNow("Boot");

    HoleFigures hole;
    StackFigures stack;
    StackWatch watch;
    const FloatingJoystick* joystick = nullptr;
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int frame = 0; frame < frames; ++frame) {
        engine.Step(kFrame);
        engine::Scene* scene = engine.activeScene();
        if (!scene) continue;
        if (!joystick) {
            const auto found = scene->FindObjectsOfType<FloatingJoystick>(true);
            if (!found.empty()) joystick = found.front();
        }
        if (const HoleController* c = HoleController::Instance; c && c->steering()) MeasureHole(*scene, joystick, hole);
        else MeasureStack(engine.time().time, topLevel, watch, stack);
    }

    const double inViewPct = hole.frames ? 100.0 * static_cast<double>(hole.inView) / static_cast<double>(hole.frames) : 0.0;
    std::printf("hole runs: %d started, %ld frames: in view %ld, off the screen %ld, in the joystick's ring %ld, behind something %ld\n",
                HoleTimer::runsStarted, hole.frames, hole.inView, hole.offScreen, hole.inRing, hole.hidden);
    std::printf("the hole's centre showed from %.2f to %.2f of the screen's height from the top\n", hole.yMin, hole.yMax);
    std::printf("running at full speed with a column: %ld frames, lowest item %.3f m from the carry point at most "
                "(%.3f on average), top item %.3f m at most\n",
                stack.frames, stack.gapMax, stack.frames ? stack.gapSum / static_cast<double>(stack.frames) : 0.0,
                stack.topLagMax);
    std::printf("running faster than its speed (control given twice): %ld frames, not counted\n", stack.doubledFrames);
    std::printf("RESULT feel hole_in_view_pct=%.2f stack_gap_max=%.3f stack_gap_mean=%.3f stack_top_lag_max=%.3f "
                "hole_offscreen_frames=%ld hole_in_ring_frames=%ld hole_hidden_frames=%ld hole_y_min=%.3f hole_y_max=%.3f "
                "hole_frames=%ld stack_frames=%ld stack_doubled_frames=%ld runs=%d ok=%d\n",
                inViewPct, stack.gapMax, stack.frames ? stack.gapSum / static_cast<double>(stack.frames) : 0.0,
                stack.topLagMax, hole.offScreen, hole.inRing, hole.hidden, hole.yMin, hole.yMax, hole.frames,
                stack.frames, stack.doubledFrames, HoleTimer::runsStarted, inViewPct >= 99.0 && stack.gapMax <= 0.3f ? 1 : 0);
    engine.scenes().UnloadActive();
    StoredSettings::Bind(nullptr);
    return hole.frames > 0 && stack.frames > 0 ? 0 : 1;
}
