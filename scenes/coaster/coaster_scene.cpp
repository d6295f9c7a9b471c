#include "scenes/coaster/coaster_scene.h"

#include "data/upgrade_manager.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/path/path_creator.h"
#include "flow/game_menu_handler.h"
#include "flow/haptic_manager.h"
#include "ride/actor_manager.h"
#include "ride/camera_follow.h"
#include "ride/roller_coaster.h"
#include "ride/wagon.h"
#include "ride/wagon_part.h"
#include "ride/wagon_train.h"
#include "scenes/coaster/coaster_sounds.h"
#include "scenes/coaster/haptics.h"
#include "scenes/coaster/launch_posts.h"
#include "scenes/coaster/launcher.h"
#include "scenes/coaster/level_end.h"
#include "scenes/coaster/ride_camera.h"
#include "scenes/coaster/riders.h"
#include "scenes/shared/celebration.h"
#include "scenes/coaster/track.h"
#include "scenes/coaster/track_progress.h"
#include "scenes/coaster/train_tuning.h"
#include "scenes/coaster/wagon.h"
#include "scenes/game_scene.h"
#include "scenes/shared/level_reward.h"
#include "scenes/shared/market_look.h"
#include "scenes/screens/screens.h"
#include "scenes/shared/shapes.h"
#include "scenes/sling/passengers.h"
#include "scenes/sling/wagon.h"
#include "scenes/shared/upgrade_registry.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace scenes {

namespace {

// The level's train: the player's wagon first, then the ones that follow its launch.
constexpr int TrainWagons = 2;
constexpr float FollowerGap = 1.5f;

// The cars each wagon will build from the wagon-count level (0 when the upgrade is missing: they report it).
int CarsPerWagon(const UpgradeManager& upgrades) {
    const UpgradeBase* const wagonCount = upgrades.FindUpgrade(UpgradeTypes::WagonCount);
    return wagonCount ? std::min(wagonCount->Level(), WagonTrain::MaxCars) : 0;
}

UpgradeManager& BuildRegistries(engine::World& world) {
    UpgradeManager& upgrades = BuildUpgradeManager(world);
    ActorManager& actors = world.CreateObject("ActorManager").AddComponent<ActorManager>();
    actors.Npcs = BuildPassengerTemplates(world);
    RaiseArmsForward(actors.Npcs);  // two riders side by side: their arms stay beside them
    return upgrades;
}

// Untagged: a wagon thrown off sideways comes down here, and only its failure routine ends the level.
void BuildGround(engine::World& world) {
    ShapeLook grass;
    grass.size = {400, 1, 400};
    grass.position = {30, -0.5f, 20};
    grass.color = Rgb(110, 170, 90);
    grass.castsShadow = false;
    MakeSolidBox(world, "Grass", nullptr, grass);
}

// Rails this high over the ground make a hill worth a trackside shot.
constexpr float HillHeight = 8;

void BuildCamera(engine::World& world, const std::vector<CoasterWagonRig>& train, const engine::BezierPath& path) {
    const CoasterWagonRig& player = train.front();
    engine::SceneObject* camera = world.FindWithTag("MainCamera");
    if (!camera) {
        engine::Log::Error("GameScene: no camera tagged MainCamera; the camera rig is left out");
        return;
    }
    // Behind the station and high above it, looking down on the waiting train and the track ahead: the front
    // wagon shows above the start page's cards, the cars behind it under them.
    engine::SceneObject& start = world.CreateObject("CameraStart");
    start.transform().SetPositionAndRotation({0, 9, -12}, engine::Euler(32, 0, 0));
    CameraFollow& follow = camera->AddComponent<CameraFollow>();
    follow.StartPos = engine::Ref<engine::Transform>(start.transform());
    follow.FpsCam = engine::Ref<engine::Transform>(player.fpsCam);
    follow.Wagon = engine::Ref<engine::Transform>(player.wagon.transform());

    CoasterRideCamera& director = camera->AddComponent<CoasterRideCamera>();
    director.Rig = engine::Ref<CameraFollow>(follow);
    for (const CoasterWagonRig& rig : train) director.Train.emplace_back(rig.wagon);
    director.Hills = CoasterRideCamera::FindHills(path, HillHeight);
}

}  // namespace

