/*
 * Carries the wagon from the sling's release to the landing. OnSlingRelease picks one of two ways:
 * a failed launch goes through ShootOff and FailRoutine, while a good one tweens to StartPoint and
 * then runs RoadRoutine, which starts the animator and lets taps in. OnAnimFinish ends that ride
 * and hands the wagon to WagonFallDown, which calls OnHitGround on landing. The passengers
 * gathered in npcList while seating are the ones told of both moments.
 */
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
#include "flow/game_play_manager.h"
#include "ride/camera_follow.h"
#include "ride/npc.h"
#include "ride/wagon_fall_down.h"
#include "ride/wagon_part.h"
#include "toolkit/touch_manager.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace {
// What the wagon may find missing in its scene data; each is logged once.
constexpr const char* NoAnimator = "WagonAnimVersion has no Animator on its object";
constexpr const char* NoFallDown = "WagonAnimVersion has no WagonFallDown on its object";
constexpr const char* NoStartPoint = "WagonAnimVersion has no StartPoint";
constexpr const char* NoCamera = "WagonAnimVersion has no CameraFollow in the scene";
constexpr const char* NoBody = "WagonAnimVersion has no Rigidbody on its object";
constexpr const char* NoBox = "WagonAnimVersion has no BoxCollider on its object";
constexpr const char* NoGamePlay = "WagonAnimVersion has no GamePlayManager in the scene";
constexpr const char* NoTouch = "WagonAnimVersion has no TouchManager in the scene";
constexpr const char* NoParticle = "WagonAnimVersion has no SpeedParticle";
}  // namespace

WagonAnimVersion::WagonAnimVersion() : train("WagonAnimVersion") {
    RegisterOperation("OnAnimFinish", &WagonAnimVersion::OnAnimFinish);
}

void WagonAnimVersion::Awake() {
    animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    // The ride must not play until a launch succeeds.
    if (missing.Check(*this, animator, NoAnimator)) animator->SetEnabled(false);
    wagonFallDown = engine::Ref<WagonFallDown>(GetComponent<WagonFallDown>());
    missing.Check(*this, wagonFallDown, NoFallDown);
}

// The train is built before the subscription, so an upgrade finds existing cars to extend.
void WagonAnimVersion::Start() {
    SetWagonParts();
    // A missing UpgradeManager was reported by the set-up above, which needs it first.
    if (UpgradeManager::Instance) {
        UpgradeManager::Instance->OnUpgrade.Subscribe(this, &WagonAnimVersion::UpgradeWagonPart);
    }
    SetSpeed(StartSpeed);
}

bool WagonAnimVersion::isRiding() const { return animator && animator->enabled() && !IsRoadFinish; }

// Every speed change passes through here, which keeps _speed equal to the animator's playback
// speed. _speed is stored even without an animator, because the tween in RoadRoutine reads it
// back.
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
    // The flags come from the seat's index, so a seat left empty does not shift the others: seat 1
    // is front and right, seat 2 is neither, seat 3 is right only.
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
    // Only the new car's seats are filled below; going through all seats again would seat second
    // passengers in the older cars.
    if (!part) return;
    // The flags of these passengers stay as their template had them.
    for (const engine::Ref<engine::Transform>& seat : part->Seats) SeatPassenger(seat);
}

void WagonAnimVersion::OnSlingRelease(float horizontalPercantage, float verticalPercantage) {
    // The wagon hangs on the sling's bone until now, and TrajectoryController tweens that bone
    // back right after this call; still attached, the wagon would be dragged along.
    transform().SetParent(nullptr, true);
    // Sideways is tested first, so a pull of 0.9 with 0.3 sideways still fails. Exactly 0.2
    // sideways passes, and exactly 0.6 of pull launches.
    if (horizontalPercantage > 0.2f) {
        ShootOff(20);
        // Deliberate: the game has always logged this bare marker on a sideways launch; traces rely on it.
        engine::Log::Info("1");
        StartRoutine(FailRoutine(2));
    } else if (verticalPercantage >= 0.6f) {
        if (missing.Check(*this, StartPoint, NoStartPoint)) {
            engine::TweenRunner& tweens = world().tweens();
            // Both tweens last 1.25 s, so the wagon arrives already turned. Only the move carries
            // the callback, so the road starts once; without a StartPoint it does not start at
            // all.
            tweens.Move(transform(), StartPoint->position(), 1.25f).OnComplete(*this, [this] { WagonReachToRollerRoad(); });
            tweens.Rotate(transform(), StartPoint->rotation(), 1.25f);
        }
        if (missing.Check(*this, CameraFollow::Instance, NoCamera)) {
            CameraFollow::Instance->RollerStart();
        }
    } else {
        willStopValue = true;
        ShootOff(10);
        StartRoutine(FailRoutine(1));
    }
}

