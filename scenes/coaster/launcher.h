// The roller-coaster game's launch: the same drag as the slingshot game's sling (a pull straight down the
// screen), read from the touch manager, drawing the wagon back while the finger is down and handing the pull
// to Wagon::OnSlingRelease when it lifts. A launch that rides takes the camera along and the group's other
// wagons with it. A release that has not pulled is a tap: it launches nothing and the launcher waits for a
// drag. Until then a wagon-count purchase (a car more on every wagon) spaces the waiting train anew.
#pragma once

#include "data/upgrade_types.h"
#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "ride/launch_pull.h"
#include "toolkit/touch_input.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

class Wagon;

namespace scenes {

class CoasterLauncher : public engine::Component, public LaunchPull {
public:
    engine::Ref<Wagon> Player;                  // the wagon the drag launches
    std::vector<engine::Ref<Wagon>> Followers;  // released behind it, in order, when its launch rides
    // As the sling game's sling: 576 pixels down is the full pull (fraction 1; 0.6 at 346), 1000 pixels to
    // either side the full swing (0.2 at 200: a thumb's drift launches, a quarter of the width fails). The
    // finger may push 144 pixels up.
    float PullPixels = 576;
    float SwingPixels = 1000;
    float PushPixels = 144;
    // How far the full pull draws the wagon back (its local -z) and the full swing moves it sideways.
    float PullDistance = 1.2f;
    float SwingDistance = 2.1f;
    float FollowerGap = 1.5f;  // between a train's last car and the next wagon's nose
    // The bands' pouch on the wagon's nose (optional): drawn back with the wagon, sprung back on the release.
    engine::Ref<engine::Transform> Pouch;

    // The drag so far in pixels, within the limits: x sideways (right positive), y pulled down (positive).
    glm::vec2 drag() const { return dragPixels; }
    bool hasReleased() const { return released; }
    // After a weak pull: the followers are held behind the player's wagon as it rolls to its stop.
    bool isCoupled() const { return coupled; }

    // The two fractions the release hands the wagon: sideways and pull, each 0 .. 1.
    float SidewaysFraction() const;
    float PullFraction() const override;
    float SignedSidewaysFraction() const override;
    Phase launchPhase() const override;

protected:
    void Start() override;
    // After the wagons' own moves (created after them).
    void Update() override;

private:
    void OnGameStart();
    void TouchBegan(VelkTools::TouchInput touch);
    void TouchMoved(VelkTools::TouchInput touch);
    void TouchEnded(VelkTools::TouchInput touch);
    void OnUpgrade(UpgradeTypes type);
    void Release();
    // Places each follower behind the train in front, as long as it is now; `release` then lets it go.
    void LineUpFollowers(bool release, float sideways = 0, float pull = 0);

    glm::vec2 dragPixels{0, 0};
    glm::vec3 restPosition{0, 0, 0};
    glm::vec3 pouchRest{0, 0, 0};
    bool armed = false;     // a touch has begun since the level started
    bool pulling = false;   // that finger is still down
    bool listening = false;
    bool released = false;
    bool coupled = false;
    engine::MissingReference missing;
};

}  // namespace scenes
