/*
 * Lays out the closed track and builds what stands along it. The path runs below the rails, and
 * RailPoint turns a distance along it into the point on top of them; rails, pillars and stations
 * all take their places from there, so a change to the ride height moves them together.
 */
#include "scenes/coaster/track.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/path/path_creator.h"
#include "scenes/shared/shapes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace scenes {

namespace {
constexpr float PieceLength = 4;  // track length per rail box
constexpr int PillarEvery = 3;    // one pillar under every third box
constexpr float RailThickness = 0.15f;
constexpr auto Loop = engine::EndOfPathInstruction::Loop;
}  // namespace

// The loop is closed, so the first anchor is not repeated at the end. The last two anchors and the
// first two share x = 0 and y = -1.4, which makes a level, nearly straight run through the start.
// The three hills are the anchors at y = 8, 9 and 11.
engine::BezierPath MakeCoasterTrack() {
    // The rails stand CoasterRideHeight above these points: y = -1.4 puts them 0.6 above the ground.
    return engine::BezierPath::ThroughAnchors(
        {
            {0, -1.4f, 0},
            {0, -1.4f, 14},
            {0, -0.4f, 26},
            {3, 8, 44},
            {14, -0.5f, 62},
            {36, 1, 72},
            {58, 9, 64},
            {70, 1, 44},
            {68, 3, 18},
            {58, 11, -6},
            {40, 0, -26},
            {18, -0.8f, -36},
            {0, -1.4f, -26},
            {0, -1.4f, -12},
        },
        /*closed=*/true);
}

engine::PathCreator& BuildTrack(engine::World& world, engine::BezierPath path) {
    engine::PathCreator& track = world.CreateObject("Track").AddComponent<engine::PathCreator>();
    track.path = std::move(path);
    return track;
}

// The offset is turned with the path, so on a slope or in a bank it stands square to the track and
// not straight up.
glm::vec3 RailPoint(const engine::BezierPath& path, float distance) {
    return path.GetPointAtDistance(distance, Loop) +
           path.GetRotationAtDistance(distance, Loop) * glm::vec3(0, CoasterRideHeight, 0);
}

void BuildTrackVisual(engine::World& world, const engine::BezierPath& path) {
    engine::SceneObject& rails = world.CreateObject("Rails");
    // Rounding up makes PieceLength a maximum and lets whole boxes fill the loop: a length of 402
    // gives 101 pieces of about 3.98. At least one piece is made, which also keeps the division
    // below from dividing by zero.
    const int pieces = std::max(1, static_cast<int>(std::ceil(path.length() / PieceLength)));
    const float step = path.length() / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) {
        const float middle = (static_cast<float>(i) + 0.5f) * step;
        const glm::quat rotation = path.GetRotationAtDistance(middle, Loop);
        const glm::vec3 top = RailPoint(path, middle);
        ShapeLook rail;
        rail.size = {2.0f, RailThickness, step + 0.1f};  // a little overlap hides the joints in the bends
        rail.color = i % 2 == 0 ? Rgb(40, 110, 210) : Rgb(235, 235, 235);
        // The box is centred on its position, so half the thickness is taken off along its own up
        // axis to bring its upper face to RailPoint.
        rail.position = top + rotation * glm::vec3(0, -RailThickness / 2, 0);
        rail.rotation = rotation;
        MakeShape(world, "Rail" + std::to_string(i), &rails.transform(), rail);

        // From the ground at y = 0 to the rail's underside. Rails at 0.6 leave 0.45, under the
        // limit, so the low run through the start gets no pillars.
        const float height = top.y - RailThickness;
        if (i % PillarEvery != 0 || height < 0.5f) continue;
        ShapeLook pillar;
        pillar.shape = engine::Shape::Cylinder;
        pillar.size = {0.35f, height, 0.35f};
        pillar.color = Rgb(110, 110, 120);
        pillar.position = {top.x, height / 2, top.z};
        MakeShape(world, "Pillar" + std::to_string(i), &rails.transform(), pillar);
    }
}

engine::Transform& BuildStation(engine::World& world, const engine::BezierPath& path, const char* name, float at) {
    engine::SceneObject& marker = world.CreateObject(name);
    // The platform hangs under this marker, so its numbers are relative to the rails: its top is
    // level with them at y = 0, and across it spans x = -4.2 to -1.2, clear of the rail's edge at
    // -1.
    marker.transform().SetPositionAndRotation(RailPoint(path, at), path.GetRotationAtDistance(at, Loop));
    ShapeLook platform;
    platform.size = {3, 0.6f, 12};
    platform.center = {0, -0.3f, 0};
    platform.position = {-2.7f, 0, 0};  // on the wagons' left
    platform.color = Rgb(185, 170, 150);
    MakeShape(world, std::string(name) + "Platform", &marker.transform(), platform);
    return marker.transform();
}

}  // namespace scenes
