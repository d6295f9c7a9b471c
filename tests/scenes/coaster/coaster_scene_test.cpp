// The roller-coaster "GameScene" as built: the track, the waiting train and the purchases that grow it, the
// launch, the ride with its taps and haptics, and the level's pages from the start button to next or retry.
#include "scenes/coaster/coaster_scene.h"

#include "data/data_manager.h"
#include "data/upgrade_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/camera.h"
#include "engine/path/path_creator.h"
#include "engine/physics/rigidbody.h"
#include "flow/haptic_manager.h"
#include "flow/game_play_manager.h"
#include "ride/actor_manager.h"
#include "ride/camera_follow.h"
#include "ride/npc.h"
#include "ride/roller_coaster.h"
#include "ride/wagon.h"
#include "ride/wagon_anim_version.h"
#include "data/upgrade_base.h"
#include "engine/ui/image.h"
#include "scenes/shared/upgrade_effects.h"
#include "ride/wagon_part.h"
#include "scenes/coaster/haptics.h"
#include "scenes/coaster/launcher.h"
#include "scenes/coaster/level_end.h"
#include "scenes/coaster/ride_camera.h"
#include "scenes/coaster/wagon.h"
#include "engine/render/shape_renderer.h"
#include "scenes/coaster/track.h"
#include "scenes/game_scene.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/scenes/scene_fixture.h"
#include "toolkit/touch_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The length of one frame in seconds, used to express time tolerances in frames.
constexpr float Frame60 = 1.0f / 60;
// Path lookups wrap past the end with this mode, as suits a closed track.
constexpr auto Loop = engine::EndOfPathInstruction::Loop;

using coaster_test::LevelEndRecorder;

class CoasterSceneTest : public coaster_test::SceneTest {
protected:
    CoasterSceneTest() { scenes::RegisterGameScene(world, "coaster"); }

    // Loads "GameScene" and runs its first frame (the wagons build their trains).
    void Load() {
        ASSERT_TRUE(world.LoadSceneNow("GameScene"));
        Frame();
        coaster = world.FindObjectOfType<RollerCoaster>();
        launcher = world.FindObjectOfType<scenes::CoasterLauncher>();
        ASSERT_NE(coaster, nullptr);
        ASSERT_NE(launcher, nullptr);
        ASSERT_EQ(coaster->LevelWagons.size(), 1u);
        for (const engine::Ref<Wagon>& wagon : coaster->LevelWagons[0].Wagons) {
            ASSERT_TRUE(wagon);
            // Wagons are appended in order, the player's first. A test that loads more than once
            // must clear the list in between, or the pointers of the replaced scene stay at the
            // front.
            train.push_back(wagon.get());
        }
        ASSERT_GE(train.size(), 2u);
        // The recorder is made after the load, since a load replaces the objects of the scene
        // before it. It therefore hears the level ends of this scene alone.
        recorder = &world.CreateObject("recorder").AddComponent<LevelEndRecorder>();
        recorder->Listen();
    }

    void StartLevel() { Click("StartButton"); }

    // Whether the object of that name is on the screen now (Find sees only active objects).
    bool Shown(std::string_view name) const { return world.Find(name) != nullptr; }

    // The sling game's gesture: a drag that starts around (540, 900).
    void Pull(glm::vec2 delta, int frames = 30) { Drag({540, 900}, delta, frames); }

    // This and player() dereference what Load has stored, so they need a successful Load first,
    // and what they return belongs to the scene loaded at that time.
    const engine::BezierPath& path() const { return coaster->LevelPath->path; }
    Wagon& player() const { return *train.front(); }

    // These pointers do not own anything and become stale once the scene is loaded again, for
    // instance by the next or retry button.
    RollerCoaster* coaster = nullptr;
    scenes::CoasterLauncher* launcher = nullptr;
    std::vector<Wagon*> train;
    LevelEndRecorder* recorder = nullptr;
};

// Gives the names of the haptics in the order they were traced. Nothing is filtered out, so
// comparing the whole list also proves that no other buzz was played.
std::vector<std::string> Haptics(const coaster_test::TraceCapture& trace) {
    std::vector<std::string> names;
    for (const auto& line : trace.Lines("haptic")) names.push_back(line.value("haptic", ""));
    return names;
}

int PassengersOn(const engine::Transform& seat) {
    int count = 0;
    for (int i = 0; i < seat.childCount(); ++i) count += seat.GetChild(i).sceneObject().GetComponent<Npc>() ? 1 : 0;
    return count;
}

// ---- the scene as built ---------------------------------------------------------------------------

