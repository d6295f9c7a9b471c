// The kick game as the player sees it: the fallers tumble in flight and land upright, the field reaches the
// horizon between rows of scenery, the distance is painted every 50 units, and the camera frames the rival
// with the player while the two are close.
#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/render/shape_renderer.h"
#include "fall/ai_character.h"
#include "fall/fall_player.h"
#include "scenes/kick/camera_follow.h"
#include "scenes/kick/distance_marks.h"
#include "scenes/kick/ground.h"
#include "scenes/kick/kick_scene.h"
#include "scenes/kick/scenery.h"
#include "tests/scenes/scene_fixture.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

class KickViewTest : public coaster_test::SceneTest {
protected:
    KickViewTest() { world.RegisterScene("GameScene", scenes::BuildKickScene); }

    // Sets the fixture's player, which belongs to the scene just loaded; use it only after this
    // call.
    void Load() {
        ASSERT_TRUE(world.LoadSceneNow("GameScene"));
        Frame();
        player = world.FindObjectOfType<FallPlayer>();
        ASSERT_NE(player, nullptr);
    }

    // How far the faller's visible body is turned from standing upright, in degrees.
    static float Tilt(const engine::Component& faller) {
        // The angle comes from the height of the turned up vector: 1 is upright (0 degrees), 0
        // lies flat (90), -1 is head down (180). Turning about the vertical axis does not count as
        // tilt. A faller without the "Spin" child gives -1, which no real tilt can be.
        const engine::Transform* spin = faller.transform().Find("Spin");
        if (!spin) return -1;
        const glm::vec3 up = spin->rotation() * glm::vec3(0, 1, 0);
        // Rounding can push the height slightly past 1, where acos would give NaN, hence the
        // clamp.
        return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
    }

    FallPlayer* player = nullptr;
};

TEST_F(KickViewTest, BothFallersTumbleInFlightAndStandUprightOnceDown) {
    Load();
    const AICharacter* rival = world.FindObjectOfType<AICharacter>();
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(Tilt(*player), 0) << "upright before the kick";
    Click("StartButton");
    float playerMost = 0;
    float rivalMost = 0;
    int turns = 0;
    float last = 0;
    ASSERT_TRUE(RunUntil([&] {
        const float tilt = Tilt(*player);
        // Counts the frames in which the tilt changed by more than one degree, not full
        // somersaults, so a body that flips once and then freezes does not pass.
        if (std::fabs(tilt - last) > 1) ++turns;
        last = tilt;
        playerMost = std::max(playerMost, tilt);
        rivalMost = std::max(rivalMost, Tilt(*rival));
        return player->IsGameOver() && rival->IsGameOver();
    }, 30));
    EXPECT_GT(playerMost, 150) << "head over heels";
    EXPECT_GT(rivalMost, 90);
    EXPECT_GT(turns, 30) << "it keeps turning while it flies";
    // The bodies may still be turning at the moment of landing, so they get a second to come
    // upright.
    RunFor(1);
    EXPECT_LT(Tilt(*player), 5);
    EXPECT_LT(Tilt(*rival), 5);
}

TEST_F(KickViewTest, OnTheStartPageBothFallersStandAboveTheCardsAndTheFlightIsSeenAtItsOwnPitch) {
    Load();
    const AICharacter* rival = world.FindObjectOfType<AICharacter>();
    ASSERT_NE(rival, nullptr);
    const engine::Camera* lens = world.mainCamera();
    ASSERT_NE(lens, nullptr);
    const auto* follow = lens->GetComponent<scenes::KickCameraFollow>();
    ASSERT_NE(follow, nullptr);
    // The start page's cards reach up to some 40% of the picture's height.
    RunFor(0.5f);
    // The two fallers are of different types, and the casts to their common base let one list hold
    // both.
    for (const engine::Component* faller : {static_cast<const engine::Component*>(player),
                                            static_cast<const engine::Component*>(rival)}) {
        // Viewport heights run from 0 at the bottom of the picture to 1 at the top, so the feet
        // must lie in the band between cards and title.
        const glm::vec3 feet = lens->WorldToViewportPoint(faller->transform().position());
        EXPECT_GT(feet.y, 0.45f) << faller->name() << " under the cards";
        EXPECT_LT(feet.y, 0.8f) << faller->name() << " up under the title";
    }
    Click("StartButton");
    RunFor(3);
    const glm::vec3 look = lens->transform().forward();
    // The forward vector has length 1, so its drop gives the pitch: a look.y of -0.5 means 30
    // degrees downwards. Three seconds in, the camera must have left the start page's view for
    // this one.
    EXPECT_NEAR(glm::degrees(std::asin(-look.y)), follow->EulerAngles.x, 0.01f) << "the flight's own pitch";
}

