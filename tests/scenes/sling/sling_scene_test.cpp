#include "scenes/sling/sling_scene.h"

#include "data/upgrade_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/click_button.h"
#include "flow/game_play_manager.h"
#include "ride/actor_manager.h"
#include "ride/area_manager.h"
#include "ride/camera_follow.h"
#include "ride/npc.h"
#include "ride/trajectory_controller.h"
#include "ride/wagon_anim_version.h"
#include "ride/wagon_part.h"
#include "scenes/game_scene.h"
#include "scenes/sling/solid_after_knock.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/scenes/scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr float Frame60 = 1.0f / 60;

using coaster_test::LevelEndRecorder;

class SlingSceneTest : public coaster_test::SceneTest {
protected:
    SlingSceneTest() { scenes::RegisterGameScene(world, "sling"); }

    // Loads "GameScene" and runs its first frame (the wagon builds its train, the rig takes its start pose).
    void Load() {
        ASSERT_TRUE(world.LoadSceneNow("GameScene"));
        Frame();
        wagon = world.FindObjectOfType<WagonAnimVersion>();
        sling = world.FindObjectOfType<TrajectoryController>();
        ASSERT_NE(wagon, nullptr);
        ASSERT_NE(sling, nullptr);
        recorder = &world.CreateObject("recorder").AddComponent<LevelEndRecorder>();
        recorder->Listen();
    }

    void StartLevel() {
        GamePlayManager::Instance->GameStarted();
        Frame();
    }

    engine::Rigidbody& wagonBody() const { return *wagon->GetComponent<engine::Rigidbody>(); }
    engine::Animator& wagonAnimator() const { return *wagon->GetComponent<engine::Animator>(); }
    glm::vec3 wagonPosition() const { return wagon->transform().position(); }

    WagonAnimVersion* wagon = nullptr;
    TrajectoryController* sling = nullptr;
    LevelEndRecorder* recorder = nullptr;
};

int CountNpcsBelow(const engine::SceneObject& root) {
    std::vector<Npc*> found;
    root.GetComponentsInChildren<Npc>(found);
    return static_cast<int>(found.size());
}

// ---- the scene as built ---------------------------------------------------------------------------

TEST_F(SlingSceneTest, BuildsQuicklyWithoutAnyMissingPiece) {
    const coaster_test::TraceCapture trace;
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    const double buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    Frame();
    RecordProperty("build_ms", std::to_string(buildMs));
    RecordProperty("objects", std::to_string(world.objectCount()));

    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{});
    // A few hundred shapes: the road is a chain of dozens of boxes, not thousands.
    EXPECT_LT(world.objectCount(), 1000u);
    const engine::SceneObject* road = world.Find("Road");
    ASSERT_NE(road, nullptr);
    EXPECT_GT(road->transform().childCount(), 20);
    EXPECT_LT(road->transform().childCount(), 120);

    ASSERT_TRUE(UpgradeManager::Instance);
    EXPECT_EQ(UpgradeManager::Instance->Upgrades.size(), 3u);
    EXPECT_NE(UpgradeManager::Instance->FindUpgrade(UpgradeTypes::WagonCount), nullptr);
    ASSERT_TRUE(ActorManager::Instance);
    EXPECT_GE(ActorManager::Instance->Npcs.size(), 3u);
    // Each kind of passenger has a body of its own colour and size.
    std::vector<glm::vec4> colors;
    std::vector<glm::vec3> sizes;
    for (const engine::Ref<Npc>& npc : ActorManager::Instance->Npcs) {
        ASSERT_TRUE(npc);
        EXPECT_TRUE(npc->sceneObject().isTemplate());
        ASSERT_NE(npc->GetComponent<engine::Animator>(), nullptr);
        const engine::Transform* body = npc->transform().Find("Body");
        ASSERT_NE(body, nullptr);
        const auto* shape = body->sceneObject().GetComponent<engine::ShapeRenderer>();
        ASSERT_NE(shape, nullptr);
        for (std::size_t i = 0; i < colors.size(); ++i) {
            EXPECT_NE(shape->color, colors[i]);
            EXPECT_NE(shape->size, sizes[i]);
        }
        colors.push_back(shape->color);
        sizes.push_back(shape->size);
    }
    const AreaManager* areas = world.FindObjectOfType<AreaManager>();
    ASSERT_NE(areas, nullptr);
    EXPECT_EQ(areas->areaCount(), 10);
    EXPECT_GE(areas->AreaList.size(), 3u);
}