TEST_F(CoasterSceneTest, BuildsWithoutAMissingPieceAroundAClosedTrackWithHillsAndTurns) {
    // The trace starts before the load, so errors logged while the scene is built are caught too.
    const coaster_test::TraceCapture trace;
    Load();
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{});
    EXPECT_LT(world.objectCount(), 1500u);
    // The level's pages: the start page with the two upgrades the track can use (no ramp, so no roller), the
    // market and the start; the rest comes later.
    for (const char* name : {"UIGameStart", "StartButton", "SettingsButton", "MarketButton", "UpgradeButton_WagonCount",
                             "UpgradeButton_Speed"}) {
        EXPECT_TRUE(Shown(name)) << name;
    }
    EXPECT_EQ(world.Find("UpgradeButton_Roller"), nullptr) << "a roller on sale here would buy nothing";
    for (const char* name : {"UIGamePlay", "UIGameEnd", "NextButton", "RetryButton"}) EXPECT_FALSE(Shown(name)) << name;
    ASSERT_NE(player().GetComponent<scenes::CoasterHaptics>(), nullptr);
    EXPECT_EQ(player().GetComponent<scenes::CoasterHaptics>()->Wagon.get(), &player());

    ASSERT_TRUE(coaster->LevelPath);
    const engine::BezierPath& track = path();
    EXPECT_TRUE(track.isClosed());
    EXPECT_GT(track.length(), 200);
    EXPECT_LT(track.length(), 500);
    EXPECT_LT(glm::distance(track.GetPointAtTime(0, Loop), track.GetPointAtTime(1 - 1e-6f, Loop)), 0.01f);
    // Hills: the rails climb well above the station and never sink into the ground; turns: the heading goes
    // all the way round.
    float lowest = 1e9f;
    float highest = -1e9f;
    float turned = 0;
    glm::vec3 heading = track.GetDirectionAtTime(0, Loop);
    // The lap is cut into 400 equal steps. For a track between 200 and 500 long a step is 0.5 to
    // 1.25, short enough to follow the turns and the crests.
    for (int i = 1; i <= 400; ++i) {
        const float d = track.length() * static_cast<float>(i) / 400;
        const glm::vec3 rail = scenes::RailPoint(track, d);
        lowest = std::min(lowest, rail.y);
        highest = std::max(highest, rail.y);
        const glm::vec3 next = track.GetDirectionAtDistance(d, Loop);
        // Height is dropped before the headings are compared, so climbing and diving do not count
        // as turning.
        const glm::vec2 a = glm::normalize(glm::vec2(heading.x, heading.z));
        const glm::vec2 b = glm::normalize(glm::vec2(next.x, next.z));
        // The cross product and the dot product give the signed angle from one heading to the
        // next. From (0, 1) to (0.1, 0.995) it is about -0.1 radians. Bends to opposite sides
        // cancel, so the sum over the lap is one full turn, and its sign depends on the direction
        // of travel.
        turned += std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
        heading = next;
    }
    EXPECT_GT(lowest, 0.3f);
    EXPECT_GT(highest, lowest + 8);
    EXPECT_NEAR(std::fabs(turned), 2 * 3.14159265f, 0.05f);
    // The station is level and straight along +z.
    EXPECT_LT(glm::distance(track.GetDirectionAtTime(0, Loop), glm::vec3(0, 0, 1)), 1e-3f);
    EXPECT_LT(glm::distance(track.GetNormalAtTime(0.99f, Loop), glm::vec3(0, 1, 0)), 0.02f);

    const engine::SceneObject* rails = world.Find("Rails");
    ASSERT_NE(rails, nullptr);
    EXPECT_GT(rails->transform().childCount(), 50);
    EXPECT_LT(rails->transform().childCount(), 250);
    ASSERT_EQ(coaster->PointLists.size(), 1u);
    ASSERT_EQ(coaster->PointLists[0].Points.size(), 2u);
    EXPECT_LT(glm::distance(coaster->PointLists[0].Points[0]->position(), scenes::RailPoint(track, 0)), 1e-3f);
    // The arrival point is at 99% of the length and not at the very end, because that is where the
    // ride stops.
    EXPECT_LT(glm::distance(coaster->PointLists[0].Points[1]->position(), scenes::RailPoint(track, 0.99f * track.length())),
              1e-2f);

    EXPECT_FALSE(coaster->isReady());
    // The coaster is not ready after its first frame and becomes so within about a second.
    RunFor(1.05f);
    EXPECT_TRUE(coaster->isReady());
}

TEST_F(CoasterSceneTest, TheTrainWaitsSeatedInTheStationOneWagonBehindTheOther) {
    Load();
    ASSERT_TRUE(UpgradeManager::Instance);
    // The manager holds three upgrades although the start page offers two; the roller exists but
    // has no button on this track.
    EXPECT_EQ(UpgradeManager::Instance->Upgrades.size(), 3u);
    ASSERT_TRUE(ActorManager::Instance);
    EXPECT_GE(ActorManager::Instance->Npcs.size(), 3u);
    for (std::size_t i = 0; i < train.size(); ++i) {
        SCOPED_TRACE("wagon " + std::to_string(i));
        const Wagon& wagon = *train[i];
        EXPECT_EQ(wagon.pathCreator.get(), coaster->LevelPath.get());
        EXPECT_FALSE(wagon.isWagonOnRoad);
        ASSERT_TRUE(wagon.SpeedParticle);
        EXPECT_FALSE(wagon.SpeedParticle->sceneObject().activeSelf());
        EXPECT_EQ(wagon.parts().size(), 0u);  // a fresh player has no wagon-count level
        ASSERT_EQ(wagon.seats().size(), 2u);
        for (const auto& seat : wagon.seats()) EXPECT_EQ(PassengersOn(*seat), 1);
        // Even before the ride, a wagon's distance and its place on the rails must agree, because
        // the launch carries on from that distance.
        EXPECT_LT(glm::distance(wagon.transform().position(), scenes::RailPoint(path(), wagon.distanceTravelled)), 1e-3f);
        EXPECT_GT(wagon.transform().forward().z, 0.99f);
        EXPECT_EQ(wagon.GetComponent<engine::Rigidbody>(), nullptr);
    }
    EXPECT_DOUBLE_EQ(player().distanceTravelled, 0);
    // The station runs along +z, so the difference in z is the gap between the wagons. With the
    // player's wagon at distance 0, the one behind waits at a negative distance.
    const float gap = train[0]->transform().position().z - train[1]->transform().position().z;
    EXPECT_GT(gap, 2.6f + 1.0f);
    EXPECT_LT(gap, 8);

    // The camera looks down the track from behind and above the station.
    const engine::Transform& camera = world.mainCamera()->transform();
    EXPECT_EQ(camera.parent(), nullptr);
    EXPECT_LT(camera.position().z, train[0]->transform().position().z - 5);
    EXPECT_GT(camera.position().y, 3);
    EXPECT_GT(camera.forward().z, 0.8f);
    EXPECT_LT(camera.forward().y, 0);
}

