/*
 * Runs coroutines in start order and owns their handles. Start runs a routine up to its first
 * wait; Resume then records what it waits for and when it was suspended. After SetNow moves the
 * clock, the two resume passes compare against that record and continue what is due. Stopping
 * marks an entry finished, and Compact removes it from the list after a pass.
 */
#include "engine/core/routine_runner.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

#include <algorithm>

namespace engine {

RoutineRunner::~RoutineRunner() {
    for (Entry& entry : entries) {
        if (entry.handle) entry.handle.destroy();
    }
}

void RoutineRunner::SetNow(std::int64_t frame, double gameTime, std::int64_t physicsStep) {
    nowFrame = frame;
    nowTime = gameTime;
    nowStep = physicsStep;
}

RoutineId RoutineRunner::Start(Component& owner, Routine routine) {
    Entry entry;
    entry.handle = routine.Release();
    // An empty routine gets 0, an id no entry ever has, since ids count up from 1.
    if (!entry.handle) return 0;
    entry.owner = Ref<Component>(owner);
    entry.ownerRaw = &owner;
    entry.id = nextId++;
    const RoutineId id = entry.id;
    entries.push_back(std::move(entry));
    Resume(entries.size() - 1);
    return id;
}

void RoutineRunner::Resume(std::size_t index) {
    // Resumes nest when a routine starts another, so the outer id is put back afterwards.
    const RoutineId outer = runningId;
    runningId = entries[index].id;
    ++resumeDepth;
    const Routine::Handle handle = entries[index].handle;
    handle.resume();
    --resumeDepth;
    runningId = outer;

    Entry& entry = entries[index];  // the vector may have grown meanwhile
    // A routine that stopped itself is only flagged while it runs; now that it has given back
    // control, Finish can free it.
    if (entry.finished || handle.done()) {
        Finish(entry);
        return;
    }
    const auto& promise = handle.promise();
    entry.wait = promise.wait;
    // A wait of 0.5 s begun at time 10.0 wakes at 10.5, in the first later frame whose time has
    // reached that.
    entry.wake = nowTime + static_cast<double>(promise.seconds);
    entry.suspendFrame = nowFrame;
    entry.suspendStep = nowStep;
}

void RoutineRunner::Finish(Entry& entry) {
    entry.finished = true;
    // The routine now executing cannot have its frame destroyed under it, so it keeps its handle
    // until Resume calls Finish again.
    if (entry.handle && entry.id != runningId) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void RoutineRunner::Stop(RoutineId id) {
    for (Entry& entry : entries) {
        if (entry.id == id && !entry.finished) Finish(entry);
    }
}

void RoutineRunner::StopAll(const Component& owner) {
    for (Entry& entry : entries) {
        if (entry.ownerRaw == &owner && !entry.finished) Finish(entry);
    }
}

void RoutineRunner::StopAll(const SceneObject& owner) {
    for (Entry& entry : entries) {
        // This reads through ownerRaw, so the owner of each unfinished entry must still be in
        // memory.
        if (!entry.finished && &entry.ownerRaw->sceneObject() == &owner) Finish(entry);
    }
}

void RoutineRunner::ResumeFrameWaits() {
    ResumeWhere([this](const Entry& entry) {
        // The frame test makes even a wait of zero seconds last until the next frame.
        return nowFrame > entry.suspendFrame &&
               (entry.wait == WaitKind::Frame || (entry.wait == WaitKind::Seconds && nowTime >= entry.wake));
    });
}

void RoutineRunner::ResumePhysicsWaits() {
    ResumeWhere([this](const Entry& entry) { return entry.wait == WaitKind::PhysicsStep && nowStep > entry.suspendStep; });
}

template <class Due>
void RoutineRunner::ResumeWhere(const Due& due) {
    // Routines started meanwhile wait for the next chance: only look at the ones there are now.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries[i];
        if (entry.finished) continue;
        // A routine whose owner is gone is dropped here, whether or not its wait is over.
        if (!entry.owner) {
            Finish(entry);
            continue;
        }
        if (due(entry)) Resume(i);
    }
    Compact();
}

void RoutineRunner::Compact() {
    // Resume and ResumeWhere hold indices into the list across a resume, so nothing may be erased
    // until the outermost one has returned.
    if (resumeDepth > 0) return;
    for (Entry& entry : entries) {
        if (entry.finished && entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.finished; }), entries.end());
}

std::size_t RoutineRunner::runningCount() const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.finished; }));
}

}  // namespace engine
