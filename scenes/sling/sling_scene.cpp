#include "scenes/sling/sling_scene.h"

#include "engine/core/log.h"

#include <algorithm>
#include <glm/vec4.hpp>
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "flow/haptic_manager.h"
#include "ride/actor_manager.h"
#include "ride/area_manager.h"
#include "ride/camera_follow.h"
#include "ride/trajectory_controller.h"
#include "ride/wagon_anim_version.h"
#include "ride/wagon_fall_down.h"
#include "ride/wagon_part.h"
#include "scenes/shared/flight_record.h"
#include "scenes/shared/level_plan.h"
#include "scenes/shared/shipped_assets.h"
#include "scenes/shared/market_look.h"
#include "data/data_manager.h"
#include "engine/core/camera.h"
#include "scenes/game_scene.h"
#include "scenes/shared/level_reward.h"
#include "scenes/sling/ride_haptics.h"
#include "scenes/sling/ride_sounds.h"
#include "scenes/screens/screens.h"
#include "scenes/shared/shapes.h"
#include "scenes/sling/areas.h"
#include "scenes/sling/crate_bursts.h"
#include "scenes/sling/solid_after_knock.h"
#include "scenes/sling/standing_crates.h"
#include "scenes/sling/landing.h"
#include "scenes/sling/passengers.h"
#include "scenes/sling/ride_tuning.h"
#include "scenes/sling/flight_landing.h"
#include "scenes/sling/ride_progress.h"
#include "scenes/sling/road.h"
#include "scenes/sling/slingshot.h"
#include "scenes/sling/wagon.h"
#include "scenes/shared/upgrade_registry.h"
#include "scenes/shared/celebration.h"

