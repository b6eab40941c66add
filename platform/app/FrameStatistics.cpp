#include "platform/app/FrameStatistics.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

nlohmann::json ToJson(const FrameStatsSummary& s) {
    return nlohmann::json{{"frames", s.frames}, {"meanMs", s.meanMs}, {"p50Ms", s.p50Ms},
                          {"p99Ms", s.p99Ms},   {"maxMs", s.maxMs},
                          {"worstAfterFirstSecondMs", s.worstAfterFirstSecondMs}, {"fixedSteps", s.fixedSteps},
                          {"framesDrawn", s.framesDrawn}};
}

double NearestRankPercentile(std::vector<double> samples, double percent) {
    if (samples.empty()) return 0.0;
    percent = std::clamp(percent, 0.0, 100.0);
    const size_t n = samples.size();
    // Rank ceil(p/100 * n), at least 1. The small epsilon keeps exact products (50% of 10 = 5)
    // from rounding up to the next rank through floating-point noise.
    double exact = percent / 100.0 * static_cast<double>(n);
    size_t rank = static_cast<size_t>(std::ceil(exact - 1e-9));
    rank = std::clamp<size_t>(rank, 1, n);
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank - 1), samples.end());
    return samples[rank - 1];
}

void FrameStatistics::AddFrame(double milliseconds, int fixedSteps, bool drawn) {
    ++frames_;
    if (samples_.size() < kMaxSamples) {
        samples_.push_back(milliseconds);
    } else {
        // Frame n replaces a kept one with chance kMaxSamples / n: every frame so far is equally
        // likely to be among those kept.
        const auto slot = std::uniform_int_distribution<int64_t>(0, frames_ - 1)(reservoir_);
        if (slot < static_cast<int64_t>(kMaxSamples)) samples_[static_cast<size_t>(slot)] = milliseconds;
    }
    if (frames_ > kWarmUpFrames) worstAfterWarmUpMs_ = std::max(worstAfterWarmUpMs_, milliseconds);
    totalMs_ += milliseconds;
    maxMs_ = std::max(maxMs_, milliseconds);
    fixedSteps_ += fixedSteps;
    framesDrawn_ += drawn ? 1 : 0;
}

void FrameStatistics::Clear() { *this = FrameStatistics{}; }

FrameStatsSummary FrameStatistics::Summary() const {
    FrameStatsSummary s;
    s.frames = frames();
    s.fixedSteps = fixedSteps_;
    s.framesDrawn = framesDrawn_;
    if (frames_ == 0) return s;
    s.meanMs = totalMs_ / static_cast<double>(frames_);
    s.p50Ms = NearestRankPercentile(samples_, 50.0);
    s.p99Ms = NearestRankPercentile(samples_, 99.0);
    s.maxMs = maxMs_;
    s.worstAfterFirstSecondMs = worstAfterWarmUpMs_;
    return s;
}

}  // namespace engine
