// Ends a kick-and-fall level once the player has landed: completed when it got further along -z than the rival.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "fall/ai_character.h"
#include "fall/fall_player.h"
#include "scenes/shared/flight_record.h"

#include <optional>

namespace scenes {

class KickLevelEnd : public engine::Component {
public:
    engine::Ref<FallPlayer> Player;
    engine::Ref<AICharacter> Rival;
    engine::Ref<FlightRecord> Record;  // told where the player landed
    // How long a landed player waits for a rival still on its way; then the rival's place then counts.
    float RivalWaitSeconds = 6;
    // A level whose player has not landed this long after the start (it left the ground) is failed.
    float LevelTimeLimit = 180;

    bool hasEnded() const { return ended; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnGameStart();
    void End(bool isWin);

    std::optional<float> startTime;
    std::optional<float> playerLandingZ;
    std::optional<float> rivalLandingZ;
    float playerLandingTime = 0;
    bool ended = false;
    engine::MissingReference missing;
};

}  // namespace scenes
