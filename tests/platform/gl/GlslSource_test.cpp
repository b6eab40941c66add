/*
 * Checks how a shader source is adapted to a dialect: the version line is swapped and precisions
 * are added for the browser, while a source that lacks the exact core line passes through
 * untouched.
 */
#include "platform/gl/GlslSource.h"

#include <gtest/gtest.h>

namespace engine::gl {
namespace {

constexpr const char* kShader = "#version 330 core\n#define ROUND_WINDOW\nin vec3 v;\nout vec4 c;\nvoid main() {}\n";

TEST(GlslSource, CoreSourcesStayAsWrittenOnTheDesktop) {
    EXPECT_EQ(GlslFor(kShader, GlslDialect::Core330), kShader);
}

TEST(GlslSource, TheBrowserGetsTheEsVersionLineWithDefaultPrecisionsBeforeTheBody) {
    const std::string es = GlslFor(kShader, GlslDialect::Es300);
    // Searching backwards from position 0 can only match at the very start, where GLSL requires
    // the version line.
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(es.find("precision highp float;\n"), std::string::npos);
    EXPECT_EQ(es.find("330"), std::string::npos);
    // The body, defines included, follows unchanged after the precisions.
    const std::string body = "#define ROUND_WINDOW\nin vec3 v;\nout vec4 c;\nvoid main() {}\n";
    EXPECT_EQ(es.substr(es.size() - body.size()), body);
    EXPECT_LT(es.find("precision"), es.find("#define"));
}

TEST(GlslSource, ASourceWithoutTheCoreLineIsLeftAlone) {
    EXPECT_EQ(GlslFor("void main() {}\n", GlslDialect::Es300), "void main() {}\n");
    // Without the word core the line does not match, so even the ES dialect keeps it.
    EXPECT_EQ(GlslFor("#version 330\nvoid main() {}\n", GlslDialect::Es300), "#version 330\nvoid main() {}\n");
}

}  // namespace
}  // namespace engine::gl
