#include "ride/wagon_anim_version.h"

#include "data/upgrade_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_runner.h"
#include "ride/camera_follow.h"
#include "ride/launch_pull.h"
#include "ride/level_fail.h"
#include "ride/npc.h"
#include "ride/wagon_fall_down.h"
#include "ride/wagon_part.h"
#include "toolkit/touch_manager.h"

#include <cstddef>

namespace {
// The scene's singletons it may find missing when it needs them; each is logged once.
constexpr const char* NoCamera = "WagonAnimVersion has no CameraFollow in the scene";
constexpr const char* NoGamePlay = "WagonAnimVersion has no GamePlayManager in the scene";
constexpr const char* NoTouch = "WagonAnimVersion has no TouchManager in the scene";

// A sideways throw's impulse along the wagon's forward axis; a weak launch's nudge.
constexpr float ThrowStrength = 20;
constexpr float WeakPushStrength = 10;
// A weak launch ends the level this long after the release.
constexpr float WeakFailSeconds = 1;
// A good launch glides onto the road's start in this long.
constexpr float GlideSeconds = 1.25f;
// The ride starts at this playback speed and eases to StartSpeed over SettleSeconds; taps count from then on.
constexpr float ArrivalSpeed = 1.5f;
constexpr float SettleSeconds = 1;
// At the road's end the wagon turns to this pose while it flies.
constexpr float FlightPitch = 25;
constexpr float FlightYaw = -90;
constexpr float FlightTurnSeconds = 3;
}  // namespace

WagonAnimVersion::WagonAnimVersion() : train("WagonAnimVersion") {
    RegisterOperation("OnAnimFinish", &WagonAnimVersion::OnAnimFinish);
}

void WagonAnimVersion::Awake() {
    animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    wagonFallDown = engine::Ref<WagonFallDown>(GetComponent<WagonFallDown>());
    engine::RequireConfigured(*this, "WagonAnimVersion",
                              {{animator, "Animator on its object"},
                               {wagonFallDown, "WagonFallDown on its object"},
                               {GetComponent<engine::Rigidbody>(), "Rigidbody on its object"},
                               {GetComponent<engine::BoxCollider>(), "BoxCollider on its object"},
                               {StartPoint, "StartPoint"},
                               {SpeedParticle, "SpeedParticle"}});
    // The ride must not play until a launch succeeds.
    if (animator) animator->SetEnabled(false);
}

void WagonAnimVersion::Start() {
    SetWagonParts();
    // A missing UpgradeManager was reported by the set-up above, which needs it first.
    if (UpgradeManager::Instance) {
        UpgradeManager::Instance->OnUpgrade.Subscribe(this, &WagonAnimVersion::UpgradeWagonPart);
    }
    SetSpeed(StartSpeed);
}

bool WagonAnimVersion::isRiding() const { return animator && animator->enabled() && !IsRoadFinish; }

void WagonAnimVersion::SetSpeed(float value) {
    _speed = value;
    if (animator) animator->speed = value;
}

Npc* WagonAnimVersion::SeatPassenger(const engine::Ref<engine::Transform>& seat) {
    Npc* const npc = train.SeatPassenger(*this, seat);
    if (npc) npcList.emplace_back(*npc);
    return npc;
}

void WagonAnimVersion::SetWagonParts() {
    train.Build(*this, FirstSeats, WagonPartTemplate);
    const std::vector<engine::Ref<engine::Transform>>& seats = train.seats();
    for (std::size_t i = 0; i < seats.size(); ++i) {
        Npc* const npc = SeatPassenger(seats[i]);
        if (!npc) continue;
        npc->IsInFront = i < 2;
        npc->IsRight = i % 2 == 1;
    }
}

void WagonAnimVersion::UpgradeWagonPart(UpgradeTypes upgradeTypes) {
    if (upgradeTypes != UpgradeTypes::WagonCount) return;
    WagonPart* const part = train.AddNextPart(*this, WagonPartTemplate);
    if (!part) return;
    // The flags of these passengers stay as their template had them.
    for (const engine::Ref<engine::Transform>& seat : part->Seats) SeatPassenger(seat);
}

