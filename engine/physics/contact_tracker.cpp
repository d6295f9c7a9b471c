#include "engine/physics/contact_tracker.h"

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/pair_filter.h"
#include "engine/physics/physics_records.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {

// The collider behind one side of a contact point: a body's shape holds its solid colliders as children.
const ColliderState* ColliderOf(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() == ColliderObject) return static_cast<const ColliderState*>(object.getUserPointer());
    if (object.getUserIndex() != BodyObject) return nullptr;
    const auto& body = *static_cast<const BodyState*>(object.getUserPointer());
    if (body.direct) return body.solids.front();  // the one solid collider that is the body's shape
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= body.solids.size()) return nullptr;
    return body.solids[static_cast<std::size_t>(childIndex)];
}

bool ByChild(const btCollisionObject& object) {
    return object.getUserIndex() == BodyObject && !static_cast<const BodyState*>(object.getUserPointer())->direct;
}

// A component on the collider's scene object, or on its body's, may hear `hook`. Read as the step's contacts are:
// no game code runs between the step's start and here, and a listener added by a handler hears the next step.
bool Hears(const ColliderState& collider, Component::Hook hook) {
    return collider.ownObject->MayListen(hook) || (collider.body && collider.body->object->MayListen(hook));
}

glm::vec3 VelocityOf(const ColliderState& collider) {
    const BodyState* body = collider.body;
    if (!body) return glm::vec3(0);
    // A dynamic body's velocity before the solver stopped it is how hard it hit.
    return ToGlm(body->kinematic ? body->body->getLinearVelocity() : body->velocityBeforeStep);
}

}  // namespace

ContactTracker::Touch* ContactTracker::Open(const ColliderState& first, const ColliderState& second, bool& flipped) {
    if (!PairMeets(first.body, first.trigger, second.body, second.trigger)) return nullptr;
    flipped = second.serial < first.serial;
    const ColliderState& a = flipped ? second : first;
    const ColliderState& b = flipped ? first : second;
    const bool trigger = a.trigger || b.trigger;
    using Hook = Component::Hook;
    const bool stayHeard = !trigger && (Hears(a, Hook::CollisionStay) || Hears(b, Hook::CollisionStay));
    const std::uint64_t key = (std::uint64_t{a.serial} << 32) | b.serial;
    // Contact points go only to solid contacts' begin and last notifications: a pair no one there hears needs none,
    // nor does one that touched as a solid contact at the last step too, unless someone hears it lasting.
    const bool wantsPoints =
        !trigger && (stayHeard || ((Hears(a, Hook::CollisionEnter) || Hears(b, Hook::CollisionEnter)) && !LastedSolid(key)));
    current.push_back({key, a.component, b.component,
                       static_cast<std::uint32_t>(contactPoints.size()), 0, VelocityOf(b) - VelocityOf(a), trigger,
                       stayHeard, wantsPoints, static_cast<std::uint32_t>(current.size())});
    return &current.back();
}

bool ContactTracker::LastedSolid(std::uint64_t key) const {
    const auto found = std::lower_bound(previous.begin(), previous.end(), key,
                                        [](const Touch& touch, std::uint64_t k) { return touch.key < k; });
    return found != previous.end() && found->key == key && !found->trigger;
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    current.clear();
    contactPoints.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold.getNumContacts();
        if (count == 0) continue;
        const btCollisionObject& body0 = *manifold.getBody0();
        const btCollisionObject& body1 = *manifold.getBody1();
        // Only a body made of several colliders needs each point's child index to say which one touched.
        const bool byChild0 = ByChild(body0);
        const bool byChild1 = ByChild(body1);
        const ColliderState* last0 = nullptr;
        const ColliderState* last1 = nullptr;
        Touch* open = nullptr;
        bool flipped = false;
        bool wantsPoints = false;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            const ColliderState* c0 = byChild0 || j == 0 ? ColliderOf(body0, point.m_index0) : last0;
            const ColliderState* c1 = byChild1 || j == 0 ? ColliderOf(body1, point.m_index1) : last1;
            if (!c0 || !c1 || c0 == c1) continue;
            if (c0 != last0 || c1 != last1 || !open) {
                last0 = c0;
                last1 = c1;
                open = Open(*c0, *c1, flipped);
                wantsPoints = open && open->wantsPoints;
                if (!byChild0 && !byChild1 && !wantsPoints) break;  // the pair is all this manifold holds
            }
            if (!open || !wantsPoints || open->pointCount >= MaxPoints) continue;
            const btVector3 normal = flipped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
            contactPoints.push_back({ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5)),
                                     ToGlm(normal), point.getDistance()});
            ++open->pointCount;
        }
    }
    // Creation order, never the library's order; a pair met through several manifolds keeps its first points
    // (the one opened first: with points its points come first, and without any the two are alike).
    SortByKey();
    current.erase(std::unique(current.begin(), current.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                  current.end());
    Compare();
    previous.swap(current);
}

