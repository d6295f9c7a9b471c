// The rigid-body world behind the scene's bodies and colliders: one fixed step at a time, contacts after each.
#pragma once

namespace engine {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Moved transforms to bodies, one step of `seconds`, poses back, then contact and trigger notifications.
    void Step(float seconds);
};

}  // namespace engine