void BuildCoasterScene(engine::World& world) {
    BuildSpine(world);
    const UpgradeManager& upgrades = BuildRegistries(world);
    world.CreateObject("HapticManager").AddComponent<HapticManager>();
    // The track has no ramp to throw from: the roller is not on sale here.
    ScreenOptions options;
    options.sellsRoller = false;
    const Screens screens = BuildScreens(world, options);
    BuildGround(world);

    engine::PathCreator& track = BuildTrack(world, MakeCoasterTrack());
    const engine::BezierPath& path = track.path;
    BuildTrackVisual(world, path);
    // The ride starts at the loading point and ends at the arrival point just before it (99 % of the way).
    PointList stations;
    stations.Points.emplace_back(BuildStation(world, path, "LoadingPoint", 0));
    stations.Points.emplace_back(BuildStation(world, path, "ArrivalPoint", -0.01f * path.length()));

    // The train waits in the station: each wagon behind the cars of the one in front.
    WagonPart& car = BuildCarTemplate(world);
    SpreadSeats(car.Seats, RiderSeatsCar);
    const int cars = CarsPerWagon(upgrades);
    const glm::vec4 colors[TrainWagons] = {Rgb(215, 35, 45), Rgb(40, 90, 200)};
    std::vector<CoasterWagonRig> train;
    WagonList group;
    float distance = 0;
    for (int i = 0; i < TrainWagons; ++i) {
        if (i > 0) distance -= TrainTail(cars) + FollowerGap + CoasterWagonNose;
        CoasterWagonRig rig = BuildCoasterWagon(world, i == 0 ? "Wagon" : "Wagon " + std::to_string(i + 1), track,
                                                car, colors[i]);
        PlaceOnTrack(rig.wagon, distance);
        group.Wagons.emplace_back(rig.wagon);
        train.push_back(rig);
    }

    // The player's wagon (the first) wears what the market sold; the cars of the whole train share its skin.
    DressWagon(world, train.front().wagon.transform(), &car.transform(), WornLook());

    RollerCoaster& coaster = world.CreateObject("RollerCoaster").AddComponent<RollerCoaster>();
    coaster.LevelPath = engine::Ref<engine::PathCreator>(track);
    coaster.LevelWagons.push_back(group);
    coaster.PointLists.push_back(std::move(stations));

    CoasterLauncher& launcher = world.CreateObject("Launcher").AddComponent<CoasterLauncher>();
    launcher.Player = engine::Ref<Wagon>(train.front().wagon);
    launcher.FollowerGap = FollowerGap;
    launcher.Pouch = engine::Ref<engine::Transform>(BuildLaunchPosts(world, train.front().wagon));
    for (std::size_t i = 1; i < train.size(); ++i) launcher.Followers.emplace_back(train[i].wagon);
    BuildLaunchFeedback(world, screens, launcher, train.front().wagon.transform());

    // Created after the wagons, so it sees each frame's moves.
    CoasterLevelEnd& levelEnd = world.CreateObject("CoasterLevelEnd").AddComponent<CoasterLevelEnd>();
    levelEnd.Coaster = engine::Ref<RollerCoaster>(coaster);
    BuildCelebration(world);

    BuildCamera(world, train, path);

    // The Speed upgrade: the whole train cruises faster.
    auto& tuning = world.CreateObject("TrainTuning").AddComponent<TrainTuning>();
    for (const CoasterWagonRig& rig : train) tuning.Wagons.emplace_back(rig.wagon);
    auto& progress = world.CreateObject("TrackProgress").AddComponent<TrackProgress>();
    progress.Player = engine::Ref<Wagon>(train.front().wagon);
    progress.Bar = screens.hud.BarFill;

    // The economy and the feel: the track has nothing to knock, so a completed ride pays the glide coin alone.
    world.CreateObject("LevelReward").AddComponent<LevelReward>().Hud = engine::Ref<GameMenuHandler>(screens.hud);
    Wagon& player = train.front().wagon;
    player.sceneObject().AddComponent<CoasterHaptics>().Wagon = engine::Ref<Wagon>(player);
    auto& sounds = player.sceneObject().AddComponent<CoasterSounds>();
    sounds.Wagon = engine::Ref<Wagon>(player);
    sounds.Launcher = engine::Ref<CoasterLauncher>(launcher);
}

}  // namespace scenes
