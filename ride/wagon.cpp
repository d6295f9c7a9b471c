#include "ride/wagon.h"

#include "data/data_manager.h"
#include "data/upgrade_manager.h"
#include "engine/anim/particle_system.h"
#include "engine/core/world.h"
#include "engine/path/path_creator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_runner.h"
#include "ride/launch_pull.h"
#include "ride/level_fail.h"
#include "ride/wagon_part.h"
#include "toolkit/touch_manager.h"

#include <utility>

namespace {
// What the wagon may find missing when it needs it; each is logged once. Its path may come later (SetPath).
constexpr const char* NoPath = "Wagon has no pathCreator to ride";
constexpr const char* NoGamePlay = "Wagon has no GamePlayManager in the scene";
constexpr const char* NoTouch = "Wagon has no TouchManager in the scene";

// The player can afford every upgrade on this kind of level.
constexpr int LevelCurrency = 10'000'000;
// The wagon rides this far above the path, along its own up axis.
constexpr float RideHeight = 2;
// A sideways throw's impulse, times the pull.
constexpr float ThrowStrength = 50;
// A weak launch rolls to a stop over this long, and the level is lost when it stands.
constexpr float StopSeconds = 3;
constexpr float GlideSeconds = 0.5f;
// SetPath's new path is taken up this long after the call.
constexpr float NewPathSeconds = 0.2f;

// The share of the path's length that `distance` stands for; 0 on a path of no length.
float Fraction(const engine::BezierPath& path, float distance) {
    const float length = path.length();
    return length > 0 ? distance / length : 0.0f;
}
}  // namespace

Wagon::Wagon() : train("Wagon") {}

void Wagon::Awake() { engine::RequireConfigured(*this, "Wagon", {{SpeedParticle, "SpeedParticle"}}); }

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
    if (horizontalPercantage > LaunchPull::SidewaysAllowed) {
        sceneObject().AddComponent<engine::BoxCollider>();
        auto& body = sceneObject().AddComponent<engine::Rigidbody>();
        body.AddForce(own.forward() * ThrowStrength * verticalPercantage, engine::ForceMode::Impulse);
        StartRoutine(FailLevelAfter(SidewaysFailSeconds, *this, missing, NoGamePlay));
        return;
    }
    if (verticalPercantage < LaunchPull::LaunchPullNeeded) {
        willStopValue = true;
        world().service<engine::TweenRunner>().Value(*this, [this] { return speedValue; }, [this](float value) { speedValue = value; }, 0,
                               StopSeconds);
        StartRoutine(FailLevelAfter(StopSeconds, *this, missing, NoGamePlay));
    }
    if (!missing.Check(*this, pathCreator, NoPath)) return;
    const engine::BezierPath& path = pathCreator->path;
    const glm::vec3 onPath = path.GetPointAtTime(Fraction(path, distanceTravelled), engine::EndOfPathInstruction::Loop);
    world().service<engine::TweenRunner>().Move(own, onPath + RideHeight * own.up(), GlideSeconds).OnComplete(*this, [this] {
        WagonReachToRollerRoad();
    });
}

void Wagon::WagonReachToRollerRoad() {
    isWagonOnRoad = true;
    if (willStopValue) return;
    if (missing.Check(*this, VelkTools::TouchManager::Instance, NoTouch)) {
        VelkTools::TouchManager::Instance->onTouchBegan.Subscribe(this, &Wagon::TouchBegan);
    }
}

void Wagon::TouchBegan(VelkTools::TouchInput) {
    speedValue = taps.Tap({StartSpeed, MaxSpeed, FirstParticleSpeed, MaxParticleSpeed}, SpeedParticle.get());
}

void Wagon::SetCruise(float startSpeed, float maxSpeed) {
    const bool cruising = speedValue == StartSpeed && taps.count() == 0 && !willStopValue;
    StartSpeed = startSpeed;
    MaxSpeed = maxSpeed;
    if (cruising) speedValue = StartSpeed;
}

void Wagon::SetPath(engine::Ref<engine::PathCreator> _pathCreator) {
    StartRoutine(SetPathRoutine(std::move(_pathCreator)));
}

engine::Routine Wagon::SetPathRoutine(engine::Ref<engine::PathCreator> newPath) {
    co_await engine::WaitSeconds{NewPathSeconds};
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
    if (ReachedPathEnd()) isWagonOnRoad = false;
}

bool Wagon::ReachedPathEnd() const {
    return pathCreator && distanceTravelled >= EndShare * pathCreator->path.length();
}
