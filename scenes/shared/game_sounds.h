// The level's sounds that every game shares: the music (the start page's loop, cross-faded to the play loop at the
// start and back after the end), the won and lost jingles, a purchase, and each coin arriving in the counter (its
// chime stepping up through a burst of coins). Applies the player's sound switches when the scene starts.
#pragma once

#include "data/upgrade_types.h"
#include "engine/core/component.h"
#include "engine/core/missing_reference.h"

namespace scenes {

class GameSounds : public engine::Component {
public:
    // Seconds without a coin after which the next coin's chime starts again from the bottom of its run.
    float burstGap = 0.6f;
    float musicFadeSeconds = 1.5f;

protected:
    void Start() override;

private:
    void OnGameStart();
    void OnLevelEnd(bool completed);
    void OnUpgrade(UpgradeTypes type);
    void OnCurrencyUpdate();

    int lastCurrency = 0;
    int burstCount = 0;
    float lastCoinTime = -1000;
    engine::MissingReference missing;
};

}  // namespace scenes
