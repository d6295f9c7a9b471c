/*
 * Steps animators and then particle emitters from two rosters, and keeps the buffers of destroyed
 * emitters for reuse. A member removed during a walk leaves a null in its place, and the next
 * Update closes such gaps before it starts walking.
 */
#include "engine/anim/animator_runner.h"

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"

#include <algorithm>

namespace engine {

template <class T>
void AnimatorRunner::Roster<T>::Remove(T* member) {
    // A member not listed, or already removed, is not found, so the hole count cannot rise twice
    // for one member.
    const auto found = std::find(members.begin(), members.end(), member);
    if (found == members.end()) return;
    *found = nullptr;
    ++holes;
}

template <class T>
void AnimatorRunner::Roster<T>::Compact() {
    if (holes == 0) return;
    // The remaining members keep their relative order, and with it the creation order.
    std::erase(members, nullptr);
    holes = 0;
}

void AnimatorRunner::Add(Animator& animator) { animators.Add(&animator); }
void AnimatorRunner::Remove(Animator& animator) { animators.Remove(&animator); }
void AnimatorRunner::Add(ParticleSystem& emitter) { emitters.Add(&emitter); }
void AnimatorRunner::Remove(ParticleSystem& emitter) { emitters.Remove(&emitter); }

namespace {

// As many as a scene's emitters: more would be memory kept for nothing.
constexpr std::size_t MostSpareRoom = 64;

}  // namespace

std::vector<ParticleSystem::Particle> AnimatorRunner::TakeParticleRoom(std::size_t size) {
    // The capacity must match exactly: ParticleSystem::Reserve adopts a room only when it equals
    // the size it wanted.
    const auto found = std::find_if(spareRoom.begin(), spareRoom.end(), [size](const auto& room) { return room.capacity() == size; });
    if (found == spareRoom.end()) return {};
    std::vector<ParticleSystem::Particle> room = std::move(*found);
    spareRoom.erase(found);
    return room;
}

void AnimatorRunner::KeepParticleRoom(std::vector<ParticleSystem::Particle> room) {
    // A room turned away here is freed when the parameter goes out of scope.
    if (room.capacity() == 0 || spareRoom.size() >= MostSpareRoom) return;
    spareRoom.push_back(std::move(room));
}

void AnimatorRunner::Update(float seconds) {
    animators.Compact();
    emitters.Compact();
    // The size is read once, so members added by Advance wait for the next frame; At is read each
    // turn, since a member may have become null meanwhile.
    for (std::size_t i = 0, n = animators.Size(); i < n; ++i) {
        Animator* animator = animators.At(i);
        if (animator && animator->isActiveAndEnabled()) animator->Advance(seconds);
    }
    for (std::size_t i = 0, n = emitters.Size(); i < n; ++i) {
        ParticleSystem* emitter = emitters.At(i);
        // An idle emitter's clock may stand: it only dates particles, and it has none.
        if (emitter && !emitter->isIdle() && emitter->isActiveAndEnabled()) emitter->Simulate(seconds);
    }
}

void AnimatorRunner::CollectVisibleEmitters(std::vector<const ParticleSystem*>& out) const {
    out.clear();
    for (std::size_t i = 0; i < emitters.Size(); ++i) {
        const ParticleSystem* emitter = emitters.At(i);
        // Null stands for an emitter removed since the last Update; this const walk cannot
        // compact.
        if (emitter && emitter->isActiveAndEnabled() && !emitter->particles().empty()) out.push_back(emitter);
    }
}

}  // namespace engine
