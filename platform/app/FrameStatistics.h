#pragma once
// Frame-time figures of a run: every frame's wall time in milliseconds, measured around
// Engine::Step, which includes drawing the frame. Writing screenshots, the buffer swap and
// the pacing sleep are not part of it.
// The first second (kWarmUpFrames frames) pays for loading and first uses; the worst frame after
// it is what a player feels once the game runs.
// Percentiles use the nearest rank: the p-th percentile of n sorted samples is the sample at
// rank ceil(p/100 x n), counted from 1.
// Memory stays bounded however long the run: up to kMaxSamples frames every frame is kept; past
// that the percentiles come from a uniform random sample of kMaxSamples of all the frames (a
// reservoir, from a generator of its own with a fixed seed, so the same frame times give the same
// figures). The frame count, the mean, the maximum and the worst frame after the first second
// always count every frame.
#include <cstdint>
#include <random>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct FrameStatsSummary {
    int64_t frames = 0;
    double meanMs = 0.0;
    double p50Ms = 0.0;
    double p99Ms = 0.0;
    double maxMs = 0.0;
    double worstAfterFirstSecondMs = 0.0;  // slowest frame after the first kWarmUpFrames; 0 if none
    int64_t fixedSteps = 0;  // fixed steps the engine ran during the measured frames
    int64_t framesDrawn = 0;  // frames that were drawn (a still paused screen is not redrawn)
    bool operator==(const FrameStatsSummary&) const = default;
};

// {"frames":..,"meanMs":..,"p50Ms":..,"p99Ms":..,"maxMs":..,"worstAfterFirstSecondMs":..,"fixedSteps":..,
//  "framesDrawn":..}
nlohmann::json ToJson(const FrameStatsSummary& summary);

// Nearest-rank percentile of `samples` (unsorted; any order). 0 for an empty list.
// `percent` is clamped to (0, 100].
double NearestRankPercentile(std::vector<double> samples, double percent);

class FrameStatistics {
public:
    static constexpr int64_t kWarmUpFrames = 60;  // one second at the game's 60 frames per second
    // About four and a half minutes at 60 frames a second (128 KiB): the samples stop growing
    // before the fifth minute, where a long run's memory is watched for growth.
    static constexpr size_t kMaxSamples = size_t{1} << 14;

    void AddFrame(double milliseconds, int fixedSteps, bool drawn = true);
    void Clear();

    int64_t frames() const { return frames_; }
    // The frames kept for the percentiles: every one up to kMaxSamples, then a uniform sample.
    const std::vector<double>& samples() const { return samples_; }
    // Computes the figures (sorts a copy; cheap enough to call at the end of a run).
    FrameStatsSummary Summary() const;

private:
    std::vector<double> samples_;
    int64_t frames_ = 0;
    std::minstd_rand reservoir_{20261223u};
    double worstAfterWarmUpMs_ = 0.0;
    double totalMs_ = 0.0;
    double maxMs_ = 0.0;
    int64_t fixedSteps_ = 0;
    int64_t framesDrawn_ = 0;
};

}  // namespace engine