namespace scenes {

namespace {

void BuildRegistries(engine::World& world) {
    BuildUpgradeManager(world);
    ActorManager& actors = world.CreateObject("ActorManager").AddComponent<ActorManager>();
    actors.Npcs = BuildPassengerTemplates(world);
}

// Untagged on purpose: a failed launch turns the wagon into a solid body right here, and only the landing
// field beyond the road may complete the level.
void BuildSlingGround(engine::World& world) {
    ShapeLook pad;
    pad.size = {80, 1, 44};
    pad.position = {-20, -0.5f, 0};
    pad.color = Rgb(150, 120, 80);
    pad.castsShadow = false;  // ground: its shadow would only fall under itself
    MakeSolidBox(world, "SlingGround", nullptr, pad);
}

engine::Transform& Marker(engine::World& world, const char* name, glm::vec3 position, glm::quat rotation) {
    engine::SceneObject& marker = world.CreateObject(name);
    marker.transform().SetPositionAndRotation(position, rotation);
    return marker.transform();
}

void BuildCamera(engine::World& world, const WagonRig& rig) {
    engine::SceneObject* camera = world.FindWithTag("MainCamera");
    if (!camera) {
        engine::Log::Error("GameScene: no camera tagged MainCamera; the camera rig is left out");
        return;
    }
    // Behind the sling (which shoots towards -x), above it and off to one side, looking down at it and the road,
    // so a long train reads car by car; the rig backs off along this view until every car is in it.
    engine::Transform& start = Marker(world, "CameraStart", {8.5f, 4.2f, 3}, engine::Euler(15, -108, 0));
    CameraFollow& follow = camera->AddComponent<CameraFollow>();
    follow.StartPos = engine::Ref<engine::Transform>(start);
    follow.FpsCam = engine::Ref<engine::Transform>(rig.fpsCam);
    follow.Wagon = engine::Ref<engine::Transform>(rig.wagon.transform());
    follow.Train = engine::Ref<WagonAnimVersion>(rig.wagon);
}

void BuildAreas(engine::World& world, WagonAnimVersion& wagon, glm::vec4 tint) {
    // Slot 0 starts behind the camera, so the row covers the whole view from the first frame.
    engine::Transform& start = Marker(world, "AreaStart", {20, 0, 0}, glm::quat(1, 0, 0, 0));
    AreaManager& areas = world.CreateObject("AreaManager").AddComponent<AreaManager>();
    areas.AreaList = BuildAreaTemplates(world, tint);
    areas.Player = engine::Ref<WagonAnimVersion>(wagon);
    areas.StartPoint = engine::Ref<engine::Transform>(start);
}

// The walls grow with the asset's cubes; each round through the assets starts them further off the ramp.
CrateWall WallsOf(const LevelPlan& plan) {
    const LevelBase& level = plan.asset;
    CrateWall wall;
    wall.color = CubeColorOf(level.CubeColor);
    wall.crateSize = 0.8f + 0.35f * static_cast<float>(std::clamp(level.CubeSize, 1, 3));
    const int number = std::max(0, level.LevelNumber);
    wall.count = 6 + number % 4;
    wall.pattern = number % 3;
    wall.firstAt += 2.0f * static_cast<float>(std::min(plan.round, 5));
    wall.chest = level.IsChest;
    return wall;
}

// Spring, summer, autumn, dusk, frost: the grounds' colours turn with the level.
glm::vec4 SceneryTint(int levelNumber) {
    constexpr glm::vec4 Tints[] = {{1, 1, 1, 1}, {1.2f, 1.05f, 0.7f, 1}, {1.35f, 0.8f, 0.55f, 1}, {0.7f, 0.8f, 1.15f, 1},
                                   {1.5f, 1.35f, 1.5f, 1}};
    return Tints[(levelNumber % 5 + 5) % 5];
}

// Every crate throws dust and splinters when it is knocked.
void BurstOnKnock(engine::SceneObject& crates, CrateBursts& bursts) {
    const engine::Transform& root = crates.transform();
    for (int i = 0; i < root.childCount(); ++i) {
        if (auto* const crate = root.GetChild(i).sceneObject().GetComponent<SolidAfterKnock>()) {
            crate->Bursts = engine::Ref<CrateBursts>(bursts);
        }
    }
}

}  // namespace

void BuildSlingScene(engine::World& world) {
    BuildSpine(world);
    BuildRegistries(world);
    world.CreateObject("HapticManager").AddComponent<HapticManager>();
    const Screens screens = BuildScreens(world);

    TrajectoryController& sling = BuildSlingshot(world, {0, 0, 0});
    BuildSlingGround(world);

    // This level's asset: the road's shape, the crate walls, the scenery's colours and the camera's view.
    const LevelPlan plan = ShippedLevelPlan(DataManager::CurrentLevel());
    const LevelBase& level = plan.asset;
    const engine::BezierPath road = MakeSlingRoad(level.LevelNumber);
    const auto stop = engine::EndOfPathInstruction::Stop;
    engine::Transform& roadStart =
        Marker(world, "RoadStart", road.GetPointAtDistance(0, stop), road.GetRotationAtDistance(0, stop));
    BuildRoadVisual(world, road);

    // The wagon waits where the sling will hold it, facing down the range.
    WagonPart& car = BuildCarTemplate(world);
    const glm::vec3 hanging = sling.MainBone->TransformPoint({0.03f, 0, 0});
    const WagonRig rig =
        BuildWagon(world, roadStart, car, SlingRideController(level.LevelNumber), hanging, engine::Euler(0, -90, 0));
    sling.Wagon = engine::Ref<WagonAnimVersion>(rig.wagon);
    DressWagon(world, rig.wagon.transform(), &car.transform(), WornLook());
    BuildLaunchFeedback(world, screens, sling, rig.wagon.transform());

    BuildCamera(world, rig);
    engine::SceneObject& crates = BuildLanding(world, road.GetPointAtTime(1, stop), WallsOf(plan));
    BuildAreas(world, rig.wagon, SceneryTint(level.LevelNumber));
    const glm::vec3 rampEnd = road.GetPointAtTime(1, stop);
    BuildHorizon(world, rampEnd + glm::vec3(-65, 0, 0), 40, SceneryTint(level.LevelNumber));
    engine::SceneObject* const cameraObject = world.FindWithTag("MainCamera");
    if (engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr) {
        camera->fieldOfView = static_cast<float>(std::clamp(level.FieldOfView, 40, 90));
    }

    // The economy: a coin for every crate the wagon knocks, ten for a win; and the ride felt in the hand.
    crates.AddComponent<StandingCrates>().Wagon = engine::Ref<WagonAnimVersion>(rig.wagon);
    PayCoinsForKnocks(crates, screens.hud);
    BurstOnKnock(crates, BuildCrateBursts(world));
    world.CreateObject("LevelReward").AddComponent<LevelReward>().Hud = engine::Ref<GameMenuHandler>(screens.hud);
    BuildCelebration(world);
    rig.wagon.sceneObject().AddComponent<RideHaptics>().Wagon = engine::Ref<WagonAnimVersion>(rig.wagon);
    rig.wagon.sceneObject().AddComponent<RideSounds>().Wagon = engine::Ref<WagonAnimVersion>(rig.wagon);

    // The upgrades and the taps felt: a faster ride, a harder throw, a longer flight that pays by the metre.
    engine::SceneObject& wagonObject = rig.wagon.sceneObject();
    auto& tuning = wagonObject.AddComponent<RideTuning>();
    tuning.Wagon = engine::Ref<WagonAnimVersion>(rig.wagon);
    tuning.FallDown = engine::Ref<WagonFallDown>(wagonObject.GetComponent<WagonFallDown>());
    screens.flight.From = road.GetPointAtTime(1, stop);
    auto& landing = wagonObject.AddComponent<FlightLanding>();
    landing.Wagon = engine::Ref<WagonAnimVersion>(rig.wagon);
    landing.Record = engine::Ref<FlightRecord>(screens.flight);
    landing.Hud = engine::Ref<GameMenuHandler>(screens.hud);
    auto& progress = wagonObject.AddComponent<RideProgress>();
    progress.Wagon = engine::Ref<WagonAnimVersion>(rig.wagon);
    progress.Record = engine::Ref<FlightRecord>(screens.flight);
    progress.Bar = screens.hud.BarFill;
}

}  // namespace scenes