TEST_F(SlingSceneTest, OnlyTheLandingFieldIsGroundAndTheCratesAreReadyToBeKnocked) {
    Load();
    const engine::SceneObject* ground = world.FindWithTag("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->name(), "LandingField");
    const engine::SceneObject* pad = world.Find("SlingGround");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->tag(), "Untagged");
    ASSERT_NE(pad->GetComponent<engine::BoxCollider>(), nullptr);
    // The floor that catches crates knocked off the field is untagged and nowhere above the field's top.
    const engine::SceneObject* catcher = world.Find("CrateCatcher");
    ASSERT_NE(catcher, nullptr);
    EXPECT_EQ(catcher->tag(), "Untagged");
    const auto* catchBox = catcher->GetComponent<engine::BoxCollider>();
    ASSERT_NE(catchBox, nullptr);
    EXPECT_LE(catcher->transform().position().y + catchBox->size.y / 2, ground->transform().position().y + 0.5f);

    const engine::SceneObject* crates = world.Find("Crashables");
    ASSERT_NE(crates, nullptr);
    ASSERT_GT(crates->transform().childCount(), 0);
    for (int i = 0; i < crates->transform().childCount(); ++i) {
        const engine::SceneObject& crate = crates->transform().GetChild(i).sceneObject();
        EXPECT_EQ(crate.tag(), "CrashableObjects") << crate.name();
        const auto* body = crate.GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr) << crate.name();
        EXPECT_TRUE(body->isKinematic());
        const auto* box = crate.GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << crate.name();
        EXPECT_TRUE(box->isTrigger) << "the wagon crashes through a wall; a knocked crate turns solid";
        // Until knocked its body is off: the walls' crates cost the physics step nothing while they stand.
        EXPECT_EQ(box->attachedRigidbody(), nullptr) << crate.name();
        EXPECT_NE(crate.GetComponent<engine::ShapeRenderer>(), nullptr);
        // Beyond the road's end, on the landing field.
        EXPECT_LT(crate.transform().position().x, ground->transform().position().x + 70);
    }
}

TEST_F(SlingSceneTest, TheWagonWaitsInertOnTheSlingFacingDownTheRange) {
    Load();
    EXPECT_EQ(wagon->transform().parent(), nullptr);
    EXPECT_NEAR(wagon->transform().forward().x, -1, 1e-4f);
    EXPECT_TRUE(wagonBody().isKinematic());
    EXPECT_FLOAT_EQ(wagonBody().mass(), 1);
    EXPECT_FALSE(wagon->GetComponent<engine::BoxCollider>()->enabled());
    const auto* sensor = wagon->GetComponent<engine::SphereCollider>();
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(sensor->isTrigger);
    EXPECT_FALSE(sensor->enabled());
    EXPECT_FALSE(wagonAnimator().enabled());
    ASSERT_TRUE(wagon->SpeedParticle);
    EXPECT_FALSE(wagon->SpeedParticle->sceneObject().activeSelf());
    ASSERT_EQ(wagon->FirstSeats.size(), 2u);
    EXPECT_EQ(wagon->parts().size(), 0u);  // a fresh player has no wagon-count level
    EXPECT_EQ(wagon->npcs().size(), 2u);

    // The camera rig starts behind the sling (towards +x) and above it, looking down the range a little aslant.
    const engine::Transform& camera = world.mainCamera()->transform();
    EXPECT_GT(camera.position().x, sling->transform().position().x + 3);
    EXPECT_GT(camera.position().y, 2);
    EXPECT_LT(camera.forward().x, -0.8f);
    EXPECT_LT(camera.forward().y, 0);
}

