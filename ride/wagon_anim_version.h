// The launched wagon: decides the launch from the sling's pull, rides the road animation, speeds up on taps,
// builds its train of cars and passengers, and hands over to physics at the road's end.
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
class Animator;
class ParticleSystem;
}  // namespace engine

class Npc;
class WagonFallDown;
class WagonPart;

class WagonAnimVersion : public engine::Component {
public:
    engine::Ref<engine::Transform> StartPoint;  // where a good launch puts the wagon (world pose)
    float StartSpeed = 1;                       // cruising playback speed of the ride
    float MaxSpeed = 1.3f;                      // playback speed after TapSpeedUp::MaxTapCount taps
    bool isWagonOnRoad = false;                 // kept for the scene data; nothing reads it
    engine::Ref<WagonPart> WagonPartTemplate;   // a dormant car template, cloned per extra car
    std::vector<engine::Ref<engine::Transform>> FirstSeats;  // the wagon's own seats, in seating order
    engine::Ref<engine::ParticleSystem> SpeedParticle;       // its object should start inactive
    float FirstParticleSpeed = 5;
    float MaxParticleSpeed = 50;
    bool IsRoadFinish = false;  // true once the ride animation has ended

    // Registers "OnAnimFinish" for the ride clip's last-frame event.
    WagonAnimVersion();

    // The sling lets go: fails sideways (beyond the sideways limit), launches (a strong pull) or fails weak.
    void OnSlingRelease(float horizontalPercantage, float verticalPercantage);
    // The ride animation has reached its end.
    void OnAnimFinish();
    // The falling wagon touched the ground.
    void OnHitGround();

    // On the road: from the arrival at the road's start (the ride clip plays) until the ride's end.
    bool isRiding() const;
    float speed() const { return _speed; }
    int tapCount() const { return taps.count(); }
    bool willStop() const { return willStopValue; }
    const std::vector<engine::Ref<engine::Transform>>& seats() const { return train.seats(); }
    const std::vector<engine::Ref<Npc>>& npcs() const { return npcList; }
    // The cars cloned so far, in the order they were added.
    const std::vector<engine::Ref<WagonPart>>& parts() const { return train.parts(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void SetSpeed(float value);
    void SetWagonParts();
    void UpgradeWagonPart(UpgradeTypes upgradeTypes);
    // Clones a random passenger onto the seat and keeps it; null (logged once) when there is none to clone.
    Npc* SeatPassenger(const engine::Ref<engine::Transform>& seat);
    void WagonReachToRollerRoad();
    void TouchBegan(VelkTools::TouchInput touch);
    // A failed launch: the wagon leaves under physics with an impulse along its forward axis.
    void ShootOff(float strength);
    engine::Routine RoadRoutine();

    engine::Ref<engine::Animator> animator;
    engine::Ref<WagonFallDown> wagonFallDown;
    float _speed = 1;
    TapSpeedUp taps;
    bool willStopValue = false;
    WagonTrain train;
    std::vector<engine::Ref<Npc>> npcList;
    engine::MissingReference missing;
};
