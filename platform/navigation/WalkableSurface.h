#pragma once
// Internal: exact heights of the walkable faces a mesh was built from. The navigation mesh only
// knows the ground to within a voxel; results that must stand on the ground take their height
// from here. Faces are bucketed in a coarse grid so a lookup touches only the faces nearby.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/navigation/NavBuildInput.h"

namespace engine {

class WalkableSurface {
public:
    // Keeps the input's triangles whose slope is at most `maxSlopeDegrees` (either winding) and
    // the tops of its boxes.
    void Build(const NavBuildInput& input, float maxSlopeDegrees);
    // The highest face height at (x, z) within `tolerance` of `nearY`; none when no face is there.
    std::optional<float> HeightAt(float x, float z, float nearY, float tolerance) const;
    size_t faceCount() const { return faces_.size(); }

private:
    struct Face {
        glm::vec3 a, b, c;
    };
    static std::optional<float> HeightOn(const Face& f, float x, float z);

    std::vector<Face> faces_;
    std::vector<std::vector<int>> cells_;
    glm::vec2 origin_{0.0f};
    float cellSize_ = 2.0f;
    int columns_ = 0, rows_ = 0;
};

}  // namespace engine
