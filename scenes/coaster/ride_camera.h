// Directs the roller-coaster ride like a broadcast: once the launch rides it takes the camera from the rig and
// moves between the on-ride view over the front riders, trackside shots at each hill's crest that watch the
// train go over, and a high view of the whole train. The views riding with the train blend into each other
// over BlendSeconds; the picture cuts to a trackside camera and back. After the ride it holds the whole train
// at the station. A failed launch leaves the camera to the rig.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

class CameraFollow;
class Wagon;

namespace engine {
class BezierPath;
}

namespace scenes {

class CoasterRideCamera : public engine::Component {
public:
    enum class Shot { None, OnRide, Trackside, WholeTrain };

    engine::Ref<CameraFollow> Rig;           // the rig whose start of the ride hands the camera over
    std::vector<engine::Ref<Wagon>> Train;   // front to back: the player's wagon first
    std::vector<float> Hills;                // the crests' distances along the track, in riding order
    float BlendSeconds = 0.9f;
    // Before and after a crest (along the track) its trackside camera has the picture.
    float TracksideBefore = 26;
    float TracksideAfter = 10;

    Shot shot() const { return current; }
    int hill() const { return currentHill; }

    // The crests of `path`'s hills: where the rails top out at least `minHeight` above the ground.
    static std::vector<float> FindHills(const engine::BezierPath& path, float minHeight);

protected:
    void Start() override;
    // After the wagons have moved (the camera object is created after them).
    void LateUpdate() override;

private:
    struct Pose {
        glm::vec3 position{0, 0, 0};
        glm::quat rotation{1, 0, 0, 0};
    };
    void Choose(float distance, bool ended);
    Pose OnRidePose() const;
    Pose TracksidePose(int hill) const;
    Pose WholeTrainPose() const;
    Pose Target() const;
    // The point halfway along the train, the train's length and the track's frame there.
    glm::vec3 TrainMiddle(float& length, glm::vec3& forward) const;

    Shot current = Shot::None;
    int currentHill = -1;
    Pose from;
    float blend = 1;  // 0 .. 1 from `from` to the shot's pose
    std::vector<glm::vec3> tracksideSpots;  // one per hill
    glm::vec3 loopMiddle{0, 0, 0};
    engine::MissingReference missing;
};

}  // namespace scenes