void WagonAnimVersion::OnSlingRelease(float horizontalPercantage, float verticalPercantage) {
    transform().SetParent(nullptr, true);
    if (horizontalPercantage > LaunchPull::SidewaysAllowed) {
        ShootOff(ThrowStrength);
        // Deliberate: the game has always logged this bare marker on a sideways launch; traces rely on it.
        engine::Log::Info("1");
        StartRoutine(FailLevelAfter(SidewaysFailSeconds, *this, missing, NoGamePlay));
    } else if (verticalPercantage >= LaunchPull::LaunchPullNeeded) {
        if (StartPoint) {
            engine::TweenRunner& tweens = world().service<engine::TweenRunner>();
            tweens.Move(transform(), StartPoint->position(), GlideSeconds).OnComplete(*this, [this] {
                WagonReachToRollerRoad();
            });
            tweens.Rotate(transform(), StartPoint->rotation(), GlideSeconds);
        }
        if (missing.Check(*this, CameraFollow::Instance, NoCamera)) {
            CameraFollow::Instance->RollerStart();
        }
    } else {
        willStopValue = true;
        ShootOff(WeakPushStrength);
        StartRoutine(FailLevelAfter(WeakFailSeconds, *this, missing, NoGamePlay));
    }
}

void WagonAnimVersion::ShootOff(float strength) {
    if (engine::Rigidbody* const body = GetComponent<engine::Rigidbody>()) {
        body->SetKinematic(false);
        body->AddForce(transform().forward() * strength, engine::ForceMode::Impulse);
    }
    if (engine::BoxCollider* const box = GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    // The player sees where the failed launch went.
    if (CameraFollow::Instance) CameraFollow::Instance->FollowFailedLaunch();
}

void WagonAnimVersion::WagonReachToRollerRoad() { StartRoutine(RoadRoutine()); }

engine::Routine WagonAnimVersion::RoadRoutine() {
    if (animator) animator->SetEnabled(true);
    SetSpeed(ArrivalSpeed);
    if (willStopValue) co_return;
    world().service<engine::TweenRunner>().Value(*this, [this] { return _speed; },
                                                 [this](float value) { SetSpeed(value); }, StartSpeed, SettleSeconds);
    co_await engine::WaitSeconds{SettleSeconds};
    if (missing.Check(*this, VelkTools::TouchManager::Instance, NoTouch)) {
        VelkTools::TouchManager::Instance->onTouchBegan.Subscribe(this, &WagonAnimVersion::TouchBegan);
    }
}

void WagonAnimVersion::TouchBegan(VelkTools::TouchInput) {
    SetSpeed(taps.Tap({StartSpeed, MaxSpeed, FirstParticleSpeed, MaxParticleSpeed}, SpeedParticle.get()));
}

void WagonAnimVersion::OnAnimFinish() {
    IsRoadFinish = true;
    // A disabled animator holds the last frame's pose.
    if (animator) animator->SetEnabled(false);
    if (VelkTools::TouchManager::Instance) {
        VelkTools::TouchManager::Instance->onTouchBegan.Unsubscribe(this, &WagonAnimVersion::TouchBegan);
    }
    if (wagonFallDown) wagonFallDown->OnRoadFinish();
    if (SpeedParticle) SpeedParticle->sceneObject().SetActive(false);
    for (const engine::Ref<Npc>& npc : npcList) {
        if (npc) npc->OnRoadFinish();
    }
    if (missing.Check(*this, CameraFollow::Instance, NoCamera)) {
        CameraFollow::Instance->OnRollerFinish();
    }
    world().service<engine::TweenRunner>().Rotate(transform(), engine::Euler(FlightPitch, FlightYaw, 0), FlightTurnSeconds);
}

void WagonAnimVersion::OnHitGround() {
    for (const engine::Ref<Npc>& npc : npcList) {
        if (npc) npc->OnHitGround();
    }
}
