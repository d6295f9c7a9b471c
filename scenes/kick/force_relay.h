// Hands the kick over from the kicker's clip to both fallers, one call of Fall each: the player's kick grows with
// the Speed upgrade (its square root: a flight's length grows with the square of the kick), the rival's with
// the level, so a player who buys nothing and never taps falls behind within a few levels.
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
    float RivalGrowthPerLevel = 0.4f;  // the rival's kick over KickForce, per level played before
    float MaxRivalGrowth = 2.5f;       // the rival's kick stops growing at KickForce times this

    float PlayerKickForce() const;
    float RivalKickForce() const;
    engine::Ref<FallPlayer> Player;
    engine::Ref<AICharacter> Rival;

    KickForceRelay() { RegisterOperation("HandOverKick", &KickForceRelay::HandOverKick); }

    // Player first, then the rival; a missing one is reported and the other is still kicked.
    void HandOverKick();

private:
    engine::MissingReference missing;
};

}  // namespace scenes
