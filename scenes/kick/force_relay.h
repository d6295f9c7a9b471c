// Hands the kick over from the kicker's clip to both fallers: one strength, one call of Fall each.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "fall/ai_character.h"
#include "fall/fall_player.h"

namespace scenes {

// Sits on the object of the kicker's animator, whose clip events call HandOverKick.
class KickForceRelay : public engine::Component {
public:
    float KickForce = 10;
    engine::Ref<FallPlayer> Player;
    engine::Ref<AICharacter> Rival;

    KickForceRelay() { RegisterOperation("HandOverKick", &KickForceRelay::HandOverKick); }

    // Player first, then the rival; a missing one is reported and the other is still kicked.
    void HandOverKick();

private:
    engine::MissingReference missing;
};

}  // namespace scenes
