// The two seconds before the end page: a won level's confetti in the camera's view and the passengers jumping
// for joy; a lost level's slumped passengers under a grey shade; and every game's scene wired to it.
#include "scenes/shared/celebration.h"

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/camera.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "flow/game_play_manager.h"
#include "ride/npc.h"
#include "scenes/game_scene.h"
#include "scenes/sling/passengers.h"
#include "tests/scenes/scene_fixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Confetti pieces that are on the screen, in front of the camera.
int PiecesInView(engine::World& world, const scenes::Celebration& celebration) {
    // The world must have a main camera; the fixture below makes and tags its own, and the games'
    // scenes bring theirs.
    const engine::Camera* const camera = world.mainCamera();
    int seen = 0;
    for (const engine::Ref<engine::ParticleSystem>& emitter : celebration.Emitters) {
        for (const engine::ParticleSystem::Particle& piece : emitter->particles()) {
            const glm::vec3 at = camera->WorldToViewportPoint(emitter->PositionOf(piece));
            // The viewport runs from 0 to 1 on both axes. The depth check is needed because a
            // point behind the camera can also project into that range. A piece counts by its
            // position alone, so one only partly on the screen may be left out.
            seen += at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1 && at.z > 0 ? 1 : 0;
        }
    }
    return seen;
}

struct EndCase {
    bool won;
    const char* passengers;  // their animator state after the end
    bool confetti;
    bool shade;
};

// Builds just the parts the celebration works with instead of a whole game: a camera, the game
// play manager and the passengers.
class CelebrationTest : public coaster_test::SceneTest, public ::testing::WithParamInterface<EndCase> {
protected:
    CelebrationTest() {
        engine::SceneObject& eye = world.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        // Off the origin and turned on two axes, so the confetti has to be placed by the camera's
        // real pose to be counted.
        eye.transform().SetPositionAndRotation({3, 4, -10}, engine::Euler(15, 20, 0));
        eye.AddComponent<engine::Camera>();
        gamePlay = &world.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        const std::vector<engine::Ref<Npc>> templates = scenes::BuildPassengerTemplates(world);
        // One clone of each template, so every kind of passenger has its animator checked.
        for (const engine::Ref<Npc>& kind : templates) passengers.push_back(&world.Clone(*kind));
        celebration = &scenes::BuildCelebration(world);
        Frame();
    }

    // These pointers don't own anything; the objects belong to the world.
    GamePlayManager* gamePlay = nullptr;
    std::vector<Npc*> passengers;
    scenes::Celebration* celebration = nullptr;
};

TEST_P(CelebrationTest, TheLevelsEndCheersOrSlumpsThePassengersWithConfettiOrAShade) {
    const EndCase& c = GetParam();
    // A second of play before the end shows that nothing bursts or darkens early.
    RunFor(1);
    EXPECT_EQ(PiecesInView(world, *celebration), 0) << "nothing before the end";
    EXPECT_FALSE(celebration->Shade->sceneObject().activeInHierarchy());

    if (c.won) {
        gamePlay->LevelCompleted();
    } else {
        gamePlay->LevelFailed();
    }
    RunFor(1);
    EXPECT_EQ(celebration->mood(), c.won ? scenes::Celebration::Mood::Won : scenes::Celebration::Mood::Lost);
    for (const Npc* npc : passengers) EXPECT_EQ(npc->animator()->currentStateName(), c.passengers);
    const int midway = PiecesInView(world, *celebration);
    // Checked in both directions: a won level needs more than 100 pieces in view, a lost one must
    // not have that many.
    EXPECT_EQ(midway > 100, c.confetti) << midway << " pieces in view a second on";
    EXPECT_EQ(celebration->Shade->sceneObject().activeInHierarchy(), c.shade);
    if (c.shade) {
        // The shade must have reached its full alpha within the first second, not merely be
        // switched on.
        EXPECT_NEAR(celebration->Shade->color.a, celebration->ShadeAlpha, 1e-4f) << "faded in";
    }

    // Still there when the end page comes, 2 s after the end; a second end changes nothing.
    RunFor(0.9f);
    // Now 1.9 seconds after the end, just short of the end page. The bar drops from 100 to 20
    // because the confetti may thin out by then.
    EXPECT_EQ(PiecesInView(world, *celebration) > 20, c.confetti);
    // Both results are reported again, so whichever case runs, one of the calls contradicts the
    // first result. The passengers must keep the state they took at the first end.
    gamePlay->LevelFailed();
    gamePlay->LevelCompleted();
    Frame();
    for (const Npc* npc : passengers) EXPECT_EQ(npc->animator()->currentStateName(), c.passengers);
}

INSTANTIATE_TEST_SUITE_P(Ends, CelebrationTest,
                         ::testing::Values(EndCase{true, "Celebrate", true, false}, EndCase{false, "Slump", false, true}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.won ? "Won" : "Lost"; });

// Each game's GameScene celebrates its won level.
class CelebrationWiringTest : public coaster_test::SceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CelebrationWiringTest, AWonLevelBurstsConfettiInView) {
    scenes::RegisterGameScene(world, GetParam());
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    Frame();
    const scenes::Celebration* const celebration = world.FindObjectOfType<scenes::Celebration>();
    ASSERT_NE(celebration, nullptr);
    // The win is reported without pressing start or riding, so only the wiring from the manager to
    // the celebration is tested, not the game's own way of winning.
    GamePlayManager::Instance->LevelCompleted();
    RunFor(1);
    EXPECT_GT(PiecesInView(world, *celebration), 100);
}

// The names are the ones RegisterGameScene takes; a new game is covered by adding its name here.
INSTANTIATE_TEST_SUITE_P(Games, CelebrationWiringTest, ::testing::Values("sling", "coaster", "kick"));

}  // namespace
