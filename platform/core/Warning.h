#pragma once
// The game's one way to report odd state it recovers from (a stored value out of range, a pool
// that ran dry): one line on stderr, "sinkhole: <text>", written at once. The once-only forms keep
// a line that a frame loop would repeat from flooding the log.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Writes "sinkhole: <text>" and a newline to stderr in one write.
void Warn(std::string_view text);

// A warning its holder says the first time only (one per component, pool or function).
class WarnOnce {
public:
    // Says the text when nothing was said yet; returns whether it was said now.
    bool operator()(std::string_view text);
    bool said() const { return said_; }

private:
    bool said_ = false;
};

// A warning said once per value: again only when the value differs from the one last reported.
class WarnOncePerValue {
public:
    bool operator()(int64_t value, std::string_view text);

private:
    std::optional<int64_t> said_;
};

}  // namespace engine
