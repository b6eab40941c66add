#pragma once
// When a run ends by itself:
// - after --frames N frames, or after --seconds S of unscaled engine time (S x 60 frames
//   headless, S x N with --fps N; real seconds in a window, the recorded times in a replay);
//   when both are given, whichever comes first;
// - with --replay and neither: after the last recorded frame;
// - headless with none of the above: after kDefaultHeadlessFrames frames (10 s of play).
// A windowed run without a limit goes on until it is closed or asks to quit.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

struct AppOptions;

class StopRule {
public:
    static constexpr int kDefaultHeadlessFrames = 600;

    // `replayFrames`: the length of the --replay file, nullopt without one.
    StopRule(const AppOptions& options, bool headless, std::optional<size_t> replayFrames);

    // True once `frames` frames have run or `elapsedSeconds` of unscaled time have passed.
    bool Reached(int64_t frames, double elapsedSeconds) const;

private:
    std::optional<int64_t> frameLimit_;
    std::optional<double> secondsLimit_;
};

}  // namespace engine
