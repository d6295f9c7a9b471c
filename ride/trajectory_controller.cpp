#include "ride/trajectory_controller.h"

#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"
#include "flow/game_play_manager.h"
#include "ride/wagon_anim_version.h"
#include "toolkit/touch_manager.h"

#include <algorithm>

namespace {
constexpr const char* NoBone = "TrajectoryController has no MainBone";
constexpr const char* NoWagon = "TrajectoryController has no Wagon";
constexpr const char* NoTouchManager = "TrajectoryController has no TouchManager in the scene";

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

void TrajectoryController::SubscribeTouch() {
    if (!missing.Check(*this, VelkTools::TouchManager::Instance, NoTouchManager)) return;
    VelkTools::TouchManager& touches = *VelkTools::TouchManager::Instance;
    touches.onTouchBegan.Subscribe(this, &TrajectoryController::TouchBegan);
    touches.onTouchMoved.Subscribe(this, &TrajectoryController::OnTouchMoved);
    touches.onTouchEnded.Subscribe(this, &TrajectoryController::OnTouchEnded);
}

void TrajectoryController::TouchBegan(VelkTools::TouchInput) { isTocuh = true; }

void TrajectoryController::OnTouchMoved(VelkTools::TouchInput touchInput) {
    if (!isTocuh || !MainBone) return;
    const glm::vec2 d = touchInput.DeltaScreenPosition;
    const glm::vec3 p = MainBone->localPosition();
    // Limits are tested before the step and the step is not clamped: the bone may end one step past a limit.
    const float a = (d.x < 0 && p.y > yLimits.x) || (d.x > 0 && p.y < yLimits.y) ? d.x : 0.0f;
    const float b = (d.y < 0 && p.x > xLimits.x) || (d.y > 0 && p.x < xLimits.y) ? d.y : 0.0f;
    // Vertical finger movement pulls along the bone's x, horizontal swings it along y.
    MainBone->SetLocalPosition(p + glm::vec3(b, a, 0) * slingMovementSpeed * time().deltaTime);
}

void TrajectoryController::OnTouchEnded(VelkTools::TouchInput) {
    if (!isTocuh || !MainBone) return;
    const glm::vec3 p = MainBone->localPosition();
    const float sideLimit = p.y < 0 ? yLimits.x : yLimits.y;
    const float horizontalPercantage = InverseLerp(0, sideLimit, p.y);
    const float verticalPercantage = InverseLerp(0, xLimits.x, p.x);
    if (missing.Check(*this, Wagon, NoWagon)) Wagon->OnSlingRelease(horizontalPercantage, verticalPercantage);
    world().service<engine::TweenRunner>().LocalMove(*MainBone, slingStartPos, 0.5f);
    UnsubcribeTouches();
}

void TrajectoryController::UnsubcribeTouches() {
    if (!VelkTools::TouchManager::Instance) return;
    VelkTools::TouchManager& touches = *VelkTools::TouchManager::Instance;
    // Takes effect from the next raise; TouchBegan stays, which no longer matters.
    touches.onTouchMoved.Unsubscribe(this, &TrajectoryController::OnTouchMoved);
    touches.onTouchEnded.Unsubscribe(this, &TrajectoryController::OnTouchEnded);
}
