// The camera rig: takes its start pose, and on a good launch rides along on the wagon from a first-person view.
// After a failed launch it follows the wagon from where it stands, so the player sees where it went. Given the
// slingshot game's Train, it also frames the whole train on the start page, chases the thrown wagon from behind,
// above and aside at the road's end, and once the wagon has landed looks at it and its passengers across the field.
#pragma once

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "toolkit/scene_singleton.h"

#include <glm/vec3.hpp>

class WagonAnimVersion;

class CameraFollow : public SceneSingleton<CameraFollow, DuplicateRemoval::SceneObject> {
public:
    // The shots the rig takes of the slingshot game's train (world offsets; the road ends towards world -x).
    struct Shots {
        float trainMargin = 1.6f;                // room around each car on the start page
        // The start page's buttons cover the lower part of the screen: the train is framed in the band between
        // them and the title, this far above the middle and this high (in halves of the screen's height).
        float trainBandCenter = 0.2f;
        float trainBandHalf = 0.4f;
        // Behind, high above and to one side of the flying wagon, looking down past it at the field ahead: the
        // thin crate walls are seen from above, the wagon between them and where it will land beyond.
        glm::vec3 chaseOffset{12, 11, -7};
        glm::vec3 chaseLook{-14, -6, 0};
        float chaseRate = 2.5f;                  // share of the gap closed a second
        // From the landed crowd to the camera: behind the wagon, aside and low, so the horizon shows.
        glm::vec3 landedDirection{0.75f, 0.32f, -0.58f};
        float landedDistance = 10;               // at least; more the wider the passengers are scattered
        float landedMaxDistance = 30;
        float landedRate = 1.5f;
        float lowestHeight = 1.5f;               // the rig never goes lower over the field
    };

    engine::Ref<engine::Transform> StartPos;  // world pose of the rig before the launch
    engine::Ref<engine::Transform> FpsCam;    // local pose of the rig under Wagon once attached
    engine::Ref<engine::Transform> FallCam;   // kept for the scene data; nothing reads it
    engine::Ref<engine::Transform> Wagon;     // what the rig attaches to
    engine::Ref<WagonAnimVersion> Train;      // optional: the train whose start, flight and landing are framed
    Shots shots;

    // Attaches to Wagon and glides to FpsCam's local pose in 0.25 s.
    void RollerStart();
    // The ride is over: with a Train, the rig lets go of the wagon and chases it; otherwise it stays on it.
    void OnRollerFinish();
    // The launch failed: from now on the rig keeps its distance to Wagon and looks at it, easing after it.
    void FollowFailedLaunch();

    bool isRollerStart() const { return rollerStarted; }
    bool isFollowingFailure() const { return shot == Shot::FollowFailure; }
    bool isChasing() const { return shot == Shot::Chase; }
    bool isWatchingLanding() const { return shot == Shot::Landed; }

protected:
    // Publishes the rig and checks its configured references once.
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    enum class Shot { StartPage, Riding, FollowFailure, Chase, Landed };

    void FollowFailure(float blend);
    void FrameTrain(float blend);
    void Chase(float blend);
    void WatchLanding(float blend);
    // Moves towards `position` while turning to look at a look point that itself glides towards `look`.
    void GlideTo(glm::vec3 position, glm::vec3 look, float blend);
    bool trainLanded() const;

    Shot shot = Shot::StartPage;
    bool rollerStarted = false;
    bool framed = false;                  // the start page's first framing is a cut, later ones glide
    glm::vec3 failureOffset{0, 0, 0};     // from the wagon to the rig when the launch failed
    glm::vec3 lookPoint{0, 0, 0};         // what the chase and the landing view look at, gliding
};
