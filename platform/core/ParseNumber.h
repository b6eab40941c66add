#pragma once
// Whole-text number parsing with std::from_chars rules (no leading spaces or '+', no hex, the
// whole text consumed, out of range refused). Floating-point std::from_chars is missing from some
// standard libraries (the browser build's libc++), so there a strtod-based fallback with the same
// rules does the work; both paths are tested on every build.
#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// The fallback for floating-point values, public so its tests run everywhere.
bool ParseFloatingWithStrtod(std::string_view text, double& out);

template <class T>
bool ParseWholeNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
#else
        double value = 0.0;
        if (!ParseFloatingWithStrtod(text, value)) return false;
        if constexpr (!std::is_same_v<T, double>) {
            if (value > static_cast<double>(std::numeric_limits<T>::max()) ||
                value < -static_cast<double>(std::numeric_limits<T>::max()))
                return false;
        }
        out = static_cast<T>(value);
        return true;
#endif
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}

}  // namespace engine