void ContactTracker::SortByKey() {
    // The same keys in the same order as at the last sort sort the same way.
    const std::size_t count = current.size();
    const bool sameArrivals = count == lastArrivals.size() &&
                              std::equal(current.begin(), current.end(), lastArrivals.begin(),
                                         [](const Touch& touch, std::uint64_t key) { return touch.key == key; });
    if (sameArrivals) {
        sorting.resize(count);
        for (std::size_t i = 0; i < count; ++i) sorting[i] = current[lastOrder[i]];
        current.swap(sorting);
        return;
    }
    lastArrivals.resize(count);
    for (std::size_t i = 0; i < count; ++i) lastArrivals[i] = current[i].key;
    InsertionSortByKey();
    lastOrder.resize(count);
    for (std::size_t i = 0; i < count; ++i) lastOrder[i] = current[i].arrival;
}

void ContactTracker::InsertionSortByKey() {
    // A short list, or one in nearly the right order, takes a few moves; one that takes too many hands what it has
    // to the radix sort (which keeps the order of equal keys too).
    const std::size_t budget = 256 + 4 * current.size();
    std::size_t moves = 0;
    for (std::size_t i = 1; i < current.size(); ++i) {
        if (!(current[i].key < current[i - 1].key)) continue;
        const Touch touch = current[i];
        std::size_t j = i;
        for (; j > 0 && touch.key < current[j - 1].key; --j) current[j] = current[j - 1];
        current[j] = touch;
        moves += i - j;
        if (moves > budget) {
            RadixSortByKey();
            return;
        }
    }
}

void ContactTracker::RadixSortByKey() {
    // A stable sort a byte of the key at a time, the lowest first: for a shuffled list a comparison sort
    // mispredicts at about every other step of its way; bytes all keys share are skipped.
    constexpr int Bytes = sizeof(Touch::key);
    std::array<std::array<std::uint32_t, 256>, Bytes> counts{};
    for (const Touch& touch : current) {
        for (int i = 0; i < Bytes; ++i) ++counts[i][(touch.key >> (8 * i)) & 0xff];
    }
    sorting.resize(current.size());
    for (int i = 0; i < Bytes; ++i) {
        auto& starts = counts[i];
        if (starts[(current.front().key >> (8 * i)) & 0xff] == current.size()) continue;
        std::uint32_t start = 0;
        for (std::uint32_t& count : starts) start += std::exchange(count, start);
        for (const Touch& touch : current) sorting[starts[(touch.key >> (8 * i)) & 0xff]++] = touch;
        current.swap(sorting);
    }
}

void ContactTracker::Compare() {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < previous.size() || j < current.size()) {
        if (j == current.size() || (i < previous.size() && previous[i].key < current[j].key)) {
            const Touch& ended = previous[i++];
            Queue(ended.trigger ? Kind::TriggerExit : Kind::CollisionExit, ended);
        } else if (i == previous.size() || current[j].key < previous[i].key) {
            const Touch& begun = current[j++];
            Queue(begun.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, begun);
        } else {
            const Touch& before = previous[i++];
            const Touch& now = current[j++];
            if (before.trigger != now.trigger) {  // a collider turned into a trigger volume or back
                Queue(before.trigger ? Kind::TriggerExit : Kind::CollisionExit, before);
                Queue(now.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, now);
            } else if (now.stayHeard) {
                // Heard as the step's contacts were read: a listener added by a handler of this step hears the next.
                Queue(Kind::CollisionStay, now);
            }
        }
    }
}

void ContactTracker::Queue(Kind kind, const Touch& touch) {
    const bool ending = kind == Kind::CollisionExit || kind == Kind::TriggerExit;
    pending.push_back({kind, touch.a, touch.b, ending ? 0 : touch.pointBegin, ending ? 0 : touch.pointCount,
                       touch.relativeVelocity});
}

void ContactTracker::Forget(const Collider& collider) {
    const auto involves = [&](const Touch& touch) { return touch.a == &collider || touch.b == &collider; };
    std::erase_if(previous, involves);
    std::erase_if(current, involves);
    for (Note& note : pending) {
        if (note.a == &collider || note.b == &collider) note.a = note.b = nullptr;
    }
}

}  // namespace engine
