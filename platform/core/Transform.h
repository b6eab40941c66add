#pragma once
// Position, rotation and scale of a game object, relative to its parent.
//
// World values are derived from the chain of parents and cached; changing a local value marks
// this transform and its descendants dirty, and the cache is rebuilt on the next read.
// Conventions: metres, +y up, right-handed; an object looks along its `forward()`, which is -z in
// its own space (as cameras do), `right()` is +x, `up()` is +y. Euler angles are in degrees and
// apply z, then x, then y (roll, pitch, yaw).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class GameObject;

class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : gameObject_(owner) {}
    ~Transform() override;

    GameObject& gameObject() const { return gameObject_; }

    // --- hierarchy -------------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    // Moves this transform under `newParent` (nullptr: to the scene root). With
    // `worldPositionStays` the world pose is kept, otherwise the local values are kept.
    // Reparenting takes effect at once; activation of the moved subtree follows its new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return children_.at(index); }
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    Transform* Find(std::string_view childName) const;  // a direct child by object name

    // --- local values ----------------------------------------------------------------------
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // --- world values ----------------------------------------------------------------------
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, -1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const glm::vec3& eulerDegrees);  // about the object's own axes
    // Turns the object so that forward() points at `target`.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Goes up every time this transform's world pose may have changed (its own or an
    // ancestor's change). Adapters compare it to decide whether to copy the pose.
    uint32_t changeCount() const { return changeCount_; }

    // Euler (degrees, z-x-y order) to quaternion and back.
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);
    // The rotation whose forward() is `direction`.
    static glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up = glm::vec3(0, 1, 0));

private:
    void MarkDirty();
    void RemoveChild(Transform* child);

    GameObject& gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // A move writes the local values and the two fields after them; the cached matrix comes last.
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable bool dirty_ = true;
    uint32_t changeCount_ = 0;
    mutable glm::mat4 world_{1.0f};
};

}  // namespace engine
