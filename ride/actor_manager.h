// The scene's registry of passenger templates: the wagons ask it for a random one for every seat.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"

#include <vector>

class Npc;

class ActorManager : public engine::Component {
public:
    // Set at creation, never cleared; a destroyed registry reads as absent.
    static inline engine::Ref<ActorManager> Instance;

    float Imer = 0;  // 0 .. 1 in the scene data; nothing reads it
    std::vector<engine::Ref<Npc>> Npcs;  // dormant passenger templates

    // A uniformly random template (not a clone); empty (logged) when Npcs holds none.
    engine::Ref<Npc> GetRandomNpc();

protected:
    // A second registry removes its whole scene object.
    void Awake() override;

private:
    engine::MissingReference missing;
};
