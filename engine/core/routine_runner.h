// Keeps the running routines and resumes each when its wait is over, in the order they were started.
#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;
class SceneObject;

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // The clock the waits are measured against; the world sets it before resuming.
    void SetNow(std::int64_t frame, double gameTime, std::int64_t physicsStep);

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    void StopAll(const SceneObject& owner);

    // Resumes routines waiting for a frame or for seconds whose wait is over.
    void ResumeFrameWaits();
    // Resumes routines waiting for the physics step that just ran.
    void ResumePhysicsWaits();

    std::size_t runningCount() const;

private:
    struct Entry {
        Routine::Handle handle;
        Ref<Component> owner;
        const Component* ownerRaw = nullptr;
        RoutineId id = 0;
        WaitKind wait = WaitKind::None;
        double wake = 0;
        std::int64_t suspendFrame = 0;
        std::int64_t suspendStep = 0;
        bool finished = false;
    };

    template <class Due>
    void ResumeWhere(const Due& due);
    void Resume(std::size_t index);
    void Finish(Entry& entry);
    void Compact();

    std::vector<Entry> entries;
    RoutineId nextId = 1;
    RoutineId runningId = 0;
    std::int64_t nowFrame = 0;
    double nowTime = 0;
    std::int64_t nowStep = 0;
    int resumeDepth = 0;
};

}  // namespace engine
