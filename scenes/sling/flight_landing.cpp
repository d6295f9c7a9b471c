#include "scenes/sling/flight_landing.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "ride/npc.h"
#include "ride/wagon_anim_version.h"

namespace scenes {

void FlightLanding::OnCollisionEnter(const engine::Collision& collision) {
    // Only the throw off the road's end is a flight; a failed launch never reaches the landing field.
    if (collision.collider.tag() != "Ground" || !Wagon || !Wagon->IsRoadFinish) return;
    if (landed) return;
    landed = true;
    if (missing.Check(*this, Record, "FlightLanding has no Record")) Record->Land(transform().position());
    if (!missing.Check(*this, Hud, "FlightLanding has no Hud; the passengers pay no coin")) return;
    for (const engine::Ref<Npc>& npc : Wagon->npcs()) {
        if (npc) Hud->CreateCoin(npc->transform().position());
    }
}

}  // namespace scenes
