#include "ride/trajectory_controller.h"

#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"
#include "flow/game_play_manager.h"
#include "ride/wagon_anim_version.h"
#include "toolkit/touch_manager.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* NoBone = "TrajectoryController has no MainBone";
constexpr const char* NoWagon = "TrajectoryController has no Wagon";
constexpr const char* NoTouchManager = "TrajectoryController has no TouchManager in the scene";

// The frame time the drag's scale was made for: at 60 frames a second the pull is what it always was.
constexpr float DragFrameTime = 1.0f / 60;

// The share of the way from a to b that v has gone, within 0 .. 1; 0 when a and b are equal.
float InverseLerp(float a, float b, float v) {
    if (a == b) return 0;
    return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}
}  // namespace

void TrajectoryController::Start() {
    if (missing.Check(*this, MainBone, NoBone)) slingStartPos = MainBone->localPosition();
    if (missing.Check(*this, GamePlayManager::Instance, "TrajectoryController has no GamePlayManager in the scene")) {
        GamePlayManager::Instance->OnGameStart.Subscribe(this, &TrajectoryController::OnGameStart);
    }
}

void TrajectoryController::OnGameStart() {
    if (!missing.Check(*this, MainBone, NoBone)) return;
    if (missing.Check(*this, Wagon, NoWagon)) {
        engine::Transform& wagon = Wagon->transform();
        wagon.SetParent(MainBone.get(), true);
        wagon.SetLocalPosition(wagonPos);
    }
    SubscribeTouch();
}

LaunchPull::Phase TrajectoryController::launchPhase() const {
    if (released) return Phase::Released;
    if (!listening) return Phase::Idle;
    return pulling ? Phase::Pulling : Phase::Waiting;
}

float TrajectoryController::SignedSidewaysFraction() const {
    if (released) return releasedSideways;
    if (!MainBone) return 0;
    const float y = MainBone->localPosition().y;
    return y < 0 ? -InverseLerp(0, yLimits.x, y) : InverseLerp(0, yLimits.y, y);
}

float TrajectoryController::PullFraction() const {
    if (released) return releasedPull;
    return MainBone ? InverseLerp(0, xLimits.x, MainBone->localPosition().x) : 0.0f;
}

void TrajectoryController::SubscribeTouch() {
    if (!missing.Check(*this, VelkTools::TouchManager::Instance, NoTouchManager)) return;
    VelkTools::TouchManager& touches = *VelkTools::TouchManager::Instance;
    touches.onTouchBegan.Subscribe(this, &TrajectoryController::TouchBegan);
    touches.onTouchMoved.Subscribe(this, &TrajectoryController::OnTouchMoved);
    touches.onTouchEnded.Subscribe(this, &TrajectoryController::OnTouchEnded);
    listening = true;
}

void TrajectoryController::TouchBegan(VelkTools::TouchInput) {
    isTocuh = true;
    pulling = listening && !released;
}

void TrajectoryController::OnTouchMoved(VelkTools::TouchInput touchInput) {
    if (!isTocuh || !MainBone) return;
    const glm::vec2 d = touchInput.DeltaScreenPosition;
    const glm::vec3 p = MainBone->localPosition();
    // Limits are tested before the step and the step is not clamped: the bone may end one step past a limit.
    const float a = (d.x < 0 && p.y > yLimits.x) || (d.x > 0 && p.y < yLimits.y) ? d.x : 0.0f;
    const float b = (d.y < 0 && p.x > xLimits.x) || (d.y > 0 && p.x < xLimits.y) ? d.y : 0.0f;
    // Vertical finger movement pulls along the bone's x, horizontal swings it along y.
    MainBone->SetLocalPosition(p + glm::vec3(b, a, 0) * slingMovementSpeed * DragFrameTime);
}

void TrajectoryController::OnTouchEnded(VelkTools::TouchInput) {
    if (!isTocuh || !MainBone) return;
    const float sideways = SignedSidewaysFraction();
    const float horizontalPercantage = std::fabs(sideways);
    const float verticalPercantage = PullFraction();
    pulling = false;
    // A touch that never pulled the sling is a tap: it stays where it is and waits for a drag.
    if (IsTap(horizontalPercantage, verticalPercantage)) return;
    released = true;
    releasedSideways = sideways;
    releasedPull = verticalPercantage;
    if (missing.Check(*this, Wagon, NoWagon)) Wagon->OnSlingRelease(horizontalPercantage, verticalPercantage);
    world().tweens().LocalMove(*MainBone, slingStartPos, 0.5f);
    UnsubcribeTouches();
}

void TrajectoryController::UnsubcribeTouches() {
    if (!VelkTools::TouchManager::Instance) return;
    VelkTools::TouchManager& touches = *VelkTools::TouchManager::Instance;
    // Takes effect from the next raise; TouchBegan stays, which no longer matters.
    touches.onTouchMoved.Unsubscribe(this, &TrajectoryController::OnTouchMoved);
    touches.onTouchEnded.Unsubscribe(this, &TrajectoryController::OnTouchEnded);
}
