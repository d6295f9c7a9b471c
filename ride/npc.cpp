#include "ride/npc.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"
#include "flow/game_play_manager.h"
#include "toolkit/touch_manager.h"

#include <algorithm>

namespace {
// How far to either side of its heading a thrown passenger may come down.
constexpr float MaxDrift = 1.8f;
}  // namespace

void Npc::Start() {
    animatorRef = engine::Ref<engine::Animator>(sceneObject().GetComponentInChildren<engine::Animator>());
    if (!missing.Check(*this, GamePlayManager::Instance, "Npc finds no GamePlayManager in the scene")) return;
    GamePlayManager::Instance->OnGameStart.Subscribe(this, &Npc::GameStart);
}

void Npc::GameStart() {
    if (!missing.Check(*this, VelkTools::TouchManager::Instance, "Npc finds no TouchManager in the scene")) return;
    VelkTools::TouchManager::Instance->onTouchBegan.Subscribe(this, &Npc::TouchBegan);
}

void Npc::TouchBegan(VelkTools::TouchInput) {
    tapCountValue = std::clamp(tapCountValue + 1, 0, maxTapCount);
    if (missing.Check(*this, animatorRef, "Npc has no Animator on its object or active descendants")) {
        animatorRef->SetFloat("Input", static_cast<float>(tapCountValue) * 0.1f);
    }
}

void Npc::OnRoadFinish() {
    if (VelkTools::TouchManager::Instance) VelkTools::TouchManager::Instance->onTouchBegan.Unsubscribe(this, &Npc::TouchBegan);
}

void Npc::OnHitGround() { StartRoutine(LandingRoutine()); }

engine::Routine Npc::LandingRoutine() {
    engine::Transform& body = transform();
    body.SetParent(nullptr, true);  // leaves the seat where it is
    // Thrown forward over the ground and up in the world, whatever the wagon's tilt, tumbling on the way, and
    // down on the ground it came to, never under it or above it. Most go head over heels once, some twice or
    // backwards; each drifts a little to a side, so a trainload scatters.
    engine::Random& dice = random();
    PassengerThrow::Tumble tumble;
    tumble.turns = (dice.Range(0, 3) == 0 ? 2.0f : 1.0f) * (dice.Range(0, 4) == 0 ? -1.0f : 1.0f);
    tumble.wobble = dice.Range(-35.0f, 35.0f);
    tumble.drift = dice.Range(-MaxDrift, MaxDrift);
    thrown.emplace(PassengerThrow::Start{body.position(), body.rotation(), GroundHeight, TumbleCentre}, tumble);
    world().service<engine::TweenRunner>().Kill(*this);  // a landing again starts from where it is
    Follow(&Npc::FlyTo, PassengerThrow::FlightSeconds);
    if (animatorRef) animatorRef->SetTrigger("Fall");
    co_await engine::WaitSeconds{PassengerThrow::FlightSeconds};
    // Down on its feet, facing world -x; a short bounce and slide further on brings it to rest.
    FlyTo(1);
    Follow(&Npc::BounceTo, PassengerThrow::BounceSeconds);
    if (animatorRef) animatorRef->SetTrigger("HitGround");
    co_await engine::NextFrame{};
}

void Npc::Follow(void (Npc::*step)(float), float seconds) {
    world().service<engine::TweenRunner>()
        .Value(*this, [] { return 0.0f; }, [this, step](float fraction) { (this->*step)(fraction); }, 1, seconds)
        .SetEase(engine::Ease::Linear);
}

void Npc::FlyTo(float fraction) {
    const PassengerPose pose = thrown->Flight(fraction);
    transform().SetPositionAndRotation(pose.position, pose.rotation);
}

void Npc::BounceTo(float fraction) {
    const PassengerPose pose = thrown->Bounce(fraction);
    transform().SetPositionAndRotation(pose.position, pose.rotation);
}