TEST_F(CoasterSceneTest, TheWagonCountLevelGivesEveryWagonItsCarsAndSpacesTheTrainForThem) {
    // This local object shares its level with the scene's upgrade of the same type. Set before the
    // load, it decides how many cars are built, and after the click below it reads the new level.
    UpgradeBase wagonCount;
    wagonCount.UpgradeType = UpgradeTypes::WagonCount;
    wagonCount.SetLevel(3);
    Load();
    for (const Wagon* wagon : train) {
        ASSERT_EQ(wagon->parts().size(), 3u);
        EXPECT_FLOAT_EQ(wagon->parts()[2]->transform().localPosition().z, -6.8f);
        ASSERT_EQ(wagon->seats().size(), 8u);
        for (const auto& seat : wagon->seats()) EXPECT_EQ(PassengersOn(*seat), 1);
    }
    // The second wagon's nose is clear of the first one's last car (6.8 behind it, reaching 0.75 further).
    const float gap = train[0]->distanceTravelled - train[1]->distanceTravelled;
    // The sum is 6.8 to the last car, 0.75 for its rear half and 1.6 for the nose of the next
    // wagon, so the gap must be more than 9.15.
    EXPECT_GT(gap, 6.8f + 0.75f + 1.6f);

    // A purchase on the start page adds a car, with its passengers, to each waiting wagon at once, and the
    // train is spaced anew for it in the station (and stays so through the launch); it buzzes.
    const coaster_test::TraceCapture trace;
    const int currency = DataManager::Currency();
    Click("UpgradeButton_WagonCount");
    EXPECT_EQ(wagonCount.Level(), 4);
    EXPECT_LT(DataManager::Currency(), currency) << "the purchase was paid";
    // The purchase reaches each wagon in the train, and the check runs right after the click
    // because the cars must not wait for the next load.
    for (const Wagon* wagon : train) {
        ASSERT_EQ(wagon->parts().size(), 4u);
        EXPECT_FLOAT_EQ(wagon->parts()[3]->transform().localPosition().z, -8.6f);
        ASSERT_EQ(wagon->seats().size(), 10u);
        for (const auto& seat : wagon->seats()) EXPECT_EQ(PassengersOn(*seat), 1);
    }
    const float waiting = train[0]->distanceTravelled - train[1]->distanceTravelled;
    EXPECT_GT(waiting, 8.6f + 0.75f + 1.6f) << "the second wagon's nose is in the first one's new car";
    // One more car lengthens the wagon ahead by one slot of 1.8, and the gap must grow by just
    // that much.
    EXPECT_NEAR(waiting, gap + 1.8f, 1e-3f);
    EXPECT_LT(glm::distance(train[1]->transform().position(), scenes::RailPoint(path(), train[1]->distanceTravelled)),
              1e-3f);
    EXPECT_EQ(Haptics(trace), std::vector<std::string>{"Success"});
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{});
    StartLevel();
    Pull({0, -600});
    // The spacing set on the start page must survive the launch, or the wagons would jump when the
    // ride begins.
    EXPECT_NEAR(train[0]->distanceTravelled - train[1]->distanceTravelled, waiting, 1e-3f);
}

TEST_F(CoasterSceneTest, AHandEditedHugeWagonCountBuildsCappedTrainsSpacedForTheCarsTheyHave) {
    UpgradeBase wagonCount;
    wagonCount.UpgradeType = UpgradeTypes::WagonCount;
    wagonCount.SetLevel(100000);
    Load();
    // The last car's slot when the cap applies: the first car is 3.2 behind and each further one
    // 1.8 more.
    const float lastCar = 3.2f + 1.8f * (WagonTrain::MaxCars - 1);
    for (const Wagon* wagon : train) {
        ASSERT_EQ(wagon->parts().size(), static_cast<std::size_t>(WagonTrain::MaxCars));
        EXPECT_FLOAT_EQ(wagon->parts().back()->transform().localPosition().z, -lastCar);
    }
    const float gap = train[0]->distanceTravelled - train[1]->distanceTravelled;
    EXPECT_GT(gap, lastCar + 0.75f + 1.6f);
    // The 3 units of slack bound the gap from above. Spacing worked out from the stored level
    // would be off by about 1.8 for each car beyond the cap.
    EXPECT_LT(gap, lastCar + 0.75f + 1.6f + 3) << "spaced for the capped train, not for 100000 cars";
    // A second of the level runs as any other.
    for (int frame = 0; frame < 60; ++frame) Frame();
    // The cap applies to what is built, and the stored level keeps its value.
    EXPECT_EQ(wagonCount.Level(), 100000);
}

// ---- the launch -----------------------------------------------------------------------------------

TEST_F(CoasterSceneTest, TheDragDrawsTheWagonBackWithTheSlingsScale) {
    Load();
    StartLevel();
    const glm::vec3 rest = player().transform().position();
    Frame([](engine::TouchState& t) { t.Press(0, {540, 900}); });
    // The drag is made in 12 small moves of 6 across and 24 along, which end at (612, 612), where
    // the next loop of moves picks it up.
    for (int i = 1; i <= 12; ++i) {
        Frame([i](engine::TouchState& t) { t.Move(0, {540 + 6.0f * static_cast<float>(i), 900 - 24.0f * static_cast<float>(i)}); });
    }
    // 288 pixels down and 72 to the right: half the full pull, well inside the sideways limit.
    EXPECT_FLOAT_EQ(launcher->PullFraction(), 0.5f);
    // 72 pixels give 0.072, so sideways the full scale is 1000 pixels, while the pull reaches 1 at
    // 576. The two directions have scales of their own.
    EXPECT_FLOAT_EQ(launcher->SidewaysFraction(), 0.072f);
    const glm::vec3 moved = player().transform().position() - rest;
    // Half a pull draws the wagon back by half of its 1.2 reach, and sideways it moves 0.072 *
    // 2.1, about 0.15.
    EXPECT_NEAR(moved.z, -0.6f, 1e-4f);
    EXPECT_NEAR(moved.x, 0.072f * 2.1f, 1e-4f);
    // Past the full pull the wagon stays at it.
    for (int i = 1; i <= 20; ++i) Frame([i](engine::TouchState& t) { t.Move(0, {612, 612 - 30.0f * static_cast<float>(i)}); });
    // By now the finger has gone 888 pixels, far beyond the 576 of a full pull, so both the
    // fraction and the wagon must be held at their limits.
    EXPECT_FLOAT_EQ(launcher->PullFraction(), 1);
    EXPECT_NEAR(player().transform().position().z - rest.z, -1.2f, 1e-4f);
    EXPECT_FALSE(launcher->hasReleased());
}

TEST_F(CoasterSceneTest, ATouchBeforeTheStartNeitherDragsNorReleases) {
    Load();
    // The press arrives while the start page is still up. Neither the later move nor the lifting
    // of that same finger may count as a pull, and only a fresh press may start one.
    Frame([](engine::TouchState& t) { t.Press(0, {540, 900}); });
    StartLevel();  // the finger is still down
    Frame([](engine::TouchState& t) { t.Move(0, {540, 300}); });
    Frame([](engine::TouchState& t) { t.Release(0); });
    EXPECT_FALSE(launcher->hasReleased());
    EXPECT_EQ(launcher->drag(), glm::vec2(0, 0));
    // A new gesture must work after the ignored one, which shows that nothing was left half done
    // by the first touch.
    Pull({0, -600});
    EXPECT_TRUE(launcher->hasReleased());
}

