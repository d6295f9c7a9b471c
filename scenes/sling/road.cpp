/*
 * Picks one of five road shapes from a variant number, bakes the path into a ride clip, and lays
 * boxes and pillars along the same kind of path. The clip and the track meet only through that
 * path, so both must come from the same variant or the wagon rides beside its road. Controllers
 * are kept per shape and shared, while the visible track is built anew in each world.
 */
#include "scenes/sling/road.h"

#include "engine/anim/animator_controller.h"
#include "engine/anim/path_clip.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "scenes/shared/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace scenes {

namespace {
constexpr float PieceLength = 4.5f;    // road length per visible box
constexpr int PillarEvery = 3;         // one pillar under every third box
constexpr float RideKeySpacing = 0.5f;  // road units between the ride clip's keys
constexpr float SolidDeckLength = 45;  // road units from the start that a failed launch can reach
constexpr int RoadShapes = 5;

// The remainder keeps the sign of a negative variant, so it is shifted and reduced again: -1 gives
// 4, and 7 gives 2.
int ShapeIndex(int variant) { return (variant % RoadShapes + RoadShapes) % RoadShapes; }
}  // namespace

engine::BezierPath MakeSlingRoad(int variant) {
    // x falls all the way; the hills are the y values and the turns the z values.
    struct Shape {
        float hills;
        float turns;
    };
    constexpr Shape Shapes[RoadShapes] = {{1, 1}, {1.5f, 0.6f}, {0.6f, 1.3f}, {1.25f, -1}, {1.7f, -0.5f}};
    const Shape shape = Shapes[ShapeIndex(variant)];
    // Heights scale about 1.2, so anchors at that height stay put: with hills 1.5, a 5.5 crest
    // rises to 7.65. A negative turns value mirrors the bends. Anchors written without this helper
    // are the same in every variant.
    const auto hill = [&](float x, float y, float z) { return glm::vec3(x, 1.2f + (y - 1.2f) * shape.hills, z * shape.turns); };
    return engine::BezierPath::ThroughAnchors({
        {-5, 0.6f, 0},
        {-16, 0.8f, 0},
        hill(-30, 5.5f, 3),
        hill(-44, 1.2f, 10),
        hill(-60, 1.2f, 8),
        hill(-74, 6.5f, -2),
        hill(-90, 2.0f, -10),
        hill(-106, 1.2f, -7),
        {-120, 1.5f, 0},
        {-132, 2.5f, 0},
        {-143, 7.5f, 0},
    });
}

std::shared_ptr<const engine::AnimatorController> MakeRideController(const engine::BezierPath& road) {
    // Length over RideSeconds is the travel speed that makes the clip last RideSeconds, whatever
    // the length of the variant's road.
    auto clip = std::make_shared<engine::AnimationClip>(
        engine::BakeClipFromPath(road, road.length() / RideSeconds, RideKeySpacing));
    clip->AddEvent(clip->length(), "OnAnimFinish");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Ride", clip, 1, /*loop=*/false);
    return controller;
}

std::shared_ptr<const engine::AnimatorController> SlingRideController(int variant) {
    static std::array<std::shared_ptr<const engine::AnimatorController>, RoadShapes> made;
    // A reference into the cache, so the assignment below fills the slot; variants 2 and 7 share
    // one controller.
    std::shared_ptr<const engine::AnimatorController>& controller = made[static_cast<std::size_t>(ShapeIndex(variant))];
    if (!controller) controller = MakeRideController(MakeSlingRoad(variant));
    return controller;
}

void BuildRoadVisual(engine::World& world, const engine::BezierPath& road) {
    engine::SceneObject& track = world.CreateObject("Road");
    // Rounded up, so no piece is longer than PieceLength: a road of 150 gets 34 pieces of about
    // 4.41. At least one piece keeps the division below valid.
    const int pieces = std::max(1, static_cast<int>(std::ceil(road.length() / PieceLength)));
    const float step = road.length() / static_cast<float>(pieces);
    const auto stop = engine::EndOfPathInstruction::Stop;
    for (int i = 0; i < pieces; ++i) {
        const float middle = (static_cast<float>(i) + 0.5f) * step;
        const glm::vec3 point = road.GetPointAtDistance(middle, stop);
        const glm::quat rotation = road.GetRotationAtDistance(middle, stop);
        ShapeLook rail;
        rail.size = {2.2f, 0.15f, step + 0.1f};  // a little overlap hides the joints in the bends
        rail.color = i % 2 == 0 ? Rgb(200, 60, 50) : Rgb(235, 235, 235);
        rail.position = point + rotation * glm::vec3(0, -0.1f, 0);
        rail.rotation = rotation;
        const std::string name = "RoadPiece" + std::to_string(i);
        if (middle < SolidDeckLength) {
            MakeSolidBox(world, name, &track.transform(), rail);
        } else {
            MakeShape(world, name, &track.transform(), rail);
        }

        // The pillar's top ends 0.2 under the path, just below the box. Where the path is lower
        // than 0.7 there is no room for one.
        const float height = point.y - 0.2f;
        if (i % PillarEvery != 0 || height < 0.5f) continue;
        ShapeLook pillar;
        pillar.shape = engine::Shape::Cylinder;
        pillar.size = {0.3f, height, 0.3f};
        pillar.color = Rgb(90, 90, 100);
        pillar.position = {point.x, height / 2, point.z};
        MakeShape(world, "RoadPillar" + std::to_string(i), &track.transform(), pillar);
    }
}

}  // namespace scenes
