#include "ride/wagon.h"

#include "data/data_manager.h"
#include "data/upgrade_manager.h"
#include "engine/anim/particle_system.h"
#include "engine/core/world.h"
#include "engine/path/path_creator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_runner.h"
#include "flow/game_play_manager.h"
#include "ride/wagon_part.h"
#include "toolkit/touch_manager.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {
// What the wagon may find missing in its scene data; each is logged once.
constexpr const char* NoPath = "Wagon has no pathCreator to ride";
constexpr const char* NoGamePlay = "Wagon has no GamePlayManager in the scene";
constexpr const char* NoTouch = "Wagon has no TouchManager in the scene";
constexpr const char* NoParticle = "Wagon has no SpeedParticle";

// The player can afford every upgrade on this kind of level.
constexpr int LevelCurrency = 10'000'000;
// The wagon rides this far above the path, along its own up axis.
constexpr float RideHeight = 2;
constexpr float SidewaysLimit = 0.2f;
constexpr float WeakPullLimit = 0.6f;
constexpr float ThrowStrength = 50;
constexpr float StopSeconds = 3;
constexpr float GlideSeconds = 0.5f;
// Riding ends this close to the path's end.
constexpr float EndShare = 0.99f;

// The share of the path's length that `distance` stands for; 0 on a path of no length.
float Fraction(const engine::BezierPath& path, float distance) {
    const float length = path.length();
    return length > 0 ? distance / length : 0.0f;
}
}  // namespace

Wagon::Wagon() : train("Wagon") {}

void Wagon::Start() {
    DataManager::SetCurrency(LevelCurrency);
    SetWagonParts();
    // A missing UpgradeManager was reported by the set-up above, which needs it first.
    if (UpgradeManager::Instance) UpgradeManager::Instance->OnUpgrade.Subscribe(this, &Wagon::UpgradeWagonPart);
    speedValue = StartSpeed;
}

void Wagon::SetWagonParts() {
    train.Build(*this, FirstSeats, WagonPartTemplate);
    // This wagon keeps no list of its passengers and leaves their seat flags as the template has them.
    for (const engine::Ref<engine::Transform>& seat : train.seats()) train.SeatPassenger(*this, seat);
}

void Wagon::UpgradeWagonPart(UpgradeTypes upgradeTypes) {
    if (upgradeTypes != UpgradeTypes::WagonCount) return;
    WagonPart* const part = train.AddNextPart(*this, WagonPartTemplate);
    if (!part) return;
    for (const engine::Ref<engine::Transform>& seat : part->Seats) train.SeatPassenger(*this, seat);
}

void Wagon::OnSlingRelease(float horizontalPercantage, float verticalPercantage) {
    engine::Transform& own = transform();
    own.SetParent(nullptr, true);
    if (horizontalPercantage > SidewaysLimit) {
        sceneObject().AddComponent<engine::BoxCollider>();
        auto& body = sceneObject().AddComponent<engine::Rigidbody>();
        body.AddForce(own.forward() * ThrowStrength * verticalPercantage, engine::ForceMode::Impulse);
        StartRoutine(FailRoutine(2));
        return;
    }
    if (verticalPercantage < WeakPullLimit) {
        willStopValue = true;
        world().service<engine::TweenRunner>().Value(*this, [this] { return speedValue; }, [this](float value) { speedValue = value; }, 0,
                               StopSeconds);
        StartRoutine(FailRoutine(StopSeconds));
    }
    if (!missing.Check(*this, pathCreator, NoPath)) return;
    const engine::BezierPath& path = pathCreator->path;
    const glm::vec3 onPath = path.GetPointAtTime(Fraction(path, distanceTravelled), engine::EndOfPathInstruction::Loop);
    world().service<engine::TweenRunner>().Move(own, onPath + RideHeight * own.up(), GlideSeconds).OnComplete(*this, [this] {
        WagonReachToRollerRoad();
    });
}

engine::Routine Wagon::FailRoutine(float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) GamePlayManager::Instance->LevelFailed();
}

void Wagon::WagonReachToRollerRoad() {
    isWagonOnRoad = true;
    if (willStopValue) return;
    if (missing.Check(*this, VelkTools::TouchManager::Instance, NoTouch)) {
        VelkTools::TouchManager::Instance->onTouchBegan.Subscribe(this, &Wagon::TouchBegan);
    }
}

void Wagon::TouchBegan(VelkTools::TouchInput) {
    // Counting goes on past maxTapCount (only the speed stops growing); saturate rather than overflow.
    if (tapCountValue < INT_MAX) ++tapCountValue;
    const float t = std::clamp(static_cast<float>(tapCountValue) / static_cast<float>(maxTapCount), 0.0f, 1.0f);
    speedValue = StartSpeed + (MaxSpeed - StartSpeed) * t;
    if (tapCountValue < 3 || !missing.Check(*this, SpeedParticle, NoParticle)) return;
    if (tapCountValue == 3) SpeedParticle->sceneObject().SetActive(true);
    SpeedParticle->startSpeed = FirstParticleSpeed + (MaxParticleSpeed - FirstParticleSpeed) * t;
}

void Wagon::SetPath(engine::Ref<engine::PathCreator> _pathCreator) {
    StartRoutine(SetPathRoutine(std::move(_pathCreator)));
}

engine::Routine Wagon::SetPathRoutine(engine::Ref<engine::PathCreator> newPath) {
    co_await engine::WaitSeconds{0.2f};
    pathCreator = newPath;
    speedValue = StartSpeed;
    distanceTravelled = 0;
}

void Wagon::Update() {
    if (isWagonOnRoad) Move();
}

void Wagon::Move() {
    if (!missing.Check(*this, pathCreator, NoPath)) return;
    const engine::BezierPath& path = pathCreator->path;
    distanceTravelled += time().deltaTime * speedValue;
    const float f = Fraction(path, distanceTravelled);
    engine::Transform& own = transform();
    // The lift uses the up axis of the pose before this step turns the wagon.
    const glm::vec3 lift = RideHeight * own.up();
    own.SetPosition(path.GetPointAtTime(f, engine::EndOfPathInstruction::Loop) + lift);
    own.SetRotation(path.GetRotationAtTime(f, engine::EndOfPathInstruction::Loop));
    if (distanceTravelled >= EndShare * path.length()) isWagonOnRoad = false;
}