TEST_F(KickViewTest, TheFieldLiesInAMeadowToTheHorizonWithSceneryOnBothSidesAllTheWay) {
    Load();
    const engine::SceneObject* meadow = world.Find("Meadow");
    ASSERT_NE(meadow, nullptr);
    const auto* shape = meadow->GetComponent<engine::ShapeRenderer>();
    const float far = world.mainCamera()->farClipPlane;
    // Wider on both sides than the camera sees, and no edge within sight along the flight.
    EXPECT_GT(shape->size.x / 2 - std::fabs(meadow->transform().position().x), far);
    EXPECT_LT(shape->size.y + meadow->transform().position().y + shape->size.y / 2, 0) << "under the field's top";
    // The field runs from GroundStartZ towards -z, so its middle lies half its length below that
    // start.
    EXPECT_GT(shape->size.z / 2 - std::fabs(meadow->transform().position().z - (scenes::GroundStartZ - scenes::GroundLength / 2)),
              far / 2);

    const auto* scenery = world.FindObjectOfType<scenes::KickScenery>();
    ASSERT_NE(scenery, nullptr);
    // Wherever the player is, the scenery stands round it on both sides, ahead of it and a little behind.
    for (const float z : {30.0f, -400.0f, -2500.0f}) {
        // Adds the player's position to the message of a failure inside this pass of the loop.
        SCOPED_TRACE("player at z " + std::to_string(z));
        // The player is moved by hand without a flight; the frame after it gives the scenery its
        // chance to follow.
        player->transform().SetPosition({0, 1, z});
        Frame();
        int left = 0;
        int right = 0;
        for (const engine::Ref<engine::Transform>& item : scenery->Items) {
            ASSERT_TRUE(item);
            const glm::vec3 at = item->position();
            EXPECT_LE(at.z, z + scenery->Behind);
            // With the line above, this makes a window of length Span that moves with the player.
            // Were Behind 20 and Span 300, a player at -400 would have its items between -680 and
            // -380. The small allowance is for rounding.
            EXPECT_GT(at.z, z + scenery->Behind - scenery->Span - 1e-3f);
            EXPECT_GT(std::fabs(at.x - scenes::GroundMiddleX), 10) << "clear of the flight lines";
            (at.x < scenes::GroundMiddleX ? left : right) += 1;
        }
        EXPECT_GE(left, 20);
        EXPECT_GE(right, 20);
    }
}

// The painted number's lit strokes: a digit's count of segments (5 has five, 0 six, 1 two) summed.
struct MarkCase {
    const char* name;
    float playerZ;  // from the start, along the flight
    int mark;       // the line to read
    int strokes;
};
// GoogleTest calls this to name the case in its messages instead of printing the struct's raw
// bytes.
inline void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

class KickMarksTest : public KickViewTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(KickMarksTest, ALineEveryFiftyUnitsAndItsDistancePaintedBesideIt) {
    const MarkCase& c = GetParam();
    Load();
    const auto* marks = world.FindObjectOfType<scenes::KickDistanceMarks>();
    ASSERT_NE(marks, nullptr);
    // Read before the player is moved, because the marks are measured from where it stood at the
    // start.
    const float start = player->transform().position().z;
    EXPECT_FLOAT_EQ(marks->StartZ, start);

    // The distance is subtracted because the flight goes along -z; the frame then lets the marks
    // regroup round the new place.
    player->transform().SetPosition({0, 1, start - c.playerZ});
    Frame();
    // Kept round the player: consecutive lines 50 apart, each across the field, its number just beyond it.
    std::vector<int> kept;
    for (const scenes::KickDistanceMarks::Number& number : marks->Numbers) {
        ASSERT_TRUE(number.line && number.root);
        kept.push_back(number.mark);
        // Mark n lies 50 times n from the start, so mark 20 is the line at 1000 units.
        EXPECT_NEAR(number.line->position().z, start - 50 * static_cast<float>(number.mark), 1e-3f) << number.mark;
        EXPECT_NEAR(number.line->position().x, scenes::GroundMiddleX, 1e-3f);
    }
    // The marks are not assumed to be stored in order. Once sorted, each must be one more than the
    // last, which rules out gaps and duplicates alike.
    std::sort(kept.begin(), kept.end());
    for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 1] + 1);
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(kept.front() == 1 || marks->LineZ(kept.front()) >= player->transform().position().z)
        << "the line just passed is still marked";
    EXPECT_LE(marks->LineZ(kept.back()), player->transform().position().z - 200) << "and those well ahead";
    const auto shown = std::find_if(marks->Numbers.begin(), marks->Numbers.end(),
                                    [&](const scenes::KickDistanceMarks::Number& n) { return n.mark == c.mark; });
    ASSERT_NE(shown, marks->Numbers.end()) << "line " << c.mark << " has its number";
    int lit = 0;
    // A stroke that is unset or switched off adds nothing, so the sum counts just what is visible.
    for (const auto& stroke : shown->segments) lit += stroke && stroke->enabled() ? 1 : 0;
    EXPECT_EQ(lit, c.strokes);
    const float z = shown->root->position().z;
    EXPECT_LT(z, marks->LineZ(c.mark)) << "beyond its line";
    EXPECT_GT(z, marks->LineZ(c.mark) - 10);
}

