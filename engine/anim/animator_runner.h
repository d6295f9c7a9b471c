// Advances the scene's animators once a frame, after routines and tweens, fires their clip events, then runs the particle emitters.
#pragma once

#include "engine/anim/particle_system.h"
#include "engine/core/world_service.h"

#include <cstddef>
#include <vector>

namespace engine {

class Animator;

class AnimatorRunner final : public WorldService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Animators;

    AnimatorRunner() = default;

    // `seconds` of scaled game time: every active and enabled animator in the order they came alive (creation
    // order), then every active and enabled emitter, so emitters start from this frame's animated poses.
    void Update(float seconds);
    void Advance(float seconds) override { Update(seconds); }

    // Components join when they come alive and leave when destroyed; disabled ones stay listed and are skipped.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(ParticleSystem& emitter);
    void Remove(ParticleSystem& emitter);

    // The particle room (capacity) of destroyed emitters, kept for the next ones asking for just as much: a scene
    // load reserves its bursts again without allocating. Without capacity when none of that size is kept.
    std::vector<ParticleSystem::Particle> TakeParticleRoom(std::size_t size);
    void KeepParticleRoom(std::vector<ParticleSystem::Particle> room);

    // The emitters the renderer draws: active, enabled and holding particles, in creation order. Clears `out` first.
    void CollectVisibleEmitters(std::vector<const ParticleSystem*>& out) const;
    std::size_t animatorCount() const { return animators.Count(); }
    std::size_t emitterCount() const { return emitters.Count(); }

private:
    // A list that may lose members while it is walked: leavers become holes, closed up before the next walk.
    template <class T>
    class Roster {
    public:
        void Add(T* member) { members.push_back(member); }
        void Remove(T* member);
        void Compact();
        std::size_t Count() const { return members.size() - holes; }
        // By index, so members added during the walk (they wait for the next one) cannot invalidate it.
        std::size_t Size() const { return members.size(); }
        T* At(std::size_t index) const { return members[index]; }

    private:
        std::vector<T*> members;
        std::size_t holes = 0;
    };

    Roster<Animator> animators;
    Roster<ParticleSystem> emitters;
    std::vector<std::vector<ParticleSystem::Particle>> spareRoom;
};

}  // namespace engine