TEST_F(SlingSceneTest, TheRideClipRunsFromTheRoadStartToARampIntoTheAirAndEndsWithOnAnimFinish) {
    Load();
    const auto& controller = wagonAnimator().controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->states().size(), 1u);
    const engine::AnimationClip& ride = *controller->states()[0].clip;
    EXPECT_FALSE(controller->states()[0].loop);
    EXPECT_GE(ride.length(), 10);
    EXPECT_LE(ride.length(), 20);
    ASSERT_EQ(ride.events().size(), 1u);
    EXPECT_EQ(ride.events()[0].name, "OnAnimFinish");
    EXPECT_FLOAT_EQ(ride.events()[0].time, ride.length());

    ASSERT_EQ(ride.curves().size(), 1u);
    const engine::AnimationClip::Curve& curve = ride.curves()[0];
    EXPECT_EQ(curve.target, "");  // the wagon's own transform
    ASSERT_TRUE(wagon->StartPoint);
    const glm::vec3 first = engine::AnimationClip::Sample(curve.position, 0);
    EXPECT_LT(glm::distance(first, wagon->StartPoint->position()), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(engine::AnimationClip::Sample(curve.rotation, 0), wagon->StartPoint->rotation())),
              1 - 1e-5f);
    // Overall towards -x, with hills and turns on the way.
    float highest = -1e9f;
    float widest = 0;
    for (const auto& key : curve.position) {
        highest = std::max(highest, key.value.y);
        widest = std::max(widest, std::abs(key.value.z));
    }
    EXPECT_GT(highest, first.y + 4);
    EXPECT_GT(widest, 5);
    const glm::vec3 last = engine::AnimationClip::Sample(curve.position, ride.length());
    EXPECT_LT(last.x, first.x - 100);
    const glm::vec3 exitForward = engine::AnimationClip::Sample(curve.rotation, ride.length()) * glm::vec3(0, 0, 1);
    EXPECT_LT(exitForward.x, -0.7f);
    EXPECT_GT(exitForward.y, 0.3f);
}

// ---- the sling ------------------------------------------------------------------------------------

TEST_F(SlingSceneTest, TheStartButtonStartsTheLevelAndHangsTheWagonOnTheBone) {
    Load();
    const engine::SceneObject* page = world.Find("UIGameStart");
    ASSERT_NE(page, nullptr);
    // The button sits low on the screen, at (540, 300).
    Frame([](engine::TouchState& t) { t.Press(0, {540, 300}); });
    Frame([](engine::TouchState& t) { t.Release(0); });
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(wagon->transform().parent(), sling->MainBone.get());
    EXPECT_EQ(wagon->transform().localPosition(), glm::vec3(0.03f, 0, 0));
}

TEST_F(SlingSceneTest, DraggingDownPullsTheWagonBackAndDraggingRightMovesItRight) {
    Load();
    StartLevel();
    const glm::vec3 hung = wagonPosition();
    Drag({540, 1300}, {0, -240}, 12, /*lift=*/false);
    // 240 pixels x 0.125 / 60 = 0.5 units towards +x, away from the road.
    EXPECT_NEAR(wagonPosition().x - hung.x, 0.5f, 1e-3f);
    EXPECT_NEAR(wagonPosition().z, hung.z, 1e-4f);
    EXPECT_NEAR(wagonPosition().y, hung.y, 1e-4f);
    const glm::vec3 pulled = wagonPosition();
    for (int i = 1; i <= 4; ++i) Frame([&](engine::TouchState& t) { t.Move(0, {540 + 10.0f * static_cast<float>(i), 1060}); });
    // A camera looking along -x has world +z on its right.
    EXPECT_NEAR(wagonPosition().z - hung.z, 40 * 0.125f / 60, 1e-3f);
    const glm::vec3 screen = world.mainCamera()->WorldToViewportPoint(wagonPosition());
    EXPECT_GT(screen.x, world.mainCamera()->WorldToViewportPoint(pulled).x);
    EXPECT_LT(world.mainCamera()->WorldToViewportPoint(pulled).y,
              world.mainCamera()->WorldToViewportPoint(hung).y);  // pulled towards the camera, so lower on the screen
}

enum class Outcome { Ride, FailSideways, FailWeak };

struct LaunchCase {
    const char* name;
    glm::vec2 delta;
    int frames;
    Outcome outcome;
};
inline void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.name; }

class SlingSceneLaunchTest : public SlingSceneTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(SlingSceneLaunchTest, TheDragDecidesTheLaunch) {
    const LaunchCase& c = GetParam();
    Load();
    StartLevel();
    Drag({540, 1300}, c.delta, c.frames);
    const float released = now();

