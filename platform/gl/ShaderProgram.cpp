/*
 * Turns a vertex and a fragment source into one GL program and sets its uniforms by name. Load
 * compiles both stages, links them and stores the handle only on success. The Set overloads write
 * to whichever program is in use, so Use has to come before them.
 */
#include "platform/gl/ShaderProgram.h"

#include "platform/gl/GlApi.h"
#include "platform/gl/GlslSource.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace engine::gl {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so a log length of 0 still yields a valid empty string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return std::string(log.data());
}

GLuint Compile(const std::string& name, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    const std::string text = GlslFor(source);
    const char* textPointer = text.c_str();
    glShaderSource(shader, 1, &textPointer, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Read before the delete, because the log goes away with the shader.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + name + "' (" + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return shader;
}

}  // namespace

void ShaderProgram::Load(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    // The old program goes first, so a Load that throws leaves this object empty, not on its
    // previous program.
    Unload();
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // Nothing else holds the vertex shader yet, so it is freed here before the exception
        // travels on.
        glDeleteShader(vs);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Both are still attached, so GL only marks them and frees them once the program itself is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        throw std::runtime_error("shader '" + name + "' does not link: " + log);
    }
    program_ = program;
}

void ShaderProgram::Unload() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    // Locations belong to one linked program; a kept entry could address a different uniform after
    // the next Load.
    locations_.clear();
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const int location = glGetUniformLocation(program_, uniform);
    // A result of -1 is cached too, so a removed uniform asks GL only once.
    locations_.emplace(uniform, location);
    return location;
}

void ShaderProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void ShaderProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void ShaderProgram::Set(const char* u, const glm::vec3& v) { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* u, const glm::vec4& v) { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
// glm stores matrices column by column, as GL expects, hence no transpose.
void ShaderProgram::Set(const char* u, const glm::mat4& v) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v)); }

}  // namespace engine::gl
