// Copies a scene object's whole tree with all its components; references inside the tree point at the copies.
#pragma once

namespace engine {

class Component;
class Lifecycle;
class SceneObject;
class Transform;

class Cloner {
public:
    explicit Cloner(Lifecycle& lifecycle) : lifecycle(lifecycle) {}

    struct Copy {
        SceneObject& root;
        Component* counterpart;  // the copy of the component asked for, or null
    };
    // Built apart and attached to `parent` afterwards, so a parent inside the original's tree is not copied
    // into itself. `wanted` (a component of the tree, even a destroyed one) is copied and handed back.
    Copy Clone(const SceneObject& original, Transform* parent, const Component* wanted = nullptr);

private:
    Lifecycle& lifecycle;
};

}  // namespace engine