    if (c.outcome == Outcome::Ride) {
        ASSERT_TRUE(RunUntil([&] { return wagonAnimator().enabled(); }, 2));
        EXPECT_NEAR(now() - released, 1.25f, 1.5f * Frame60);
        // At the road's start, and the ride's first frame (at 1.5 x speed) already played.
        EXPECT_LT(glm::distance(wagonPosition(), wagon->StartPoint->position()), 0.5f);
        EXPECT_EQ(world.mainCamera()->transform().parent(), &wagon->transform());
        RunFor(2);
        EXPECT_TRUE(recorder->ends.empty());
        EXPECT_TRUE(wagonBody().isKinematic());
        return;
    }
    const float wait = c.outcome == Outcome::FailSideways ? 2.0f : 1.0f;
    ASSERT_TRUE(RunUntil([&] { return !recorder->ends.empty(); }, 3));
    EXPECT_FALSE(recorder->ends[0].won);
    EXPECT_NEAR(recorder->ends[0].at - released, wait, 1.5f * Frame60);
    EXPECT_EQ(wagon->willStop(), c.outcome == Outcome::FailWeak);
    EXPECT_FALSE(wagonBody().isKinematic());
    EXPECT_FALSE(wagonAnimator().enabled());
    // It came down on the untagged pad by the sling or against the road's deck, not through either and not on
    // the landing field.
    EXPECT_GT(wagonPosition().y, -0.3f);
    EXPECT_LT(wagonPosition().y, 3);
    EXPECT_GT(wagonPosition().x, -60);
    // The camera followed it: the wagon is in view, in front of the camera.
    EXPECT_TRUE(CameraFollow::Instance->isFollowingFailure());
    const glm::vec3 inView = world.mainCamera()->WorldToViewportPoint(wagonPosition());
    EXPECT_GT(inView.z, 0);
    EXPECT_GT(inView.x, 0.1f);
    EXPECT_LT(inView.x, 0.9f);
    EXPECT_GT(inView.y, 0.1f);
    EXPECT_LT(inView.y, 0.9f);
    // The road's deck near the sling is solid, the rest (where the thrown wagon flies) is not.
    ASSERT_NE(world.Find("RoadPiece0"), nullptr);
    EXPECT_NE(world.Find("RoadPiece0")->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(world.Find("RoadPiece20")->GetComponent<engine::BoxCollider>(), nullptr);
    RunFor(1.5f);
    EXPECT_EQ(recorder->ends.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    SlingScene, SlingSceneLaunchTest,
    ::testing::Values(LaunchCase{"FullPullInHalfASecond", {0, -600}, 30, Outcome::Ride},
                      LaunchCase{"FullPullInAQuickFlick", {0, -640}, 24, Outcome::Ride},
                      LaunchCase{"FullPullWithASmallSlip", {40, -600}, 30, Outcome::Ride},
                      LaunchCase{"SidewaysDrag", {300, -600}, 30, Outcome::FailSideways},
                      LaunchCase{"ShortPull", {0, -200}, 12, Outcome::FailWeak}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

// The same drag in the same half second gives the same pull whatever the frame rate (it used to grow with the
// frame time): the README's drag rides at 30 fps as at 144.
TEST_F(SlingSceneTest, TheSameDragGivesTheSamePullAtAnyFrameRate) {
    struct Pull {
        float sideways;
        float pull;
    };
    auto dragAt = [this](float fps) {
        Load();
        StartLevel();
        const int frames = static_cast<int>(std::lround(0.5f * fps));
        const glm::vec2 from{540, 1400};
        const glm::vec2 delta{100, -400};  // inside both limits, so no frame's step is cut short
        world.touches().BeginFrame();
        world.touches().Press(0, from);
        world.Frame(1 / fps);
        for (int i = 1; i <= frames; ++i) {
            world.touches().BeginFrame();
            world.touches().Move(0, from + delta * (static_cast<float>(i) / static_cast<float>(frames)));
            world.Frame(1 / fps);
        }
        return Pull{sling->SignedSidewaysFraction(), sling->PullFraction()};
    };
    const Pull at60 = dragAt(60);
    EXPECT_NEAR(at60.pull, 400.0f / 576, 1e-4f);
    EXPECT_NEAR(at60.sideways, 0.1f, 1e-4f);
    for (const float fps : {30.0f, 120.0f, 144.0f}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        const Pull pull = dragAt(fps);
        EXPECT_NEAR(pull.pull, at60.pull, 0.02f * at60.pull);
        EXPECT_NEAR(pull.sideways, at60.sideways, 0.02f * at60.sideways);
    }
}

// ---- the ride to the landing ----------------------------------------------------------------------

class SlingSceneRideTest : public SlingSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(SlingSceneRideTest, AFullPullRidesSpeedsUpWithTapsIsThrownLandsAndCompletes) {
    world.random().Seed(static_cast<std::uint64_t>(GetParam()));  // the crates fly off in random directions
    Load();
    StartLevel();
    Drag({540, 1300}, {0, -600}, 30);
    ASSERT_TRUE(RunUntil([&] { return wagonAnimator().enabled(); }, 2));
    const float rideStart = now();
    RunFor(1.1f);  // taps count from a second into the ride

    // The scene's tap speed-up: ten taps ride 60% faster than the cruise.
    Tap();
    EXPECT_NEAR(wagon->speed(), 1.06f, 1e-5f);
    EXPECT_NEAR(wagonAnimator().speed, 1.06f, 1e-5f);
    Tap();
    EXPECT_FALSE(wagon->SpeedParticle->sceneObject().activeSelf());
    Tap();
    EXPECT_TRUE(wagon->SpeedParticle->sceneObject().activeInHierarchy());
    EXPECT_NEAR(wagon->SpeedParticle->startSpeed, 18.5f, 1e-4f);
    for (int i = 0; i < 7; ++i) Tap();
    EXPECT_NEAR(wagon->speed(), 1.6f, 1e-5f);
    Frame();
    for (const engine::Ref<Npc>& npc : wagon->npcs()) {
        ASSERT_TRUE(npc);
        EXPECT_EQ(npc->animator()->currentStateName(), "Thrilled");  // the wildest cheer, from the ninth tap
    }

    // The crate walls stay out of the physics world while the wagon rides, and are all in for the throw.
    const engine::Transform& walls = world.Find("Crashables")->transform();
    // In with its box, a standing crate runs its own step too; out, neither.
    const auto boxesIn = [&walls] {
        int in = 0;
        for (int i = 0; i < walls.childCount(); ++i) {
            const engine::SceneObject& crate = walls.GetChild(i).sceneObject();
            const bool boxIn = crate.GetComponent<engine::BoxCollider>()->enabled();
            EXPECT_EQ(crate.GetComponent<scenes::SolidAfterKnock>()->enabled(), boxIn) << crate.name();
            if (boxIn) ++in;
        }
        return in;
    };
    EXPECT_EQ(boxesIn(), 0);
    // The crates as built: a knocked one leaves the walls' object.
    std::vector<engine::Ref<engine::SceneObject>> builtCrates;
    for (int i = 0; i < walls.childCount(); ++i) builtCrates.emplace_back(walls.GetChild(i).sceneObject());
    ASSERT_TRUE(RunUntil([&] { return wagon->IsRoadFinish; }, 20));
    EXPECT_EQ(boxesIn(), walls.childCount());
    const float rideSeconds = now() - rideStart;
    EXPECT_GT(rideSeconds, 8);  // sped up by the taps from its 14 s
    EXPECT_LT(rideSeconds, 16);
    // Thrown off the ramp along -x and upwards.
    EXPECT_LT(wagon->transform().forward().x, -0.7f);
    EXPECT_GT(wagon->transform().forward().y, 0.3f);
    EXPECT_FALSE(wagonBody().isKinematic());
    Frame();
    EXPECT_LT(wagonBody().velocity().x, -5);
    EXPECT_GT(wagonBody().velocity().y, 5);

    ASSERT_TRUE(RunUntil([&] { return wagonBody().isKinematic(); }, 10));
    const float landed = now();
    EXPECT_EQ(boxesIn(), walls.childCount()) << "still in while the landed wagon levels out";
    const engine::SceneObject* field = world.Find("LandingField");
    EXPECT_LT(wagonPosition().x, field->transform().position().x + 70);
    EXPECT_LT(std::abs(wagonPosition().y), 1.5f);
    int knocked = 0;
    for (const engine::Ref<engine::SceneObject>& crate : builtCrates) {
        if (crate && !crate->GetComponent<engine::Rigidbody>()->isKinematic()) ++knocked;
    }
    EXPECT_GT(knocked, 0);

    Frame();
    for (const engine::Ref<Npc>& npc : wagon->npcs()) {
        EXPECT_EQ(npc->transform().parent(), nullptr);  // thrown out of the seat
        EXPECT_EQ(npc->animator()->currentStateName(), "Fall");
    }
    RunFor(1.5f);
    for (const engine::Ref<Npc>& npc : wagon->npcs()) EXPECT_EQ(npc->animator()->currentStateName(), "Land");
    EXPECT_EQ(boxesIn(), 0) << "the wagon lies still: nothing can knock a standing crate any more";
    ASSERT_TRUE(RunUntil([&] { return !recorder->ends.empty(); }, 3));
    EXPECT_TRUE(recorder->ends[0].won);
    EXPECT_NEAR(recorder->ends[0].at - landed, 2.0f, 1.5f * Frame60);
    Frame();
    for (const engine::Ref<Npc>& npc : wagon->npcs()) EXPECT_EQ(npc->animator()->currentStateName(), "Celebrate");
}

INSTANTIATE_TEST_SUITE_P(SlingScene, SlingSceneRideTest, ::testing::Values(1, 2, 3, 4));

// ---- cars and reloads -----------------------------------------------------------------------------

TEST_F(SlingSceneTest, TheWagonCountLevelBuildsTheCarsAndAPurchaseAddsOneAtOnce) {
    UpgradeBase wagonCount;
    wagonCount.UpgradeType = UpgradeTypes::WagonCount;
    wagonCount.SetLevel(2);
    Load();

    ASSERT_EQ(wagon->parts().size(), 2u);
    EXPECT_FLOAT_EQ(wagon->parts()[1]->transform().localPosition().z, -5.0f);
    EXPECT_EQ(wagon->seats().size(), 6u);
    EXPECT_EQ(wagon->npcs().size(), 6u);
    EXPECT_EQ(CountNpcsBelow(wagon->sceneObject()), 6);
    for (std::size_t i = 0; i < wagon->seats().size(); ++i) {
        EXPECT_EQ(wagon->npcs()[i]->transform().parent(), wagon->seats()[i].get()) << i;
    }

    UpgradeManager::Instance->FindUpgrade(UpgradeTypes::WagonCount)->SetLevel(3);
    UpgradeManager::Instance->Upgrade(UpgradeTypes::WagonCount);

    ASSERT_EQ(wagon->parts().size(), 3u);
    EXPECT_FLOAT_EQ(wagon->parts()[2]->transform().localPosition().z, -6.8f);
    EXPECT_EQ(wagon->npcs().size(), 8u);
    EXPECT_EQ(CountNpcsBelow(wagon->sceneObject()), 8);
}

TEST_F(SlingSceneTest, AnEndedLevelIsLeftAndTheSceneBuildsAgainCleanly) {
    Load();
    StartLevel();
    Drag({540, 1300}, {0, -200}, 12);
    ASSERT_TRUE(RunUntil([&] { return !recorder->ends.empty(); }, 2));
    const engine::Ref<WagonAnimVersion> first(wagon);
    const int loads = world.sceneLoadCount();

    const coaster_test::TraceCapture trace;
    // The end page comes 2 s after the end and stays until its retry button is pressed.
    ASSERT_TRUE(RunUntil([&] { return world.Find("RetryButton") != nullptr; }, 2.5f));
    RunFor(1);
    EXPECT_EQ(world.sceneLoadCount(), loads);
    const auto clicked = engine::ClickButton(world, "RetryButton");
    ASSERT_TRUE(clicked.ok()) << clicked.error();
    Frame();
    EXPECT_EQ(world.sceneLoadCount(), loads + 1);
    Frame();
    EXPECT_FALSE(first);
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{});
    const WagonAnimVersion* fresh = world.FindObjectOfType<WagonAnimVersion>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->npcs().size(), 2u);
    EXPECT_TRUE(ActorManager::Instance);
    EXPECT_TRUE(CameraFollow::Instance);
    EXPECT_EQ(world.FindObjectOfType<AreaManager>()->areaCount(), 10);
}

}  // namespace
