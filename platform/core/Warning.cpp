/*
 * Formats warnings for stderr; the once-only forms record the report first, then call Warn.
 */
#include "platform/core/Warning.h"

#include <cstdio>
#include <string>

namespace engine {

void Warn(std::string_view text) {
    std::string line = "sinkhole: ";
    line.append(text);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

bool WarnOnce::operator()(std::string_view text) {
    if (said_) return false;
    said_ = true;
    Warn(text);
    return true;
}

bool WarnOncePerValue::operator()(int64_t value, std::string_view text) {
    // An empty said_ equals no number, so even 0 is reported; 5, 5, 7, 5 gives three lines.
    if (said_ == value) return false;
    said_ = value;
    Warn(text);
    return true;
}

}  // namespace engine
