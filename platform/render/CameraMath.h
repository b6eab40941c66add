#pragma once
// Pure projection maths of a perspective camera, shared by Camera and the tests; no GL.
//
// Screen space: pixels, origin at the bottom left of the viewport, x right, y up; a screen
// point's z is its depth, the distance in world units in front of the camera plane.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The band of world heights a camera shows. A renderer whose bounds lie wholly below `min` or
// wholly above `max` is not drawn: two platforms stacked one above the other each get a camera
// that shows only its own. The default band shows everything.
struct HeightBand {
    float min = -std::numeric_limits<float>::infinity();
    float max = std::numeric_limits<float>::infinity();
    // Something reaching from centreY - halfHeight to centreY + halfHeight reaches into the band.
    bool Reaches(float centreY, float halfHeight) const {
        return centreY + halfHeight >= min && centreY - halfHeight <= max;
    }
    // The smallest band holding both (what a blend between two shots shows).
    HeightBand Union(const HeightBand& other) const {
        return {min < other.min ? min : other.min, max > other.max ? max : other.max};
    }
    bool operator==(const HeightBand&) const = default;
};

// A camera's pose and lens at one moment.
struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // looks along rotation * (0, 0, -1)
    float fieldOfView = 60.0f;                  // vertical, degrees
};

struct Viewport {
    float width = 540.0f;   // pixels
    float height = 960.0f;
    float aspect() const { return height > 0.0f ? width / height : 1.0f; }
};

// An axis-aligned rectangle on the ground, in world x and z.
struct GroundRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

namespace camera_math {

glm::mat4 View(const glm::vec3& position, const glm::quat& rotation);
// OpenGL clip space (depth -1..1). Throws std::invalid_argument unless 0 < fov < 180,
// 0 < near < far and aspect > 0.
glm::mat4 Projection(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);

glm::vec3 WorldToScreen(const glm::mat4& view, const glm::mat4& projection, const Viewport& viewport,
                        const glm::vec3& world);
glm::vec3 ScreenToWorld(const glm::mat4& view, const glm::mat4& projection, const Viewport& viewport,
                        const glm::vec3& screen);
Ray ScreenPointToRay(const glm::mat4& view, const glm::mat4& projection, const Viewport& viewport,
                     const glm::vec2& screen);

// The smallest x-z rectangle around the points where the rays through the four corners of a
// view (pose, width / height `aspect`) meet the plane y = `groundHeight`. A corner ray at or
// above the horizon, or a camera at or below the plane, is taken as dipping just under it: the
// rectangle then reaches far out on that side.
GroundRect ViewOnGround(const CameraPose& pose, float aspect, float groundHeight);

}  // namespace camera_math
}  // namespace engine
