#include "scenes/kick/force_relay.h"

namespace scenes {

void KickForceRelay::HandOverKick() {
    if (Player) {
        Player->Fall(KickForce);
    } else {
        missing.Report(*this, "no Player configured to hand the kick to");
    }
    if (Rival) {
        Rival->Fall(KickForce);
    } else {
        missing.Report(*this, "no Rival configured to hand the kick to");
    }
}

}  // namespace scenes
