/*
 * Stores only the pose relative to the parent and works out world values on each call by walking
 * up the parents. World setters go the other way: they convert into the parent's space and write
 * the local fields, counting the change. The drawn variants make the same walk but stop at the
 * nearest transform that has a drawn offset. Parent pointers and child lists mirror each other, so
 * SetParent and Detach update both.
 */
#include "engine/core/transform.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

// Hierarchy links are rebuilt by the clone itself; only the local pose is configuration.
Transform::Transform(const Transform& other)
    : Component(other), localPos(other.localPos), localRot(other.localRot), localScl(other.localScl) {}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRot); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    localRot = Euler(degrees);
    ++changes;
}

namespace {
glm::mat4 LocalMatrix(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    // Applies right to left: scale, rotation, then translation. With scale 2, a quarter turn about
    // z and position (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and finally (5,
    // 2, 0).
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}
}  // namespace

glm::mat4 Transform::localToWorldMatrix() const {
    const glm::mat4 local = LocalMatrix(localPos, localRot, localScl);
    return parentTransform ? parentTransform->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::drawnMatrix() const {
    // The offset is a world-space move, so it multiplies from the left. It builds on the real
    // world matrix, not the parent's drawn one, so an ancestor's offset is not added on top.
    if (offsetDrawn) return glm::translate(glm::mat4(1), drawShift) * glm::mat4_cast(drawTurn) * localToWorldMatrix();
    const glm::mat4 local = LocalMatrix(localPos, localRot, localScl);
    return parentTransform ? parentTransform->drawnMatrix() * local : local;
}

glm::vec3 Transform::drawnPosition() const { return glm::vec3(drawnMatrix()[3]); }

glm::quat Transform::drawnRotation() const {
    if (offsetDrawn) return glm::normalize(drawTurn * rotation());
    return parentTransform ? glm::normalize(parentTransform->drawnRotation() * localRot) : localRot;
}

// The turn is about the world origin and comes before the shift, so the shift must make up for the
// displacement it causes. `changes` stays as it is because the pose is untouched.
void Transform::SetDrawnOffset(glm::vec3 shift, glm::quat turn) {
    drawShift = shift;
    drawTurn = turn;
    offsetDrawn = true;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    // localPos is already in the parent's space, so this transform's own rotation and scale play
    // no part.
    return parentTransform ? parentTransform->TransformPoint(localPos) : localPos;
}

glm::quat Transform::rotation() const {
    return parentTransform ? glm::normalize(parentTransform->rotation() * localRot) : localRot;
}

glm::vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it is only approximate under a rotated,
    // unevenly scaled parent.
    return parentTransform ? parentTransform->lossyScale() * localScl : localScl;
}

void Transform::SetPosition(glm::vec3 world) {
    localPos = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    ++changes;
}

void Transform::SetRotation(glm::quat world) {
    const glm::quat normalized = glm::normalize(world);
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalising
    // again keeps rounding errors from building up.
    localRot = parentTransform ? glm::normalize(glm::inverse(parentTransform->rotation()) * normalized) : normalized;
    ++changes;
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(Euler(degrees)); }

void Transform::SetPositionAndRotation(glm::vec3 world, glm::quat worldRotation) {
    SetPosition(world);
    SetRotation(worldRotation);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}

// Directions are only rotated, so their length survives any scale or position.
glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent && !newParent->IsAlive()) return;
    // The walk starts at newParent itself, so parenting a transform to itself is refused too.
    for (Transform* p = newParent; p; p = p->parentTransform) {
        if (p == this) return;  // would make a cycle
    }
    // Read before Detach, because these values depend on the old parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    Detach();
    parentTransform = newParent;
    ++changes;
    if (newParent) newParent->children.push_back(this);
    if (worldPositionStays) {
        // The setters convert through parentTransform, so the new link must already be in place.
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1);
        // A world scale of 2 under a parent scale of 4 gives a local 0.5. An axis where the
        // parent's scale is 0 takes the world scale, avoiding a division by zero.
        localScl = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                             parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                             parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    if (IsAlive()) world().lifecycle().UpdateHierarchy(sceneObject());
}

void Transform::SetAsLastSibling() {
    if (!parentTransform) return;
    auto& siblings = parentTransform->children;
    const auto found = std::find(siblings.begin(), siblings.end(), this);
    // Rotating keeps the order of the others: moving A in A, B, C gives B, C, A.
    if (found != siblings.end()) std::rotate(found, found + 1, siblings.end());
}

void Transform::Detach() {
    if (!parentTransform) return;
    auto& siblings = parentTransform->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parentTransform = nullptr;
    ++changes;
}

// Takes one name per round: "a/b" looks for "a" here, then "b" below it. Among children of the
// same name the first wins, with no return to try the next. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children) {
            if (child->sceneObject().name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parentTransform) {
        if (p == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return *t;
}

}  // namespace engine
