/*
 * Rewrites a desktop shader's version line for the browser dialect and copies the body untouched.
 */
#include "platform/gl/GlslSource.h"

namespace engine::gl {

std::string GlslFor(std::string_view source, GlslDialect dialect) {
    constexpr std::string_view kCoreLine = "#version 330 core\n";
    // The match includes the newline, so a first line ending in "\r\n" does not count and the
    // source comes back unchanged.
    if (dialect == GlslDialect::Core330 || !source.starts_with(kCoreLine)) return std::string(source);
    std::string out =
        "#version 300 es\n"
        "precision highp float;\n"
        "precision highp int;\n"
        "precision highp sampler2D;\n";
    out.append(source.substr(kCoreLine.size()));
    return out;
}

}  // namespace engine::gl
