#include "scenes/kick/kick_sounds.h"
#include "scenes/kick/kick_scene.h"

#include "data/data_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "fall/ai_character.h"
#include "fall/fall_player.h"
#include "fall/kick_player.h"
#include "flow/haptic_manager.h"
#include "scenes/game_scene.h"
#include "scenes/kick/camera_follow.h"
#include "scenes/kick/characters.h"
#include "scenes/kick/ground.h"
#include "scenes/kick/kicker.h"
#include "scenes/kick/distance_marks.h"
#include "scenes/kick/distance_readout.h"
#include "scenes/kick/flight_line_props.h"
#include "engine/physics/rigidbody.h"
#include "scenes/kick/scenery.h"
#include "scenes/kick/level_end.h"
#include "scenes/shared/celebration.h"
#include "scenes/screens/widgets.h"
#include "scenes/shared/shapes.h"
#include "scenes/shared/flight_record.h"
#include "scenes/shared/level_reward.h"
#include "scenes/screens/screens.h"
#include "scenes/shared/upgrade_registry.h"

namespace scenes {

namespace {

// One strength for both fallers: the player flies about 5 s at first, and a rise earned by a tap about 10 s.
constexpr float KickForce = 12;
// Between the kicker and the fallers, along -z.
constexpr float FallerGap = 1.2f;
// The fallers float this high (their centre) until the kick, clear of the ground.
constexpr float FallerHeight = FallerHalfHeight + 0.5f;

// Under the level bar, and a red flag standing where the rival has got to.
void BuildDistanceReadout(engine::World& world, GameMenuHandler& hud, FallPlayer& player, AICharacter& rival) {
    engine::SceneObject& flag = world.CreateObject("RivalFlag");
    flag.transform().SetPosition(rival.transform().position() * glm::vec3(1, 0, 1));
    // Tall, facing the camera, over a red disc on the spot: it reads from far behind.
    MakeShape(world, "Pole", &flag.transform(),
              {.shape = engine::Shape::Cylinder, .size = {0.25f, 7, 0.25f}, .color = {0.95f, 0.95f, 0.95f, 1},
               .position = {0, 3.5f, 0}});
    MakeShape(world, "Cloth", &flag.transform(),
              {.size = {2.4f, 1.5f, 0.1f}, .color = {0.9f, 0.15f, 0.15f, 1}, .position = {1.2f, 6.2f, 0}});
    MakeShape(world, "Spot", &flag.transform(),
              {.shape = engine::Shape::Cylinder, .size = {3, 0.04f, 3}, .color = {0.9f, 0.15f, 0.15f, 1},
               .position = {0, 0.03f, 0}});
    LabelStyle style;
    style.fontSize = 56;
    engine::Text& label = MakeLabel(world, "DistanceText", hud.sceneObject(), {0, 610}, {900, 80}, "", style);
    auto& readout = hud.sceneObject().AddComponent<KickDistanceReadout>();
    readout.Player = engine::Ref<engine::Transform>(player.transform());
    readout.Rival = engine::Ref<engine::Transform>(rival.transform());
    readout.RivalFlag = engine::Ref<engine::Transform>(flag.transform());
    readout.Label = engine::Ref<engine::Text>(label);
    readout.Bar = hud.BarFill;
    readout.From = player.transform().position();
}

}  // namespace

void BuildKickScene(engine::World& world) {
    BuildSpine(world);
    BuildUpgradeManager(world);
    world.CreateObject("HapticManager").AddComponent<HapticManager>();
    ScreenOptions options;
    options.wagonCountTitle = "BOUNCES";  // the wagon-count upgrade sets the player's bounces here
    options.kickGame = true;
    const Screens screens = BuildScreens(world, options);

    // The fallers stand where this level's kick variant reaches: the kicker moves itself to the same depth.
    const float kickerZ = KickPlayer::DepthFor(KickPlayer::KickNumberFor(DataManager::CurrentLevel()));
    const float fallerZ = kickerZ - FallerGap;

    BuildKickGround(world);
    FallPlayer& player = BuildFallPlayer(world, {0, FallerHeight, fallerZ});
    BuildDistanceMarks(world, fallerZ, player.transform());
    BuildKickScenery(world, player.transform());
    player.sceneObject().AddComponent<KickSounds>().Player = engine::Ref<FallPlayer>(player);
    AICharacter& rival = BuildRival(world, {4, FallerHeight, fallerZ});
    engine::Animator& box = BuildKickBox(world, {-3, 0.5f, kickerZ + 1.5f});
    KickPlayer& kicker = BuildKicker(world, {0, 0, kickerZ}, box, player, rival, KickForce);
    PayCoinsForKnocks(BuildCrashableProps(world, fallerZ - 10), screens.hud);
    // And crates floating down each flight's arc, which a plain flight crashes through.
    auto& lines = world.CreateObject("FlightLineProps").AddComponent<FlightLineProps>();
    AddFlightLine(world, lines, *player.GetComponent<engine::Rigidbody>(), 6);
    AddFlightLine(world, lines, *rival.GetComponent<engine::Rigidbody>(), 4);
    PayCoinsForKnocks(lines.sceneObject(), screens.hud);
    world.CreateObject("LevelReward").AddComponent<LevelReward>().Hud = engine::Ref<GameMenuHandler>(screens.hud);

    // After the start menu's binding: the level starts, then the kick plays.
    screens.startButton.AddBinding(kicker, "Kick");

    if (engine::SceneObject* camera = world.FindWithTag("MainCamera")) {
        auto& follow = camera->AddComponent<KickCameraFollow>();
        follow.Target = engine::Ref<engine::Transform>(player.transform());
        follow.Rival = engine::Ref<engine::Transform>(rival.transform());
    } else {
        engine::Log::Error("GameScene: no main camera to follow the falling player");
    }

    auto& levelEnd = world.CreateObject("KickLevelEnd").AddComponent<KickLevelEnd>();
    levelEnd.Player = engine::Ref<FallPlayer>(player);
    levelEnd.Rival = engine::Ref<AICharacter>(rival);
    levelEnd.Record = engine::Ref<FlightRecord>(screens.flight);
    BuildCelebration(world);
    screens.flight.From = player.transform().position();
    screens.flight.MetresPerCoin = 40;  // kicks fly hundreds of metres once bounces are bought
    BuildDistanceReadout(world, screens.hud, player, rival);
}

}  // namespace scenes