TEST_F(CoasterSceneTest, AFullPullRidesTheTrainRoundTheTrackAndTheLevelIsCompletedWhenItStops) {
    Load();
    // The trace begins after the load, so it holds what the level plays and logs from the start
    // button on.
    const coaster_test::TraceCapture trace;
    StartLevel();
    EXPECT_FALSE(Shown("UIGameStart"));
    EXPECT_TRUE(Shown("UIGamePlay"));
    EXPECT_TRUE(Shown("HUD"));
    Pull({0, -600});
    const float released = now();
    ASSERT_TRUE(RunUntil([&] { return player().isWagonOnRoad; }, 1));
    // The glide onto the track takes 0.5 s, and the tolerance of one and a half frames covers the
    // whole frames in which time is sampled.
    EXPECT_NEAR(now() - released, 0.5f, 1.5f * Frame60);
    // The ride's camera has it from the launch: the on-ride view, over the front riders.
    const auto* director = world.mainCamera()->GetComponent<scenes::CoasterRideCamera>();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->shot(), scenes::CoasterRideCamera::Shot::OnRide);
    EXPECT_LT(glm::distance(world.mainCamera()->transform().position(), player().transform().position()), 10);
    for (const Wagon* wagon : train) EXPECT_TRUE(wagon->isWagonOnRoad);
    // Taken once both wagons are on the road and compared again at the end, so a follower that
    // lost ground during the ride would be noticed.
    const float spacing = train[0]->distanceTravelled - train[1]->distanceTravelled;

    RunFor(0.5f);
    EXPECT_EQ(Haptics(trace), std::vector<std::string>{}) << "the drag itself does not buzz";
    for (int i = 0; i < 10; ++i) Tap();
    // Ten taps are just enough: 5 + 10 * 2.5 = 30. The follower takes the same taps, or it would
    // fall behind the player's wagon.
    for (const Wagon* wagon : train) EXPECT_FLOAT_EQ(wagon->speed(), wagon->MaxSpeed);
    EXPECT_TRUE(player().SpeedParticle->sceneObject().activeSelf());
    // Ten taps 1/30 s apart over 0.3 s, at most one buzz per 0.1 s: the sling game's feel.
    const std::vector<std::string> taps = Haptics(trace);
    EXPECT_GE(taps.size(), 3u);
    EXPECT_LE(taps.size(), 6u);
    EXPECT_EQ(std::count(taps.begin(), taps.end(), "LightImpact"), static_cast<long>(taps.size()));

    // Round the loop at 30 a second, back into the station.
    ASSERT_TRUE(RunUntil([&] { return !recorder->ends.empty(); }, 30));
    EXPECT_TRUE(recorder->ends[0].won);
    const float rideSeconds = now() - released;
    // No ride can beat 99% of the lap at top speed, and 4 s are allowed for the glide and the
    // slower start. On a track 300 long that means between 9.9 s and 14 s.
    EXPECT_GT(rideSeconds, path().length() * 0.99f / 30);
    EXPECT_LT(rideSeconds, path().length() / 30 + 4);
    EXPECT_TRUE(scenes::CoasterLevelEnd::HasFinished(player()));
    EXPECT_GE(player().distanceTravelled, 0.99f * path().length());
    for (const Wagon* wagon : train) EXPECT_FALSE(wagon->isWagonOnRoad);
    EXPECT_NEAR(train[0]->distanceTravelled - train[1]->distanceTravelled, spacing, 1e-2f) << "the train stopped as one";
    // Back in the station: at the arrival point, upright.
    EXPECT_LT(glm::distance(player().transform().position(), coaster->PointLists[0].Points[1]->position()), 1);
    EXPECT_GT(player().transform().up().y, 0.99f);

    const glm::vec3 stopped = player().transform().position();
    // The balance is read before the coin arrives, which takes part of the following 1.2 s.
    const int currency = DataManager::Currency();
    Tap();
    EXPECT_EQ(Haptics(trace).size(), taps.size()) << "a tap in the station does not buzz";
    RunFor(1.2f);
    EXPECT_EQ(player().transform().position(), stopped);
    // Standing at the arrival point must not report the end again on later frames.
    EXPECT_EQ(recorder->ends.size(), 1u);
    EXPECT_EQ(DataManager::Currency(), currency + 10) << "the win's glide coin landed";

    // The end page comes 2 s after the end with next, and the level is left only through it.
    ASSERT_TRUE(RunUntil([&] { return Shown("NextButton"); }, 1.5f));
    EXPECT_NEAR(now() - recorder->ends[0].at, 2, 1.5f * Frame60);
    EXPECT_FALSE(Shown("RetryButton"));
    RunFor(2);
    // The count includes the first load, so 1 means that the level did not move on by itself
    // during the 2 s of waiting.
    EXPECT_EQ(world.sceneLoadCount(), 1);
    Click("NextButton");
    EXPECT_EQ(world.sceneLoadCount(), 2);
    EXPECT_EQ(DataManager::CurrentLevel(), 1);
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{});
}

enum class Outcome { Rides, RollsToAStop, ThrownOff };

struct LaunchCase {
    const char* name;
    // The finger's travel in pixels, with a negative y for pulling down; frames is the number of
    // steps it is spread over.
    glm::vec2 delta;
    int frames;
    Outcome outcome;
};
// Lets the test framework print the case by name; without it a failure would show the raw bytes of
// the struct.
inline void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.name; }

class CoasterSceneLaunchTest : public CoasterSceneTest, public ::testing::WithParamInterface<LaunchCase> {};

