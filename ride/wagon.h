// The path-following wagon: builds its cars and passengers from the wagon-count upgrade, takes the sling's
// release, glides onto its path and rides it at a speed the player's taps raise, stopping near the path's end.
#pragma once

#include "data/upgrade_types.h"
#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "ride/tap_speed_up.h"
#include "ride/wagon_train.h"
#include "toolkit/touch_input.h"

#include <vector>

namespace engine {
class ParticleSystem;
class PathCreator;
}  // namespace engine

class WagonPart;

class Wagon : public engine::Component {
public:
    float StartSpeed = 5;  // path units per second when riding starts, and the low end of the tap speed-up
    float MaxSpeed = 30;   // the speed after maxTapCount taps
    engine::Ref<engine::PathCreator> pathCreator;  // the path ridden; SetPath replaces it
    float distanceTravelled = 0;                   // along the path so far
    bool isWagonOnRoad = false;                    // while set, the wagon follows the path every frame
    engine::Ref<WagonPart> WagonPartTemplate;      // a dormant car template, cloned per extra car
    std::vector<engine::Ref<engine::Transform>> FirstSeats;  // the wagon's own seats, in seating order
    engine::Ref<engine::ParticleSystem> SpeedParticle;       // its object should start inactive
    float FirstParticleSpeed = 5;
    float MaxParticleSpeed = 50;

    // Riding ends this share of the way along the path.
    static constexpr float EndShare = 0.99f;

    Wagon();

    // The sling lets go: thrown off sideways (> 0.2), or onto the path, rolling to a stop when weak (< 0.6).
    void OnSlingRelease(float horizontalPercantage, float verticalPercantage);
    // 0.2 s from now the wagon rides `_pathCreator` from its start at StartSpeed.
    void SetPath(engine::Ref<engine::PathCreator> _pathCreator);

    // Whether the wagon has come to the end of its path (EndShare of its length); false without a path.
    bool ReachedPathEnd() const;

    // Sets StartSpeed and MaxSpeed (an upgrade's cruise); before the first tap the speed follows at once.
    void SetCruise(float startSpeed, float maxSpeed);

    float speed() const { return speedValue; }
    int tapCount() const { return taps.count(); }
    bool willStop() const { return willStopValue; }
    // All seats: FirstSeats, then each extra car's, in the order the cars were added.
    const std::vector<engine::Ref<engine::Transform>>& seats() const { return train.seats(); }
    // The cars cloned so far, in the order they were added.
    const std::vector<engine::Ref<WagonPart>>& parts() const { return train.parts(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetWagonParts();
    void UpgradeWagonPart(UpgradeTypes upgradeTypes);
    void WagonReachToRollerRoad();
    void TouchBegan(VelkTools::TouchInput touch);
    void Move();
    engine::Routine SetPathRoutine(engine::Ref<engine::PathCreator> newPath);

    float speedValue = 5;
    TapSpeedUp taps;
    bool willStopValue = false;
    WagonTrain train;
    engine::MissingReference missing;
};
