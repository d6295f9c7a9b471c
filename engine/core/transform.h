// Position, rotation and scale of a scene object, local to its parent, with world-space conversions.
#pragma once

#include "engine/core/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    glm::vec3 localPosition() const { return localPos; }
    glm::quat localRotation() const { return localRot; }
    glm::vec3 localScale() const { return localScl; }
    void SetLocalPosition(glm::vec3 value) {
        localPos = value;
        ++changes;
    }
    void SetLocalRotation(glm::quat value) {
        localRot = glm::normalize(value);
        ++changes;
    }
    // For a rotation normalised already (an animation clip's sample): stored as it is.
    void SetNormalizedLocalRotation(glm::quat unit) {
        localRot = unit;
        ++changes;
    }
    void SetLocalScale(glm::vec3 value) {
        localScl = value;
        ++changes;
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(glm::vec3 world);
    void SetRotation(glm::quat world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 world, glm::quat rotation);

    glm::vec3 forward() const;  // +z of the object in world space
    glm::vec3 up() const;
    glm::vec3 right() const;

    glm::mat4 localToWorldMatrix() const;
    // Where the renderer draws this object: its world matrix, except that a moving body (with what it carries)
    // is drawn at a blend of its last two physics poses. The pose itself never changes for it.
    glm::mat4 drawnMatrix() const;
    glm::vec3 drawnPosition() const;
    glm::quat drawnRotation() const;
    // Set by the physics world once a frame's steps are done: the rigid move from the pose to the drawn pose.
    void SetDrawnOffset(glm::vec3 shift, glm::quat turn);
    void ClearDrawnOffset() { offsetDrawn = false; }
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;
    glm::vec3 InverseTransformDirection(glm::vec3 world) const;

    Transform* parent() const { return parentTransform; }
    // Re-parents (null = scene root); by default the world pose stays as it was.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children.size()); }
    Transform& GetChild(int index) const { return *children[static_cast<std::size_t>(index)]; }
    // Moves this transform to the end of its parent's children, so it is drawn over its siblings.
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    // Grows with every change of the local pose, the scale or the parent: with the parents' counts it tells
    // whether the world pose may have changed without computing it.
    std::uint32_t changeCount() const { return changes; }

private:
    friend class Lifecycle;
    void Detach();

    // What a physics step reads and writes of every moving transform sits together, in as few cache lines as can be.
    Transform* parentTransform = nullptr;
    std::uint32_t changes = 0;
    glm::vec3 localPos{0, 0, 0};
    glm::quat localRot{1, 0, 0, 0};
    glm::vec3 localScl{1, 1, 1};
    glm::vec3 drawShift{0, 0, 0};
    glm::quat drawTurn{1, 0, 0, 0};
    bool offsetDrawn = false;
    std::vector<Transform*> children;
};

}  // namespace engine
