// One level's flight: where it left from and landed, the coins the level earned, and this game's best distance
// (kept in the player data under "BestDistance", in whole metres). A landing pays a coin per MetresPerCoin.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "flow/game_menu_handler.h"

#include <glm/vec3.hpp>

namespace scenes {

class FlightRecord : public engine::Component {
public:
    static constexpr const char* BestKey = "BestDistance";

    glm::vec3 From{0, 0, 0};  // where the flight starts; the distance is measured across the ground from here
    float MetresPerCoin = 10;
    int MaxDistanceCoins = 25;  // a record flight pays well, not a fortune
    engine::Ref<GameMenuHandler> Hud;  // pays the distance's coins

    // The first landing of the level counts: its distance, the best kept, its coins paid over `at`.
    void Land(glm::vec3 at);

    bool landed() const { return hasLanded; }
    float distance() const { return flown; }
    // Whether this level's flight beat the best before it.
    bool isNewBest() const { return newBest; }
    static int BestDistance();
    // Currency now minus currency at the level's start (after the start page's purchases).
    int coinsEarned() const;

protected:
    void Start() override;

private:
    void OnGameStart();

    bool hasLanded = false;
    bool newBest = false;
    float flown = 0;
    int startCurrency = 0;
    engine::MissingReference missing;
};

}  // namespace scenes
