#include "scenes/coaster/launcher.h"

#include "data/upgrade_manager.h"
#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"
#include "flow/game_play_manager.h"
#include "ride/camera_follow.h"
#include "ride/wagon.h"
#include "scenes/coaster/wagon.h"
#include "toolkit/touch_manager.h"

#include <algorithm>
#include <cmath>

namespace scenes {

namespace {
constexpr const char* NoPlayer = "CoasterLauncher has no Player wagon";
constexpr const char* NoFollower = "CoasterLauncher has an empty place in Followers";
constexpr const char* NoGamePlay = "CoasterLauncher has no GamePlayManager in the scene";
constexpr const char* NoTouch = "CoasterLauncher has no TouchManager in the scene";
constexpr const char* NoCamera = "CoasterLauncher has no CameraFollow in the scene";

float Share(float value, float whole) { return whole > 0 ? std::clamp(value / whole, 0.0f, 1.0f) : 0.0f; }
}  // namespace

float CoasterLauncher::SidewaysFraction() const { return Share(std::fabs(dragPixels.x), SwingPixels); }
float CoasterLauncher::PullFraction() const { return Share(dragPixels.y, PullPixels); }
float CoasterLauncher::SignedSidewaysFraction() const {
    return dragPixels.x < 0 ? -SidewaysFraction() : SidewaysFraction();
}

LaunchPull::Phase CoasterLauncher::launchPhase() const {
    if (released) return Phase::Released;
    if (!listening) return Phase::Idle;
    return pulling ? Phase::Pulling : Phase::Waiting;
}

void CoasterLauncher::Start() {
    if (missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) {
        GamePlayManager::Instance->OnGameStart.Subscribe(this, &CoasterLauncher::OnGameStart);
    }
    // Subscribed after the wagons (created before this), so their new cars are there when it runs. A missing
    // registry is the wagons' to report.
    if (UpgradeManager::Instance) UpgradeManager::Instance->OnUpgrade.Subscribe(this, &CoasterLauncher::OnUpgrade);
}

void CoasterLauncher::OnUpgrade(UpgradeTypes type) {
    if (type != UpgradeTypes::WagonCount || released || !missing.Check(*this, Player, NoPlayer)) return;
    LineUpFollowers(false);
}

void CoasterLauncher::OnGameStart() {
    if (listening || released) return;
    if (!missing.Check(*this, Player, NoPlayer)) return;
    if (!missing.Check(*this, VelkTools::TouchManager::Instance, NoTouch)) return;
    restPosition = Player->transform().position();
    if (Pouch) pouchRest = Pouch->position();
    VelkTools::TouchManager& touches = *VelkTools::TouchManager::Instance;
    touches.onTouchBegan.Subscribe(this, &CoasterLauncher::TouchBegan);
    touches.onTouchMoved.Subscribe(this, &CoasterLauncher::TouchMoved);
    touches.onTouchEnded.Subscribe(this, &CoasterLauncher::TouchEnded);
    listening = true;
}

// The touch that started the level (or any already down) neither drags nor releases.
void CoasterLauncher::TouchBegan(VelkTools::TouchInput) {
    armed = true;
    pulling = !released;
}

void CoasterLauncher::TouchMoved(VelkTools::TouchInput touch) {
    if (!armed || released || !Player) return;
    // A finger moving down the screen pulls back; past a limit the wagon stays at it.
    dragPixels.x = std::clamp(dragPixels.x + touch.DeltaScreenPosition.x, -SwingPixels, SwingPixels);
    dragPixels.y = std::clamp(dragPixels.y - touch.DeltaScreenPosition.y, -PushPixels, PullPixels);
    const float side = SwingPixels > 0 ? dragPixels.x / SwingPixels * SwingDistance : 0.0f;
    const float back = PullPixels > 0 ? dragPixels.y / PullPixels * PullDistance : 0.0f;
    engine::Transform& wagon = Player->transform();
    const glm::vec3 offset = wagon.rotation() * glm::vec3(side, 0, -back);
    wagon.SetPosition(restPosition + offset);
    if (Pouch) Pouch->SetPosition(pouchRest + offset);
}

void CoasterLauncher::TouchEnded(VelkTools::TouchInput) {
    if (!armed || released) return;
    pulling = false;
    // A touch that never pulled is a tap: the wagon stays where the drag left it and waits for a drag.
    if (IsTap(SidewaysFraction(), PullFraction())) return;
    Release();
}

void CoasterLauncher::Release() {
    released = true;
    if (VelkTools::TouchManager::Instance) {
        VelkTools::TouchManager& touches = *VelkTools::TouchManager::Instance;
        touches.onTouchBegan.Unsubscribe(this, &CoasterLauncher::TouchBegan);
        touches.onTouchMoved.Unsubscribe(this, &CoasterLauncher::TouchMoved);
        touches.onTouchEnded.Unsubscribe(this, &CoasterLauncher::TouchEnded);
    }
    // The bands let go of the wagon and spring back between the posts.
    if (Pouch) world().service<engine::TweenRunner>().Move(*Pouch, pouchRest, 0.3f);
    if (!missing.Check(*this, Player, NoPlayer)) return;
    const float sideways = SidewaysFraction();
    const float pull = PullFraction();
    Player->OnSlingRelease(sideways, pull);
    const bool rides = sideways <= SidewaysAllowed && pull >= LaunchPullNeeded;
    if (missing.Check(*this, CameraFollow::Instance, NoCamera)) {
        // A failed launch is followed, so the player sees where it went.
        if (rides) {
            CameraFollow::Instance->RollerStart();
        } else {
            CameraFollow::Instance->FollowFailedLaunch();
        }
    }
    if (rides) {
        LineUpFollowers(true, sideways, pull);
    } else {
        // A weak pull rolls the whole train to its stop: the others stay coupled behind the player's wagon.
        // Thrown off sideways, the player's wagon leaves the rails alone.
        coupled = sideways <= SidewaysAllowed;
    }
}

void CoasterLauncher::Update() {
    if (coupled && Player) LineUpFollowers(false);
}

void CoasterLauncher::LineUpFollowers(bool release, float sideways, float pull) {
    // Each wagon takes its place behind the train in front, so the group rides as one train.
    float distance = Player->distanceTravelled;
    float tail = TrainTail(static_cast<int>(Player->parts().size()));
    for (const engine::Ref<Wagon>& follower : Followers) {
        if (!missing.Check(*this, follower, NoFollower)) continue;
        distance -= tail + FollowerGap + CoasterWagonNose;
        if (release) {
            follower->distanceTravelled = distance;
            follower->OnSlingRelease(sideways, pull);
        } else {
            PlaceOnTrack(*follower, distance);
        }
        tail = TrainTail(static_cast<int>(follower->parts().size()));
    }
}

}  // namespace scenes
