/*
 * Keeps each pose relative to its parent and derives world values on request. Setters and
 * reparenting change the local values and then call MarkDirty, which flags the whole subtree; the
 * next matrix read rebuilds what is stale, parents first. World-space setters convert into the
 * parent's space before storing.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/GameObject.h"

namespace engine {

Transform::~Transform() {
    // The owning object tears its children down first; only the link to the parent is left.
    if (parent_) parent_->RemoveChild(this);
    // Children still linked here become roots instead of keeping a dangling parent pointer.
    for (Transform* child : children_) child->parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose is read before relinking, since these getters walk the current parent chain.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            glm::quat parentRot = parent_->rotation();
            glm::vec3 parentScale = parent_->lossyScale();
            localRotation_ = glm::inverse(parentRot) * worldRot;
            // World scale 6 under a parent scale of 2 becomes local 3. A parent axis of zero
            // cannot be divided out, so the world value is stored as it is.
            for (int i = 0; i < 3; ++i)
                localScale_[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
            localPosition_ = parent_->InverseTransformPoint(worldPos);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    MarkDirty();
    gameObject_.OnParentChanged();
}

// Counts a transform as its own child, which is how SetParent also refuses to parent a transform
// to itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Searches direct children only; the first match in child order wins.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_)
        if (child->gameObject().name == childName) return child;
    return nullptr;
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

// Descendants are visited even if already dirty, so changeCount_ rises on each of them with every
// change above them.
void Transform::MarkDirty() {
    dirty_ = true;
    ++changeCount_;
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: with scale 2, no rotation and
        // position x = 5, local x = 1 lands at 7.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

// Multiplies the local rotations up the chain rather than reading the matrix, so scale cannot
// distort the result.
glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

// A per-axis product that leaves the rotations between levels out of account.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

void Transform::SetPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetRotation(const glm::quat& q) {
    // Solves parent * local = q for the local rotation.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    MarkDirty();
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}
// Uses rotation alone, so position and scale have no effect and the vector keeps its length.
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes, not the parent's.
    SetLocalRotation(localRotation_ * EulerToQuat(eulerDegrees));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction to normalize, so the rotation
    // stays as it was.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    // Z is applied first, then X, then Y; QuatToEuler must extract in this same order to be its
    // inverse.
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    float y, x, z;
    glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // Negative angles move up a full turn, so -90 is reported as 270.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    return deg;
}

glm::quat Transform::LookRotation(const glm::vec3& direction, const glm::vec3& up) {
    glm::vec3 dir = glm::normalize(direction);
    glm::vec3 u = up;
    // When `up` is within about 0.8 degrees of the direction or its opposite, their cross product
    // nearly vanishes, so +Z stands in. `direction` must not be zero; LookAt checks that
    // beforehand.
    if (std::abs(glm::dot(dir, glm::normalize(u))) > 0.9999f) u = glm::vec3(0, 0, 1);
    return glm::quatLookAt(dir, u);
}

}  // namespace engine
