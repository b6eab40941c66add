/*
 * Converts between world space, the camera's eye space and viewport pixels, holding no state of
 * its own. WorldToScreen takes a point through view and projection; ScreenToWorld and
 * ScreenPointToRay go back, and match it only when given the same matrices and viewport.
 * ViewOnGround works from a pose alone and casts its corner rays itself.
 */
#include "platform/render/CameraMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <string>

namespace engine::camera_math {

glm::mat4 View(const glm::vec3& position, const glm::quat& rotation) {
    // The inverse of the camera's rigid pose (scale never applies to a view).
    const glm::mat4 rotationInverse = glm::mat4_cast(glm::conjugate(glm::normalize(rotation)));
    // Moves first, then turns: with the camera at (0, 0, 5) and unrotated, the world origin lands
    // at eye (0, 0, -5), in front of it.
    return rotationInverse * glm::translate(glm::mat4(1.0f), -position);
}

glm::mat4 Projection(float fov, float aspect, float nearClip, float farClip) {
    // The checks here are negated so that NaN fails them too.
    if (!(fov > 0.0f && fov < 180.0f))
        throw std::invalid_argument("camera: field of view must be between 0 and 180 degrees (got " +
                                    std::to_string(fov) + ")");
    if (!(nearClip > 0.0f && farClip > nearClip))
        throw std::invalid_argument("camera: clip planes need 0 < near < far (got near " + std::to_string(nearClip) +
                                    ", far " + std::to_string(farClip) + ")");
    if (!(aspect > 0.0f)) throw std::invalid_argument("camera: aspect must be positive (got " + std::to_string(aspect) + ")");
    return glm::perspective(glm::radians(fov), aspect, nearClip, farClip);
}

glm::vec3 WorldToScreen(const glm::mat4& view, const glm::mat4& projection, const Viewport& viewport,
                        const glm::vec3& world) {
    const glm::vec4 eye = view * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projection * eye;
    // Behind the camera w is negative: the projected x, y mirror, as in every engine; depth
    // tells the caller.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // The eye axis gives ndc (0, 0), which in a 540 x 960 viewport is pixel (270, 480).
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * viewport.width, (ndc.y * 0.5f + 0.5f) * viewport.height, -eye.z};
}

glm::vec3 ScreenToWorld(const glm::mat4& view, const glm::mat4& projection, const Viewport& viewport,
                        const glm::vec3& screen) {
    // The point at view depth z along the ray through the pixel.
    const glm::vec2 ndc(screen.x / viewport.width * 2.0f - 1.0f, screen.y / viewport.height * 2.0f - 1.0f);
    // Undoes the lens: the projection's two diagonal terms scale x and y, so dividing by them
    // gives the offset at depth 1. With z at -1, multiplying by screen.z lands exactly at that
    // depth, the one WorldToScreen returns.
    const glm::vec3 eyeDirection(ndc.x / projection[0][0], ndc.y / projection[1][1], -1.0f);
    const glm::vec3 eye = eyeDirection * screen.z;
    return glm::vec3(glm::inverse(view) * glm::vec4(eye, 1.0f));
}

Ray ScreenPointToRay(const glm::mat4& view, const glm::mat4& projection, const Viewport& viewport,
                     const glm::vec2& screen) {
    const glm::mat4 toWorld = glm::inverse(view);
    const glm::vec2 ndc(screen.x / viewport.width * 2.0f - 1.0f, screen.y / viewport.height * 2.0f - 1.0f);
    const glm::vec3 eyeDirection(ndc.x / projection[0][0], ndc.y / projection[1][1], -1.0f);
    Ray ray;
    ray.origin = glm::vec3(toWorld[3]);
    // w = 0 keeps the camera's position out of the direction; normalizing keeps Ray's promise of
    // unit length, which GetPoint needs to measure distance.
    ray.direction = glm::normalize(glm::vec3(toWorld * glm::vec4(eyeDirection, 0.0f)));
    return ray;
}

GroundRect ViewOnGround(const CameraPose& pose, float aspect, float groundHeight) {
    constexpr float kShallowest = 0.02f;  // the slope taken for a ray that never comes down
    constexpr float kLowest = 0.01f;      // the height taken for a camera on or under the plane
    const float tanHalf = std::tan(glm::radians(pose.fieldOfView) * 0.5f);
    const glm::quat rotation = glm::normalize(pose.rotation);
    const float above = std::max(pose.position.y - groundHeight, kLowest);
    // Starts inside out, so the first hit sets both corners.
    GroundRect rect{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            glm::vec3 d = rotation * glm::vec3(sx * tanHalf * aspect, sy * tanHalf, -1.0f);
            const float flat = glm::length(glm::vec2(d.x, d.z));
            // Forces a descent of at least 0.02 per unit travelled sideways, which bounds the
            // reach: from 10 above the plane a corner hits at most 10 / 0.02 = 500 away.
            d.y = std::min(d.y, -kShallowest * flat);
            const glm::vec2 hit = glm::vec2(pose.position.x, pose.position.z) + glm::vec2(d.x, d.z) * (above / -d.y);
            rect.min = glm::min(rect.min, hit);
            rect.max = glm::max(rect.max, hit);
        }
    }
    return rect;
}

}  // namespace engine::camera_math