// The same drag gives the same outcome in the slingshot game and here.
TEST_P(CoasterSceneLaunchTest, TheDragDecidesTheLaunchAsInTheSlingGame) {
    const LaunchCase& c = GetParam();
    // The sling game first, in this world; loading the coaster level then replaces it, as a reload does.
    scenes::RegisterGameScene(world, "sling");
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    Frame();
    // The game is started directly here, without the start button that the coaster part of the
    // test clicks.
    GamePlayManager::Instance->GameStarted();
    Frame();
    Pull(c.delta, c.frames);
    const WagonAnimVersion* slingWagon = world.FindObjectOfType<WagonAnimVersion>();
    ASSERT_NE(slingWagon, nullptr);
    // A loose body alone does not prove a throw, because a weak launch in the sling game frees the
    // body too. The stop flag has to be ruled out as well.
    const bool thrown = !slingWagon->GetComponent<engine::Rigidbody>()->isKinematic() && !slingWagon->willStop();
    const Outcome slingOutcome =
        thrown ? Outcome::ThrownOff : slingWagon->willStop() ? Outcome::RollsToAStop : Outcome::Rides;
    EXPECT_EQ(slingOutcome, c.outcome) << "in the sling game";

    // Registering again under the other name makes the next load of the same scene build the
    // coaster in place of the sling level.
    scenes::RegisterGameScene(world, "coaster");
    Load();
    StartLevel();
    Pull(c.delta, c.frames);
    const float released = now();
    ASSERT_TRUE(launcher->hasReleased());
    const Wagon& wagon = player();
    if (c.outcome == Outcome::Rides) {
        ASSERT_TRUE(RunUntil([&] { return wagon.isWagonOnRoad; }, 1));
        RunFor(4);
        EXPECT_TRUE(recorder->ends.empty());
        EXPECT_TRUE(train[1]->isWagonOnRoad) << "the second wagon follows a launch that rides";
        return;
    }
    // A wagon thrown off loses after 2 s and one that rolls to a stop after 3 s, both counted from
    // the release.
    const float failsAfter = c.outcome == Outcome::ThrownOff ? 2.0f : 3.0f;
    ASSERT_TRUE(RunUntil([&] { return !recorder->ends.empty(); }, 4));
    EXPECT_FALSE(recorder->ends[0].won);
    EXPECT_NEAR(recorder->ends[0].at - released, failsAfter, 1.5f * Frame60);
    EXPECT_EQ(wagon.willStop(), c.outcome == Outcome::RollsToAStop);
    // In this game the wagon gets a body only when it is thrown, so the mere presence of one tells
    // the two losses apart.
    EXPECT_EQ(wagon.GetComponent<engine::Rigidbody>() != nullptr, c.outcome == Outcome::ThrownOff);
    EXPECT_FALSE(train[1]->isWagonOnRoad) << "the second wagon never rides on its own";
    EXPECT_EQ(world.mainCamera()->transform().parent(), nullptr);
    if (c.outcome == Outcome::ThrownOff) {
        // It came down on the ground by the station.
        EXPECT_GT(wagon.transform().position().y, -0.6f);
        EXPECT_LT(wagon.transform().position().y, 2);
    }
    RunFor(1.5f);
    // The extra 1.5 s give a second loss time to appear, for example from the wagon behind.
    EXPECT_EQ(recorder->ends.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    CoasterScene, CoasterSceneLaunchTest,
    ::testing::Values(LaunchCase{"FullPull", {0, -600}, 30, Outcome::Rides},
                      LaunchCase{"FullPullWithASmallSlip", {60, -600}, 30, Outcome::Rides},
                      LaunchCase{"PullJustOverTheLaunch", {0, -360}, 18, Outcome::Rides},
                      LaunchCase{"PullJustUnderTheLaunch", {0, -330}, 15, Outcome::RollsToAStop},
                      LaunchCase{"ShortPull", {0, -200}, 12, Outcome::RollsToAStop},
                      LaunchCase{"SidewaysDrag", {300, -600}, 30, Outcome::ThrownOff},
                      LaunchCase{"SlipJustOverTheLimit", {-210, -600}, 30, Outcome::ThrownOff}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

// Every drag of the table in both games: pulls of 200 to 800 pixels down with a drift of 0 to 300 pixels to the
// right over the same half second. R rides, W fails weak, S fails sideways. A thumb's drift (up to 130 pixels,
// 12% of the width) never spoils a good pull; a quarter of the width (270) always fails.
TEST_F(CoasterSceneTest, TheDragTablePinsTheOutcomeInBothGames) {
    const std::vector<float> drifts = {0, 50, 100, 130, 180, 230, 270, 300};
    struct Row {
        float pull;
        const char* outcomes;  // one letter per drift
    };
    // The pull changes the outcome between 330 and 350, on either side of 346, and the drift
    // between 180 and 230, on either side of 200. Too much drift wins over a weak pull, so the
    // short pulls end in S as well.
    const std::vector<Row> rows = {{200, "WWWWWSSS"}, {280, "WWWWWSSS"}, {330, "WWWWWSSS"},
                                   {350, "RRRRRSSS"}, {450, "RRRRRSSS"}, {576, "RRRRRSSS"},
                                   {800, "RRRRRSSS"}};
    for (const char* game : {"sling", "coaster"}) {
        scenes::RegisterGameScene(world, game);
        for (const Row& row : rows) {
            for (std::size_t i = 0; i < drifts.size(); ++i) {
                SCOPED_TRACE(std::string(game) + ": pull " + std::to_string(row.pull) + ", drift " +
                             std::to_string(drifts[i]));
                // Each drag gets a scene of its own, so no earlier launch can influence it.
                ASSERT_TRUE(world.LoadSceneNow("GameScene"));
                Frame();
                GamePlayManager::Instance->GameStarted();
                Frame();
                Pull({drifts[i], -row.pull}, 30);
                // The mark stays if the scene holds neither kind of wagon, and then it matches no
                // letter of the table.
                char outcome = '?';
                if (const WagonAnimVersion* sling = world.FindObjectOfType<WagonAnimVersion>()) {
                    const bool shot = !sling->GetComponent<engine::Rigidbody>()->isKinematic();
                    // The weak case is asked first because it also frees the body and would
                    // otherwise be read as a sideways failure.
                    outcome = sling->willStop() ? 'W' : shot ? 'S' : 'R';
                } else if (const Wagon* wagon = world.FindObjectOfType<Wagon>()) {
                    outcome = wagon->willStop() ? 'W' : wagon->GetComponent<engine::Rigidbody>() ? 'S' : 'R';
                }
                EXPECT_EQ(outcome, row.outcomes[i]);
            }
        }
    }
}

TEST_F(CoasterSceneTest, ALostLevelIsLeftByRetryAndTheSceneBuildsAgainCleanly) {
    Load();
    StartLevel();
    Pull({0, -200}, 12);
    ASSERT_TRUE(RunUntil([&] { return !recorder->ends.empty(); }, 4));
    const int currency = DataManager::Currency();
    // Unlike a plain pointer, this reference turns false once its wagon is gone, so it can be
    // tested after the reload.
    const engine::Ref<Wagon> first(player());
    const coaster_test::TraceCapture trace;
    ASSERT_TRUE(RunUntil([&] { return Shown("RetryButton"); }, 2.5f));
    EXPECT_NEAR(now() - recorder->ends[0].at, 2, 1.5f * Frame60);
    EXPECT_FALSE(Shown("NextButton"));
    EXPECT_EQ(DataManager::Currency(), currency) << "a loss pays nothing";
    RunFor(2);
    EXPECT_EQ(world.sceneLoadCount(), 1) << "the level waits for the player";
    Click("RetryButton");
    EXPECT_EQ(world.sceneLoadCount(), 2);
    Frame();
    EXPECT_FALSE(first);
    // Retrying leaves the level number alone, whereas the next button raises it.
    EXPECT_EQ(DataManager::CurrentLevel(), 0);
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{});
    ASSERT_NE(world.FindObjectOfType<RollerCoaster>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Wagon>()->seats().size(), 2u);
    EXPECT_TRUE(CameraFollow::Instance);
    EXPECT_TRUE(Shown("StartButton")) << "the reloaded level starts on its start page";
}

// ---- the upgrades and the level bar ---------------------------------------------------------------

TEST_F(CoasterSceneTest, SpeedLevelsBoughtOnTheStartPageRaiseTheTrainsCruiseInThatLevel) {
    float previous = 0;
    // Each round loads the scene afresh and buys on the start page before the launch, so the
    // levels must take effect in the same level in which they are bought.
    for (const int bought : {0, 3, 6}) {
        Load();
        for (int i = 0; i < bought; ++i) Click("UpgradeButton_Speed");
        const float factor = scenes::SpeedFactor(UpgradeManager::Instance.get());
        StartLevel();
        Pull({0, -600});
        ASSERT_TRUE(RunUntil([&] { return player().isWagonOnRoad; }, 1));
        RunFor(0.5f);
        // No tap: the cruise itself is faster, for the whole train, and the taps' top end with it.
        for (const Wagon* wagon : train) {
            EXPECT_NEAR(wagon->speed(), 5 * factor, 1e-3f) << bought << " levels";
            EXPECT_NEAR(wagon->MaxSpeed, 30 * factor, 1e-3f) << bought << " levels";
        }
        // The first round only needs a speed above zero. The later ones must beat the round before
        // by more than 1, so a gain too small to notice fails.
        EXPECT_GT(player().speed(), previous + (bought > 0 ? 1.0f : 0.0f)) << bought << " levels";
        previous = player().speed();
        UpgradeBase speed;
        speed.UpgradeType = UpgradeTypes::Speed;
        // The level outlives the scene, so it is put back to zero here; otherwise the next round
        // would add its purchases to these.
        speed.SetLevel(0);
        // Load appends to the list, and without this the player would still be the wagon of the
        // replaced scene.
        train.clear();
    }
}

TEST_F(CoasterSceneTest, TheLevelBarFillsWithTheWayRoundTheTrack) {
    Load();
    StartLevel();
    const engine::SceneObject* fill = world.Find("LevelBarFill");
    ASSERT_NE(fill, nullptr);
    const auto& bar = *fill->GetComponent<engine::Image>();
    EXPECT_EQ(bar.fillAmount(), 0);
    Pull({0, -600});
    ASSERT_TRUE(RunUntil([&] { return player().isWagonOnRoad; }, 1));
    for (int i = 0; i < 10; ++i) Tap();
    const float length = path().length();
    ASSERT_TRUE(RunUntil([&] { return player().distanceTravelled > 0.5f * length; }, 30));
    RunFor(0.1f);
    // The bar measures against the 99% at which the ride ends, not the full lap. Halfway round it
    // shows 0.5 / 0.99, about 0.505.
    EXPECT_NEAR(bar.fillAmount(), player().distanceTravelled / (0.99f * length), 0.02f);
    EXPECT_GT(bar.fillAmount(), 0.5f);
    EXPECT_LT(bar.fillAmount(), 0.7f);
    ASSERT_TRUE(RunUntil([&] { return !recorder->ends.empty(); }, 30));
    // The last step may carry the wagon past the 99% mark, and the bar must still read exactly 1.
    EXPECT_EQ(bar.fillAmount(), 1);
}

// ---- the ride as the player sees it -------------------------------------------------------------------

struct WeakLaunchCase {
    const char* name;
    // The number of cars per wagon, stored as the wagon-count level before the load; pull is the
    // downward drag in pixels.
    int cars;
    float pull;
};
inline void PrintTo(const WeakLaunchCase& c, std::ostream* out) { *out << c.name; }

class CoasterSceneWeakLaunchTest : public CoasterSceneTest, public ::testing::WithParamInterface<WeakLaunchCase> {};

// A weak pull rolls the player's wagon to a stop; the wagons behind it roll along coupled, never parting.
TEST_P(CoasterSceneWeakLaunchTest, TheWholeTrainRollsToItsStopTogether) {
    const WeakLaunchCase& c = GetParam();
    UpgradeBase wagonCount;
    wagonCount.UpgradeType = UpgradeTypes::WagonCount;
    wagonCount.SetLevel(c.cars);
    Load();
    StartLevel();
    const float followerStart = train[1]->distanceTravelled;
    Pull({0, -c.pull}, 15);
    ASSERT_TRUE(launcher->hasReleased());
    // Both cases must really be weak launches. At 576 pixels for a full pull they give about 0.35
    // and 0.57, under the limit of 0.6.
    ASSERT_TRUE(player().willStop());
    constexpr float CarSpacing = 1.8f;
    float widest = 0;
    // The condition never becomes true, so this runs the full 4 s and serves to look at the train
    // in each frame. That covers the 3 s roll and the loss at its end.
    RunUntil([&] {
        for (std::size_t i = 1; i < train.size(); ++i) {
            const Wagon& ahead = *train[i - 1];
            const Wagon& behind = *train[i];
            // Along the rails, from the last car of the wagon ahead to the nose of the one behind.
            const float gap = (ahead.distanceTravelled - scenes::TrainTail(static_cast<int>(ahead.parts().size()))) -
                              (behind.distanceTravelled + scenes::CoasterWagonNose);
            widest = std::max(widest, gap);
            EXPECT_LT(glm::distance(behind.transform().position(), scenes::RailPoint(path(), behind.distanceTravelled)),
                      1e-3f);
        }
        return false;
    }, 4);
    EXPECT_GT(widest, 0) << "no wagon runs into the one ahead";
    // The widest gap seen in any frame must stay below one car slot, or the train would look torn
    // apart.
    EXPECT_LT(widest, CarSpacing);
    EXPECT_GT(player().distanceTravelled, 1) << "the train rolled out of the station";
    // The follower is measured from its own waiting place, because it starts behind the player's
    // wagon.
    EXPECT_GT(train[1]->distanceTravelled, followerStart + 1) << "the rear wagon rolled with it";
    EXPECT_TRUE(launcher->isCoupled());
    ASSERT_EQ(recorder->ends.size(), 1u) << "one loss, however many wagons";
    EXPECT_FALSE(recorder->ends[0].won);
}

INSTANTIATE_TEST_SUITE_P(CoasterScene, CoasterSceneWeakLaunchTest,
                         ::testing::Values(WeakLaunchCase{"ShortPullNoCars", 0, 200},
                                           WeakLaunchCase{"JustUnderTheLaunchThreeCars", 3, 330}),
                         [](const ::testing::TestParamInfo<WeakLaunchCase>& info) { return std::string(info.param.name); });

// The nearest two points of segments ab and cd (clamped closest points, good enough for a sampled test).
float SegmentGap(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // Compares 25 points on one segment with 25 on the other, 625 pairs. The result is never below
    // the true distance and exceeds it by at most half a step on each segment, about 0.02 for two
    // arms 0.48 long.
    float best = 1e9f;
    constexpr int Steps = 24;
    for (int i = 0; i <= Steps; ++i) {
        const glm::vec3 p = glm::mix(a, b, static_cast<float>(i) / Steps);
        for (int j = 0; j <= Steps; ++j) best = std::min(best, glm::distance(p, glm::mix(c, d, static_cast<float>(j) / Steps)));
    }
    return best;
}

struct Arm {
    glm::vec3 shoulder;
    glm::vec3 hand;
    // The full width of the arm in world units. The shoulder and hand points lie on its centre
    // line, so half of this reaches out to each side.
    float thickness;
};

// The passenger's two arms as segments in the world, from the shapes that draw them.
std::vector<Arm> ArmsOf(const engine::Transform& seat) {
    std::vector<Arm> arms;
    for (int i = 0; i < seat.childCount(); ++i) {
        const engine::Transform& passenger = seat.GetChild(i);
        // Children without an Npc are passed over, and so is an arm that cannot be found. The
        // caller therefore checks that it got two arms.
        if (!passenger.sceneObject().GetComponent<Npc>()) continue;
        for (const char* name : {"Body/ArmL", "Body/ArmR"}) {
            const engine::Transform* arm = passenger.Find(name);
            if (!arm) continue;
            const auto* shape = arm->sceneObject().GetComponent<engine::ShapeRenderer>();
            // The arm's shape is longest along its local y: the upper end is taken as the shoulder
            // and the lower one as the hand. Turning both into world points brings in the current
            // pose, so raised arms show the hand above the shoulder.
            const glm::vec3 half{0, shape->size.y / 2, 0};
            arms.push_back({arm->TransformPoint(shape->center + half), arm->TransformPoint(shape->center - half),
                            shape->size.x * arm->lossyScale().x});
        }
    }
    return arms;
}

// Two of the widest passengers side by side, excited by full-speed taps over the whole ride: their arms never
// touch, in the wagon's front seats or in a car's.
TEST_F(CoasterSceneTest, SideBySideRidersArmsNeverMeetOverARide) {
    UpgradeBase wagonCount;
    wagonCount.UpgradeType = UpgradeTypes::WagonCount;
    // One car is enough to test both kinds of seat, the wagon's front pair and a car's pair.
    wagonCount.SetLevel(1);
    // The scene is loaded by hand because Load also runs the first frame, in which the passengers
    // are seated. The list of templates has to be cut down before that.
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    ASSERT_TRUE(ActorManager::Instance);
    // Every kind is named "Passenger": the widest is the one with the widest body.
    const auto bodyWidth = [](const engine::Ref<Npc>& npc) {
        // A missing template, body or shape counts as width 0, so it cannot be chosen while a real
        // passenger is in the list.
        const engine::Transform* body = npc ? npc->transform().Find("Body") : nullptr;
        const engine::ShapeRenderer* shape = body ? body->sceneObject().GetComponent<engine::ShapeRenderer>() : nullptr;
        return shape ? shape->size.x : 0.0f;
    };
    // The list is copied before it is cleared, since the iterator found below points into the copy
    // and has to outlive the original entries.
    const std::vector<engine::Ref<Npc>> all = ActorManager::Instance->Npcs;
    ActorManager::Instance->Npcs.clear();
    const auto widest = std::max_element(all.begin(), all.end(), [&](const auto& a, const auto& b) {
        return bodyWidth(a) < bodyWidth(b);
    });
    if (widest != all.end()) ActorManager::Instance->Npcs.push_back(*widest);
    ASSERT_EQ(ActorManager::Instance->Npcs.size(), 1u) << "the widest passenger fills every seat";
    Frame();
    // Does what Load would have done after its frame: it collects the train and starts a recorder
    // for the level's end.
    train.clear();
    for (const engine::Ref<Wagon>& wagon : world.FindObjectOfType<RollerCoaster>()->LevelWagons[0].Wagons) train.push_back(wagon.get());
    recorder = &world.CreateObject("recorder").AddComponent<LevelEndRecorder>();
    recorder->Listen();
    StartLevel();
    Pull({0, -600});
    ASSERT_TRUE(RunUntil([&] { return player().isWagonOnRoad; }, 1));
    for (int i = 0; i < 10; ++i) Tap();
    const std::vector<engine::Ref<engine::Transform>>& seats = player().seats();
    ASSERT_EQ(seats.size(), 4u);
    float nearest = 1e9f;
    float thickest = 0;
    int excited = 0;
    RunUntil([&] {
        // Seats come in pairs that sit side by side: 0 and 1 in the wagon, 2 and 3 in the car.
        // Riders in different rows are not compared.
        for (std::size_t pair = 0; pair + 1 < seats.size(); pair += 2) {
            const std::vector<Arm> left = ArmsOf(*seats[pair]);
            const std::vector<Arm> right = ArmsOf(*seats[pair + 1]);
            EXPECT_EQ(left.size(), 2u);
            EXPECT_EQ(right.size(), 2u);
            for (const Arm& a : left) {
                for (const Arm& b : right) {
                    nearest = std::min(nearest, SegmentGap(a.shoulder, a.hand, b.shoulder, b.hand));
                    // Two arms touch when their centre lines are closer than half the sum of their
                    // widths. Widths of 0.10 and 0.12 would need a gap above 0.11.
                    thickest = std::max(thickest, (a.thickness + b.thickness) / 2);
                    // Counts the samples with a raised hand. Without it the test would also pass
                    // if the riders kept their arms down for the whole ride.
                    excited += a.hand.y > a.shoulder.y ? 1 : 0;
                }
            }
        }
        return !recorder->ends.empty();
    }, 30);
    EXPECT_FALSE(recorder->ends.empty()) << "the ride came round";
    EXPECT_GT(excited, 0) << "the riders raised their hands";
    // The smallest gap of the whole ride is held against the largest contact distance, which is
    // stricter than judging each pair of arms alone.
    EXPECT_GT(nearest, thickest) << "two arms met";
}

// Over a full ride with cars the camera takes the on-ride view, a trackside shot at every hill and the whole
// train, never from under the ground or inside the rails, and moves smoothly except where it cuts to or from a
// trackside camera. At the station after the ride it shows the whole train.
TEST_F(CoasterSceneTest, TheRideIsFilmedFromTheTrainTheTracksideAndAboveTheWholeTrain) {
    UpgradeBase wagonCount;
    wagonCount.UpgradeType = UpgradeTypes::WagonCount;
    wagonCount.SetLevel(3);
    Load();
    engine::Camera& camera = *world.mainCamera();
    const auto* director = camera.GetComponent<scenes::CoasterRideCamera>();
    ASSERT_NE(director, nullptr);
    ASSERT_GE(director->Hills.size(), 3u);
    // The rails are sampled once, every 0.5 units, so that each frame can measure how near the
    // camera comes to any part of the track.
    std::vector<glm::vec3> rails;
    for (float d = 0; d < path().length(); d += 0.5f) rails.push_back(scenes::RailPoint(path(), d));

    StartLevel();
    Pull({0, -600});
    ASSERT_TRUE(RunUntil([&] { return player().isWagonOnRoad; }, 1));
    // Six taps bring the train to 5 + 6 * 2.5 = 20, about 0.33 per frame. The smooth-step limit of
    // 1.5 leaves room for the camera to blend on top of that.
    for (int i = 0; i < 6; ++i) Tap();
    using Shot = scenes::CoasterRideCamera::Shot;
    std::vector<int> tracksideHills;
    bool onRide = false;
    bool wholeTrain = false;
    glm::vec3 last = camera.transform().position();
    Shot lastShot = director->shot();
    float closestToRails = 1e9f;
    float lowest = 1e9f;
    float biggestSmoothStep = 0;
    RunUntil([&] {
        const Shot shot = director->shot();
        onRide |= shot == Shot::OnRide;
        wholeTrain |= shot == Shot::WholeTrain;
        // A hill is noted when its shot begins, not in each frame of it. A hill filmed twice with
        // another one in between would appear twice and break the comparison with 0, 1, 2.
        if (shot == Shot::Trackside && (tracksideHills.empty() || tracksideHills.back() != director->hill())) {
            tracksideHills.push_back(director->hill());
        }
        const glm::vec3 at = camera.transform().position();
        lowest = std::min(lowest, at.y);
        for (const glm::vec3& rail : rails) closestToRails = std::min(closestToRails, glm::distance(at, rail));
        // A change counts as a cut only if a trackside camera is on one side of it. The change
        // between the on-ride view and the whole train is a blend, so its steps are measured like
        // the others.
        const bool cut = shot != lastShot && (shot == Shot::Trackside || lastShot == Shot::Trackside);
        if (!cut && shot != Shot::Trackside) biggestSmoothStep = std::max(biggestSmoothStep, glm::distance(at, last));
        last = at;
        lastShot = shot;
        return !recorder->ends.empty();
    }, 40);
    ASSERT_FALSE(recorder->ends.empty());
    EXPECT_TRUE(onRide);
    EXPECT_TRUE(wholeTrain);
    EXPECT_EQ(tracksideHills, (std::vector<int>{0, 1, 2}));
    EXPECT_GT(lowest, 1);
    EXPECT_GT(closestToRails, 2) << "the camera went into the track";
    EXPECT_LT(biggestSmoothStep, 1.5f) << "a blend jumped";

    // The camera gets a second after the end to settle on its final view before the picture is
    // judged.
    RunFor(1);
    EXPECT_EQ(director->shot(), Shot::WholeTrain);
    // Every wagon and each one's last car in the picture.
    for (const Wagon* wagon : train) {
        std::vector<glm::vec3> ends{wagon->transform().position()};
        // The last car exists because the level was set to 3 before the load. Together with the
        // wagon's own position it marks both ends of the wagon in the picture.
        ends.push_back(wagon->parts().back()->transform().position());
        for (const glm::vec3& end : ends) {
            const glm::vec3 seen = camera.WorldToViewportPoint(end);
            // A positive z means in front of the camera. The picture spans 0 to 1 in x and y, and
            // a margin of 0.05 keeps the train off its edges.
            EXPECT_GT(seen.z, 0);
            EXPECT_GT(seen.x, 0.05f);
            EXPECT_LT(seen.x, 0.95f);
            EXPECT_GT(seen.y, 0.05f);
            EXPECT_LT(seen.y, 0.95f);
        }
    }
}

// ---- the haptics' scene data ------------------------------------------------------------------------

class CoasterHapticsTest : public coaster_test::WorldTest {};

TEST_F(CoasterHapticsTest, WithoutAWagonItIsLoggedOnceTapsStaySilentAndPurchasesStillBuzz) {
    const coaster_test::TraceCapture trace;
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    world.CreateObject("TouchManager").AddComponent<VelkTools::TouchManager>();
    world.CreateObject("UpgradeManager").AddComponent<UpgradeManager>();
    world.CreateObject("HapticManager").AddComponent<HapticManager>();
    // The component is added without a wagon, and that is the fault under test. The objects around
    // it are set up by hand, so no other piece of a full scene can add messages.
    world.CreateObject("LooseHaptics").AddComponent<scenes::CoasterHaptics>();
    Frame();
    // The second tap shows that the missing wagon is not reported again.
    for (int i = 0; i < 2; ++i) {
        Frame([](engine::TouchState& t) { t.Press(0, {540, 1200}); });
        // Ten frames are about 0.17 s, longer than the 0.1 s allowed between buzzes, so the
        // silence of the second tap cannot be blamed on that interval.
        for (int wait = 0; wait < 10; ++wait) Frame();  // past the tap interval
        Frame([](engine::TouchState& t) { t.Release(0); });
    }
    // A purchase does not depend on a wagon, so it must still buzz after the fault was logged. The
    // list compared below holds this one buzz and none from the taps.
    UpgradeManager::Instance->Upgrade(UpgradeTypes::Speed);
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{"LooseHaptics: CoasterHaptics has no Wagon; taps play no haptic"});
    EXPECT_EQ(Haptics(trace), std::vector<std::string>{"Success"});
}

}  // namespace
