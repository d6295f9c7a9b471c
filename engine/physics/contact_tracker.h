// The collider pairs touching after each step, compared with the step before: which contacts begin, last and end.
#pragma once

#include "engine/physics/collision.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class btDispatcher;

namespace engine {

class Collider;
struct ColliderState;

class ContactTracker {
public:
    enum class Kind : std::uint8_t { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerExit };

    // One notification for both colliders of a pair; `a` is the one made first.
    struct Note {
        Kind kind;
        Collider* a;  // both null once either collider is destroyed
        Collider* b;
        std::uint32_t pointBegin;
        std::uint32_t pointCount;
        glm::vec3 relativeVelocity;  // b's velocity minus a's
    };

    static constexpr std::uint32_t MaxPoints = 4;

    // Reads the touching pairs from the dispatcher's manifolds and queues the notifications, in creation order.
    void Collect(btDispatcher& dispatcher);
    std::vector<Note>& notes() { return pending; }
    // Contact points of the queued notifications, as seen from each note's `a` (normals towards `a`).
    const std::vector<ContactPoint>& points() const { return contactPoints; }
    // A destroyed collider: its pairs end without notifications and queued ones are dropped.
    void Forget(const Collider& collider);

private:
    struct Touch {
        std::uint64_t key;  // serials of a and b
        Collider* a;
        Collider* b;
        std::uint32_t pointBegin;
        std::uint32_t pointCount;
        glm::vec3 relativeVelocity;
        bool trigger;
        bool stayHeard;    // a solid contact that someone on either side may hear lasting
        bool wantsPoints;  // a solid contact that someone on either side may hear beginning or lasting
        std::uint32_t arrival;  // its place in the step's list before sorting
    };

    Touch* Open(const ColliderState& first, const ColliderState& second, bool& flipped);
    // The pair touched as a solid contact at the last step: it begins nothing now.
    bool LastedSolid(std::uint64_t key) const;
    // Stable: a pair met through several manifolds keeps the order it was opened in.
    void SortByKey();
    void InsertionSortByKey();
    void RadixSortByKey();
    void Compare();
    void Queue(Kind kind, const Touch& touch);

    std::vector<Touch> previous;
    std::vector<Touch> current;
    std::vector<Touch> sorting;  // room for SortByKey
    // The last sort's keys in arrival order and where each one went: most steps meet the same pairs in the same
    // order, and then the same moves sort them.
    std::vector<std::uint64_t> lastArrivals;
    std::vector<std::uint32_t> lastOrder;
    std::vector<ContactPoint> contactPoints;
    std::vector<Note> pending;
};

}  // namespace engine
