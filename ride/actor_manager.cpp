#include "ride/actor_manager.h"

#include "engine/core/world.h"
#include "ride/npc.h"
#include "toolkit/extensions/list_extentions.h"

engine::Ref<Npc> ActorManager::GetRandomNpc() {
    // RandomItem throws on an empty list; an empty registry is scene data to fix, not a crash.
    if (!missing.Check(*this, !Npcs.empty(), "ActorManager has no passenger templates in Npcs")) return {};
    return VelkTools::Extentions::ListExtentions::RandomItem(Npcs, random());
}