// The strokes are written digit by digit: 150 is 2 + 5 + 6 = 13, while 50 gives 11, 100 gives 14
// and 1000 gives 20. The last two cases look at the 1000 line from 20 units before it and from 10
// units past it.
INSTANTIATE_TEST_SUITE_P(KickView, KickMarksTest,
                         ::testing::Values(MarkCase{"FiftyAtTheStart", 0, 1, 5 + 6},
                                           MarkCase{"HundredAtTheStart", 0, 2, 2 + 6 + 6},
                                           MarkCase{"HundredFiftyAtTheStart", 0, 3, 2 + 5 + 6},
                                           MarkCase{"ThousandFarOut", 980, 20, 2 + 6 + 6 + 6},
                                           MarkCase{"BehindThePlayerStillPainted", 1010, 20, 2 + 6 + 6 + 6}),
                         [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// ---- the camera --------------------------------------------------------------------------------------

struct FramingCase {
    const char* name;
    glm::vec3 player;
    glm::vec3 rival;
    // False expects the camera to give up on the rival and keep to its usual place by the player.
    bool framesBoth;
};
inline void PrintTo(const FramingCase& c, std::ostream* out) { *out << c.name; }

// Uses a bare world with two empty objects as fallers, so only the follow component decides where
// the camera goes.
class KickFramingTest : public coaster_test::WorldTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(KickFramingTest, TheRivalIsInThePictureWhileClose) {
    const FramingCase& c = GetParam();
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.fieldOfView = 55;
    engine::Transform& player = world.CreateObject("Player").transform();
    engine::Transform& rival = world.CreateObject("Rival").transform();
    player.SetPosition(c.player);
    rival.SetPosition(c.rival);
    auto& follow = camera.AddComponent<scenes::KickCameraFollow>();
    follow.Target = engine::Ref<engine::Transform>(player);
    follow.Rival = engine::Ref<engine::Transform>(rival);
    // One frame has to be enough: the camera must take up its place at once, with no time to glide
    // there.
    Frame();

    const auto inPicture = [&](glm::vec3 point) {
        const glm::vec3 seen = lens.WorldToViewportPoint(point);
        // A point behind the lens could still give x and y within range, so the depth is checked
        // too. The 5% margins keep the point off the picture's edge.
        return seen.z > 1 && seen.x > 0.05f && seen.x < 0.95f && seen.y > 0.05f && seen.y < 0.95f;
    };
    EXPECT_TRUE(inPicture(c.player)) << "the player is always in the picture";
    if (c.framesBoth) {
        EXPECT_TRUE(inPicture(c.rival));
        EXPECT_GT(lens.WorldToViewportPoint(c.rival).z, follow.NearestAhead - 0.01f) << "not on top of the camera";
    } else {
        // Checks the exact place, player plus Offset, since a rival that is out of the picture
        // would not prove the view unchanged.
        EXPECT_LT(glm::distance(camera.transform().position(), c.player + follow.Offset), 1e-3f) << "the player's own view";
    }
}

// A rival with the larger z is behind. Gaps of up to 30 units along the flight, even with 27 of
// height between the two, must be framed together; a gap of 170 must not.
INSTANTIATE_TEST_SUITE_P(
    KickView, KickFramingTest,
    ::testing::Values(FramingCase{"SideBySideAtTheKick", {0, 1.4f, 30}, {4, 1.4f, 30}, true},
                      FramingCase{"RivalDownBehindPlayerHigh", {0, 28, 0}, {4, 1, 22}, true},
                      FramingCase{"RivalAheadAndHigher", {0, 2, -100}, {4, 20, -130}, true},
                      FramingCase{"RivalJustBehindOnTheGround", {0, 1, -60}, {4, 1, -30}, true},
                      FramingCase{"RivalFarBehind", {0, 5, -200}, {4, 1, -30}, false}),
    [](const ::testing::TestParamInfo<FramingCase>& info) { return std::string(info.param.name); });

}  // namespace
