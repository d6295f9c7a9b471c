// On each crashable prop: the player's first knock of it pays a pop-and-fly coin on the HUD from where it stood.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "flow/game_menu_handler.h"
#include "scenes/shared/knock_tally.h"

// Knockers are the player's bodies only: the falling wagon (WagonFallDown) of the sling game and the FallPlayer
// of the kick game, on the entering collider's object or its body's; the AI rival pays nothing.
class CoinOnKnock : public engine::Component {
public:
    engine::Ref<GameMenuHandler> Hud;
    engine::Ref<scenes::KnockTally> Tally;  // counts the knock, when there is one

    bool knocked() const { return isKnocked; }

protected:
    // The prop's side of the knock: the player's trigger volume (or body) enters the prop.
    void OnTriggerEnter(engine::Collider& other) override;
    // A knocked prop crashing into the ground or another prop hard enough is heard.
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool isKnocked = false;
    float nextCrash = 0;
    engine::MissingReference missing;
};
