#include "platform/core/ParseNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

bool ParseFloatingWithStrtod(std::string_view text, double& out) {
    if (text.empty()) return false;
    // What from_chars refuses and strtod would take: leading space or '+', and hex ("0x1p3").
    const char first = text.front();
    if (first == '+' || first == ' ' || first == '\t' || first == '\n' || first == '\r' || first == '\f' ||
        first == '\v')
        return false;
    if (text.find_first_of("xX") != std::string_view::npos) return false;
    const std::string copy(text);  // strtod needs the terminating zero
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    if (errno == ERANGE && (std::isinf(value) || value == 0.0)) return false;
    out = value;
    return true;
}

}  // namespace engine
