/*
 * Measures a level's flight and pays for it. Start and again OnGameStart note the currency, and
 * coinsEarned compares the present amount with that note. Land stores the distance, then the best,
 * then pays through Hud.
 */
#include "scenes/shared/flight_record.h"

#include "data/data_manager.h"
#include "engine/platform/player_prefs.h"
#include "flow/game_play_manager.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace scenes {

void FlightRecord::Start() {
    startCurrency = DataManager::Currency();
    if (!missing.Check(*this, GamePlayManager::Instance, "FlightRecord has no GamePlayManager in the scene")) return;
    GamePlayManager::Instance->OnGameStart.Subscribe(this, &FlightRecord::OnGameStart);
}

void FlightRecord::OnGameStart() { startCurrency = DataManager::Currency(); }

int FlightRecord::BestDistance() { return std::max(0, engine::PlayerPrefs::GetInt(BestKey, 0)); }

int FlightRecord::coinsEarned() const {
    // Widened to 64 bits before subtracting, so the difference cannot overflow; it is negative
    // when more was spent than earned.
    const std::int64_t earned = static_cast<std::int64_t>(DataManager::Currency()) - startCurrency;
    return static_cast<int>(std::clamp<std::int64_t>(earned, INT_MIN, INT_MAX));
}

void FlightRecord::Land(glm::vec3 at) {
    if (hasLanded) return;
    hasLanded = true;
    flown = glm::length(glm::vec2(at.x - From.x, at.z - From.z));
    // Capped before the cast, because a float beyond int's range has no defined conversion. A
    // flight of 57.9 counts as 57, and equalling the best is no new best.
    const int metres = static_cast<int>(std::min(std::floor(flown), 1e6f));
    if (metres > BestDistance()) {
        newBest = true;
        engine::PlayerPrefs::SetInt(BestKey, metres);
    }
    if (MetresPerCoin <= 0) return;
    if (!missing.Check(*this, Hud, "FlightRecord has no Hud; the distance pays no coin")) return;
    // With the defaults, 57 metres pay 5 coins and 400 pay 25, the cap.
    const int coins = static_cast<int>(std::min(flown / MetresPerCoin, static_cast<float>(std::max(0, MaxDistanceCoins))));
    for (int i = 0; i < coins; ++i) Hud->CreateCoin(at);
}

}  // namespace scenes
