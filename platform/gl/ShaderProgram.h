#pragma once
// A linked GLSL program with cached uniform locations. Needs a current GL 3.3 context.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace engine::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram() { Unload(); }
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; throws std::runtime_error with `name` and the GL info log on failure.
    void Load(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void Unload();
    bool IsValid() const { return program_ != 0; }

    void Use() const;
    // -1 (ignored by GL) for a uniform the compiler removed.
    int Location(const char* uniform);
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, const glm::vec3& value);
    void Set(const char* uniform, const glm::vec4& value);
    void Set(const char* uniform, const glm::mat4& value);

private:
    uint32_t program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace engine::gl
