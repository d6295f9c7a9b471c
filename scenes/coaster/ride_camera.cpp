#include "scenes/coaster/ride_camera.h"

#include "engine/core/world.h"
#include "engine/path/path_creator.h"
#include "ride/camera_follow.h"
#include "ride/wagon.h"
#include "scenes/coaster/track.h"
#include "scenes/coaster/wagon.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace scenes {

namespace {

constexpr auto Loop = engine::EndOfPathInstruction::Loop;
constexpr const char* NoTrain = "CoasterRideCamera has no wagon with a path at the front of its Train";
// Samples along the track when looking for hills.
constexpr float HillStep = 1;
// The trackside camera stands this far out from the track, this much lower than the rails, this far from the
// crest along the track (before it: the train climbs past the camera and goes over the top).
constexpr float TracksideOut = 7;
constexpr float TracksideDrop = 2;
constexpr float TracksideAhead = -6;
// The camera never goes lower than this over the ground.
constexpr float LowestCamera = 1.5f;

glm::quat LookAlong(glm::vec3 direction) {
    if (glm::length(direction) < 1e-4f) return {1, 0, 0, 0};
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
}

glm::vec3 Level(glm::vec3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : glm::vec3(0, 0, 1);
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

std::vector<float> CoasterRideCamera::FindHills(const engine::BezierPath& path, float minHeight) {
    std::vector<float> crests;
    const float length = path.length();
    const int samples = std::max(3, static_cast<int>(length / HillStep));
    const auto height = [&](int i) { return RailPoint(path, length * static_cast<float>(i) / static_cast<float>(samples)).y; };
    for (int i = 0; i < samples; ++i) {
        const float here = height(i);
        if (here >= minHeight && here > height(i - 1 < 0 ? samples - 1 : i - 1) && here >= height((i + 1) % samples)) {
            crests.push_back(length * static_cast<float>(i) / static_cast<float>(samples));
        }
    }
    return crests;
}

void CoasterRideCamera::Start() {
    if (Train.empty() || !Train.front() || !Train.front()->pathCreator) {
        missing.Report(*this, NoTrain);
        return;
    }
    const engine::BezierPath& path = Train.front()->pathCreator->path;
    const int samples = 64;
    for (int i = 0; i < samples; ++i) loopMiddle += RailPoint(path, path.length() * static_cast<float>(i) / samples);
    loopMiddle /= static_cast<float>(samples);
    // Outside the loop, a little below the crest and past it: the train comes over the top towards the camera.
    for (const float crest : Hills) {
        const glm::vec3 rails = RailPoint(path, crest + TracksideAhead);
        const glm::vec3 out = Level(rails - loopMiddle);
        glm::vec3 spot = rails + out * TracksideOut - glm::vec3(0, TracksideDrop, 0);
        spot.y = std::max(spot.y, LowestCamera);
        tracksideSpots.push_back(spot);
    }
}

void CoasterRideCamera::LateUpdate() {
    if (!Rig || !Rig->isRollerStart() || tracksideSpots.size() != Hills.size()) return;
    const Wagon* const front = Train.empty() ? nullptr : Train.front().get();
    if (!front || !front->pathCreator) return;
    engine::Transform& camera = transform();
    if (current == Shot::None) camera.SetParent(nullptr, true);  // the rig rode on the wagon; the shots place it
    Choose(front->distanceTravelled, front->ReachedPathEnd());
    blend = std::min(1.0f, blend + (BlendSeconds > 0 ? time().deltaTime / BlendSeconds : 1.0f));
    const Pose target = Target();
    const float t = Smooth(blend);
    camera.SetPositionAndRotation(glm::mix(from.position, target.position, t), glm::slerp(from.rotation, target.rotation, t));
}

void CoasterRideCamera::Choose(float distance, bool ended) {
    Shot next = Shot::OnRide;
    int hill = -1;
    int passed = 0;
    for (std::size_t i = 0; i < Hills.size(); ++i) {
        if (distance >= Hills[i] - TracksideBefore && distance <= Hills[i] + TracksideAfter) hill = static_cast<int>(i);
        if (distance > Hills[i] + TracksideAfter) ++passed;
    }
    if (ended) {
        next = Shot::WholeTrain;
    } else if (hill >= 0) {
        next = Shot::Trackside;
    } else if (passed % 2 == 1) {
        next = Shot::WholeTrain;  // between the hills the ride and the whole train take turns
    }
    if (next == current && hill == currentHill) return;
    const engine::Transform& camera = transform();
    from = {camera.position(), camera.rotation()};
    // The views that ride with the train blend into each other; a trackside camera stands apart, so the picture
    // cuts to it and back (a blend would sweep through the scenery between).
    blend = current == Shot::Trackside || next == Shot::Trackside ? 1 : 0;
    current = next;
    currentHill = next == Shot::Trackside ? hill : -1;
}

CoasterRideCamera::Pose CoasterRideCamera::Target() const {
    switch (current) {
        case Shot::Trackside: return TracksidePose(currentHill);
        case Shot::WholeTrain: return WholeTrainPose();
        default: return OnRidePose();
    }
}

CoasterRideCamera::Pose CoasterRideCamera::OnRidePose() const {
    // Above and behind the front riders, looking down the track: the riders in the lower part of the picture.
    const engine::Transform& wagon = Train.front()->transform();
    return {wagon.TransformPoint({0, 4.4f, -5.2f}), wagon.rotation() * glm::angleAxis(glm::radians(13.0f), glm::vec3(1, 0, 0))};
}

CoasterRideCamera::Pose CoasterRideCamera::TracksidePose(int hill) const {
    const glm::vec3 spot = tracksideSpots[static_cast<std::size_t>(hill)];
    float length = 0;
    glm::vec3 forward{0, 0, 1};
    const glm::vec3 middle = TrainMiddle(length, forward);
    // Watches the train's front half: the front wagon stays in the picture as the train passes.
    const glm::vec3 look = glm::mix(middle, Train.front()->transform().position(), 0.75f) + glm::vec3(0, 1, 0);
    return {spot, LookAlong(look - spot)};
}

CoasterRideCamera::Pose CoasterRideCamera::WholeTrainPose() const {
    float length = 0;
    glm::vec3 forward{0, 0, 1};
    const glm::vec3 middle = TrainMiddle(length, forward);
    const glm::vec3 out = Level(middle - loopMiddle);
    // High behind and outside the train: its length runs up the portrait picture.
    const glm::vec3 away = glm::normalize(-Level(forward) * 0.75f + out * 0.55f + glm::vec3(0, 0.85f, 0));
    const float distance = std::max(12.0f, 0.9f * length + 6);
    glm::vec3 position = middle + away * distance;
    position.y = std::max(position.y, LowestCamera);
    return {position, LookAlong(middle + glm::vec3(0, 0.8f, 0) - position)};
}

glm::vec3 CoasterRideCamera::TrainMiddle(float& length, glm::vec3& forward) const {
    const Wagon& front = *Train.front();
    const engine::BezierPath& path = front.pathCreator->path;
    float tail = front.distanceTravelled - TrainTail(static_cast<int>(front.parts().size()));
    for (const engine::Ref<Wagon>& wagon : Train) {
        if (wagon) tail = std::min(tail, wagon->distanceTravelled - TrainTail(static_cast<int>(wagon->parts().size())));
    }
    const float nose = front.distanceTravelled + CoasterWagonNose;
    length = nose - tail;
    const float middle = (nose + tail) / 2;
    forward = path.GetRotationAtDistance(middle, Loop) * glm::vec3(0, 0, 1);
    return RailPoint(path, middle);
}

}  // namespace scenes
