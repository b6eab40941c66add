#pragma once
// Shader sources are written once, in GLSL 3.30 core ("#version 330 core" as their first line).
// The browser's WebGL 2 speaks GLSL ES 3.00, which differs for what the engine's shaders use only
// in that line and in needing default precisions, so the line is swapped when a shader is
// compiled there; the bodies stay the same.
#include <string>
#include <string_view>

namespace engine::gl {

enum class GlslDialect { Core330, Es300 };

// The dialect of this build's GL (GlApi.h).
constexpr GlslDialect kGlslDialect =
#ifdef __EMSCRIPTEN__
    GlslDialect::Es300;
#else
    GlslDialect::Core330;
#endif

// `source` for `dialect`: unchanged for Core330; for Es300 a leading "#version 330 core" line
// becomes "#version 300 es" followed by high default precisions. A source without that line is
// returned as it is (the compiler's log will say what it lacks).
std::string GlslFor(std::string_view source, GlslDialect dialect = kGlslDialect);

}  // namespace engine::gl