void WagonAnimVersion::ShootOff(float strength) {
    engine::Rigidbody* const body = GetComponent<engine::Rigidbody>();
    if (missing.Check(*this, body, NoBody)) {
        // A kinematic body ignores forces, so this has to come before the impulse.
        body->SetKinematic(false);
        body->AddForce(transform().forward() * strength, engine::ForceMode::Impulse);
    }
    engine::BoxCollider* const box = GetComponent<engine::BoxCollider>();
    // WagonFallDown switches this box off in its Awake; without it the thrown wagon would have no
    // box to touch the ground with.
    if (missing.Check(*this, box, NoBox)) box->SetEnabled(true);
    // The player sees where the failed launch went.
    if (CameraFollow::Instance) CameraFollow::Instance->FollowFailedLaunch();
}

engine::Routine WagonAnimVersion::FailRoutine(float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) {
        GamePlayManager::Instance->LevelFailed();
    }
}

void WagonAnimVersion::WagonReachToRollerRoad() { StartRoutine(RoadRoutine()); }

engine::Routine WagonAnimVersion::RoadRoutine() {
    if (animator) animator->SetEnabled(true);
    SetSpeed(1.5f);
    if (willStopValue) co_return;
    world().tweens().Value(*this, [this] { return _speed; }, [this](float value) { SetSpeed(value); }, StartSpeed, 1.0f);
    // Lasts as long as the speed tween above. A tap let in earlier would set a speed that the
    // tween overwrites on its next step.
    co_await engine::WaitSeconds{1};
    if (missing.Check(*this, VelkTools::TouchManager::Instance, NoTouch)) {
        VelkTools::TouchManager::Instance->onTouchBegan.Subscribe(this, &WagonAnimVersion::TouchBegan);
    }
}

void WagonAnimVersion::TouchBegan(VelkTools::TouchInput) {
    // Counting goes on past maxTapCount (only the speed stops growing); saturate rather than overflow.
    if (tapCountValue < INT_MAX) ++tapCountValue;
    const float t = std::clamp(static_cast<float>(tapCountValue) / static_cast<float>(maxTapCount), 0.0f, 1.0f);
    // Worked out from the count each time, not added to the current speed: halfway up the ramp the
    // defaults give 1 + 0.3 * 0.5 = 1.15.
    SetSpeed(StartSpeed + (MaxSpeed - StartSpeed) * t);
    if (!missing.Check(*this, SpeedParticle, NoParticle)) return;
    // Equality switches the object on once, while the line below renews the start speed on each
    // tap from the third on.
    if (tapCountValue == 3) SpeedParticle->sceneObject().SetActive(true);
    if (tapCountValue >= 3) SpeedParticle->startSpeed = FirstParticleSpeed + (MaxParticleSpeed - FirstParticleSpeed) * t;
}

void WagonAnimVersion::OnAnimFinish() {
    IsRoadFinish = true;
    // A disabled animator holds the last frame's pose.
    if (animator) animator->SetEnabled(false);
    // Taps must end with the ride: if it finished after two taps, a third would switch the
    // particle on again after it is hidden below.
    if (VelkTools::TouchManager::Instance) {
        VelkTools::TouchManager::Instance->onTouchBegan.Unsubscribe(this, &WagonAnimVersion::TouchBegan);
    }
    if (missing.Check(*this, wagonFallDown, NoFallDown)) wagonFallDown->OnRoadFinish();
    if (missing.Check(*this, SpeedParticle, NoParticle)) SpeedParticle->sceneObject().SetActive(false);
    for (const engine::Ref<Npc>& npc : npcList) {
        if (npc) npc->OnRoadFinish();
    }
    if (missing.Check(*this, CameraFollow::Instance, NoCamera)) {
        CameraFollow::Instance->OnRollerFinish();
    }
    // WagonFallDown has frozen the body's rotation, so this tween does the turning in flight. A
    // tilted landing within the 3 s cuts it short, because LieLevel kills the wagon's tweens.
    world().tweens().Rotate(transform(), engine::Euler(25, -90, 0), 3);
}

// WagonFallDown writes each passenger's GroundHeight before calling this, so the height is in
// place when they react.
void WagonAnimVersion::OnHitGround() {
    for (const engine::Ref<Npc>& npc : npcList) {
        if (npc) npc->OnHitGround();
    }
}
