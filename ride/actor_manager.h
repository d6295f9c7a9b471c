// The scene's registry of passenger templates: the wagons ask it for a random one for every seat.
#pragma once

#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "toolkit/scene_singleton.h"

#include <vector>

class Npc;

class ActorManager : public SceneSingleton<ActorManager, DuplicateRemoval::SceneObject> {
public:
    float Imer = 0;  // 0 .. 1 in the scene data; nothing reads it
    std::vector<engine::Ref<Npc>> Npcs;  // dormant passenger templates

    // A uniformly random template (not a clone); empty (logged) when Npcs holds none.
    engine::Ref<Npc> GetRandomNpc();

private:
    engine::MissingReference missing;
};
