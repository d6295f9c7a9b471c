// The in-game HUD: its labels and the two coin animations that pay the player.
#include "flow/game_menu_handler.h"

#include "data/data_manager.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using ObjectRef = engine::Ref<engine::SceneObject>;

// Compares each axis by itself, so a failure names the axis and the tolerance holds per axis, not
// for the distance.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A camera looking along +z, a screen canvas, the HUD off centre (so the glide does not start at the origin)
// with its labels, both coin templates and both targets.
class GameMenuHandlerTest : public coaster_test::WorldTest {
protected:
    GameMenuHandlerTest() {
        engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        // At this place a viewport depth of 10 lands on the plane z = 0.
        cameraObject.transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();

        engine::SceneObject& canvas = uitest::MakeCanvas(world);
        engine::SceneObject& hudObject = uitest::MakeWidget(world, "HUD", canvas, {100, -200}, {400, 400});
        hud = &hudObject.AddComponent<GameMenuHandler>();
        // Labels and targets are put under the canvas, not under the HUD, so that counting the
        // HUD's children counts coins alone.
        hud->currentLevel = Label(canvas, "CurrentLevel");
        hud->nextLevel = Label(canvas, "NextLevel");
        hud->currencyText = Label(canvas, "Currency");

        engine::SceneObject& popCoin = world.CreateTemplate("Coin");
        popCoin.AddComponent<engine::RectTransform>().SetSizeDelta({80, 80});
        popCoin.AddComponent<engine::Image>();
        // Two references differ by one capital letter: `CoinTemplate` is the coin that pops up
        // over a world point, `coinTemplate` the one that glides from the HUD. The same goes for
        // their targets, `CoinFinalPos` and `coinEndPos`.
        hud->CoinTemplate = ObjectRef(popCoin);
        engine::SceneObject& popTarget = uitest::MakeWidget(world, "CoinFinalPos", canvas, {400, 900}, {10, 10});
        hud->CoinFinalPos = engine::Ref<engine::Transform>(popTarget.transform());

        // This template has no rect transform, which the glide does not need; a later test uses it
        // as an unsuitable pop coin.
        hud->coinTemplate = ObjectRef(world.CreateTemplate("GlideCoin"));
        engine::SceneObject& glideTarget = world.CreateObject("CoinEndPos");
        glideTarget.transform().SetPosition({300, 800, 0});
        hud->coinEndPos = engine::Ref<engine::Transform>(glideTarget.transform());
    }

    engine::Ref<engine::Text> Label(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& object = uitest::MakeWidget(world, name, parent, {0, 0}, {200, 60});
        return engine::Ref<engine::Text>(object.AddComponent<engine::Text>());
    }

    // Coins are the HUD's only children, the newest (or the last one flown again) the last; those that arrived
    // stay hidden under the HUD for the next ones.
    int ShownCoins() const {
        int shown = 0;
        for (int i = 0; i < hud->transform().childCount(); ++i) {
            const engine::SceneObject& coin = hud->transform().GetChild(i).sceneObject();
            // Hidden coins wait for their next flight and do not count as shown.
            shown += coin.IsAlive() && coin.activeSelf() ? 1 : 0;
        }
        return shown;
    }
    ObjectRef NewestCoin() const {
        const engine::Transform& own = hud->transform();
        // Without children there is no last one to ask for, so the result is an empty reference.
        if (own.childCount() == 0) return {};
        return ObjectRef(own.GetChild(own.childCount() - 1).sceneObject());
    }
    // Where a pop coin for this world point starts, from the canvas centre.
    glm::vec2 AnchoredFor(glm::vec3 worldPoint) const {
        // Viewport coordinates run from 0 to 1, while anchored ones are measured from the centre
        // of a canvas of 1080 by 1920. The point (0.25, 0.75) becomes (270 - 540, 1440 - 960) =
        // (-270, 480).
        const glm::vec3 viewport = camera->WorldToViewportPoint(worldPoint);
        return {1080 * viewport.x - 540, 1920 * viewport.y - 960};
    }

    engine::Camera* camera = nullptr;
    GameMenuHandler* hud = nullptr;
};

TEST_F(GameMenuHandlerTest, LabelsShowTheLevelsInDigitsAndTheCurrencyCompact) {
    DataManager::SetCurrency(123456);
    Frame();
    EXPECT_EQ(hud->currentLevel->text, "1") << "the first level shows 1, as the start page counts it";
    EXPECT_EQ(hud->nextLevel->text, "2");
    // The compact form cuts off and does not round: 123.456 thousand would otherwise read 123.5K.
    EXPECT_EQ(hud->currencyText->text, "123.4K");

    struct Case {
        int level;
        const char *current, *next;
    };
    // The labels show level + 1 and level + 2, which no longer fit an int for the largest level,
    // so the sums need a wider type.
    for (const Case c : {Case{41, "42", "43"}, Case{1234, "1235", "1236"}, Case{INT_MAX, "2147483648", "2147483649"}}) {
        DataManager::SetCurrentLevel(c.level);
        // The labels are refreshed by hand, so no frame is needed between the write and the check.
        hud->SetUI();
        EXPECT_EQ(hud->currentLevel->text, c.current) << "plain digits, not compact";
        EXPECT_EQ(hud->nextLevel->text, c.next);
    }
}

TEST_F(GameMenuHandlerTest, AnyCurrencyWriteRefreshesTheLabelAtOnce) {
    Frame();
    EXPECT_EQ(hud->currencyText->text, "10");
    DataManager::SetCurrency(1999999);
    // No frame runs after the write: the label follows the currency event itself. Cut off, not
    // rounded, 1.999999 million reads 1.9M.
    EXPECT_EQ(hud->currencyText->text, "1.9M");
}

TEST_F(GameMenuHandlerTest, PopCoinAppearsOverTheWorldPointAndFliesToItsTargetForOneCoin) {
    Frame();
    // The world point is made from a viewport point, so the coin's expected place follows from the
    // same two fractions.
    const glm::vec3 worldPoint = camera->ViewportToWorldPoint({0.25f, 0.75f, 10});
    hud->CreateCoin(worldPoint);
    ASSERT_EQ(ShownCoins(), 1);
    const ObjectRef coin = NewestCoin();
    const glm::vec2 anchored = coin->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(anchored.x, 1080 * 0.25f - 540, 1e-2f);
    EXPECT_NEAR(anchored.y, 1920 * 0.75f - 960, 1e-2f);
    EXPECT_EQ(coin->transform().localScale(), glm::vec3(0.5f));
    // Start and target are noted before the flight, as the coin's own position changes from the
    // next frame on.
    const glm::vec3 start = coin->transform().position();
    const glm::vec3 target = hud->CoinFinalPos->position();

    // The flight takes 0.5 s. At half the time out-quad gives 1 - (1 - 0.5)² = 0.75, and the scale
    // growing from 0.5 to 1 is then 0.5 + 0.5 * 0.75 = 0.875.
    world.Frame(0.25f);
    // Half the time is three quarters of the way with out-quad.
    ExpectNear(coin->transform().localScale(), glm::vec3(0.875f), 1e-5f, "scale");
    ExpectNear(coin->transform().position(), start + (target - start) * 0.75f, 1e-3f, "position");
    // Nothing is paid on the way; the coin pays on arrival.
    EXPECT_EQ(DataManager::Currency(), 10);

    world.Frame(0.25f);
    // The coin must still exist to be flown again, so arriving hides it and does not destroy it.
    ASSERT_TRUE(coin);
    EXPECT_FALSE(coin->activeSelf()) << "hidden on arrival";
    EXPECT_EQ(DataManager::Currency(), 11);
    EXPECT_EQ(hud->currencyText->text, "11");
}

TEST_F(GameMenuHandlerTest, TenPopCoinsTogetherPayTenWithOneUpdateEach) {
    Frame();
    engine::SceneObject& keeper = world.CreateObject("keeper");
    std::vector<int> updates;
    // The subscription belongs to `keeper`, a separate object, so it does not depend on the HUD.
    // Recording the balance at each event shows single payments that the final sum would hide.
    DataManager::OnCurrencyUpdate.Subscribe(keeper, [&] { updates.push_back(DataManager::Currency()); });
    for (int i = 0; i < 10; ++i) hud->CreateCoin({static_cast<float>(i) - 5, 1, 3});
    ASSERT_EQ(ShownCoins(), 10);

    int frames = 0;
    // The loop ends after the first frame with an update, so a coin arriving later would be
    // missing from the list. The limit of 120 frames stops a flight that never ends.
    while (updates.empty() && frames < 120) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(updates, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20})) << "all arrive in one frame";
    EXPECT_EQ(ShownCoins(), 0);
    EXPECT_NEAR(frames * FrameTime, 0.5f, FrameTime + 1e-4f);
    // Another second shows that an arrived coin does not pay a second time.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(DataManager::Currency(), 20);
}

// The coins are made as the HUD first shows; one that arrived flies again as a fresh one would, and a burst
// larger than what was made gets more.
TEST_F(GameMenuHandlerTest, ArrivedCoinsFlyAgainAndABurstBeyondThemMakesMore) {
    Frame();
    const int made = GameMenuHandler::PreparedCoins;
    // The coins are prepared in the first frame, hidden, before any is asked for.
    ASSERT_EQ(hud->transform().childCount(), made);
    ASSERT_EQ(ShownCoins(), 0);

    // Five more than were prepared, so the last five have to be made during the burst.
    const int burst = made + 5;
    for (int i = 0; i < burst; ++i) hud->CreateCoin({static_cast<float>(i % 7) - 3, 1, 3});
    EXPECT_EQ(ShownCoins(), burst);
    EXPECT_EQ(hud->transform().childCount(), burst);
    // 31 frames are just over the half second of a flight, so the whole burst has arrived.
    for (int i = 0; i < 31; ++i) Frame();
    EXPECT_EQ(DataManager::Currency(), 10 + burst);
    EXPECT_EQ(ShownCoins(), 0);

    // Someone else removes a hidden coin: it is never flown again.
    world.Destroy(hud->transform().GetChild(3).sceneObject());
    Frame();
    const glm::vec3 worldPoint = camera->ViewportToWorldPoint({0.3f, 0.6f, 10});
    for (int i = 0; i < burst; ++i) hud->CreateCoin(worldPoint);
    // One of the `burst` hidden coins is gone, so the new burst reuses the rest and makes one.
    // Keeping a dead reference in use would leave the count one short.
    EXPECT_EQ(hud->transform().childCount(), burst) << "the removed one's place is taken by one made anew";
    const ObjectRef coin = NewestCoin();
    ASSERT_TRUE(coin && coin->activeSelf());
    const glm::vec2 anchored = coin->GetComponent<engine::RectTransform>()->anchoredPosition();
    // The last coin has to start over this new point with the starting scale, with nothing left
    // from its earlier flight.
    EXPECT_NEAR(anchored.x, AnchoredFor(worldPoint).x, 1e-2f);
    EXPECT_NEAR(anchored.y, AnchoredFor(worldPoint).y, 1e-2f);
    EXPECT_EQ(coin->transform().localScale(), glm::vec3(0.5f));
    EXPECT_EQ(coin->transform().localPosition().z, 0.0f);

    // A coin flown again is drawn over the ones already flying: the last child.
    for (int i = 0; i < 31; ++i) Frame();
    // All coins are hidden again here, so both of these are reused ones. They have to move to the
    // end of the children to be drawn on top.
    hud->CreateCoin(worldPoint);
    hud->CreateCoin(worldPoint);
    EXPECT_EQ(ShownCoins(), 2);
    // Counts back from the last child: 0 is the last one, 1 the one before it.
    const auto shownAt = [this](int fromEnd) {
        const engine::Transform& own = hud->transform();
        return own.GetChild(own.childCount() - 1 - fromEnd).sceneObject().activeSelf();
    };
    EXPECT_TRUE(shownAt(0) && shownAt(1) && !shownAt(2));
    for (int i = 0; i < 31; ++i) Frame();
    // The starting 10, two full bursts of one coin each and the final two.
    EXPECT_EQ(DataManager::Currency(), 10 + 2 * burst + 2);
}

TEST_F(GameMenuHandlerTest, CoinsOfADestroyedHudPayNothing) {
    Frame();
    hud->CreateCoin({0, 0, 5});
    hud->CoinFlow();
    // A quarter of a second leaves both coins on their way, the pop coin halfway and the glide
    // coin a quarter through.
    world.Frame(0.25f);
    world.Destroy(hud->sceneObject());
    // Two seconds are longer than either flight, so a payment still pending would have happened.
    for (int i = 0; i < 4; ++i) world.Frame(0.5f);
    EXPECT_EQ(DataManager::Currency(), 10);
}

TEST_F(GameMenuHandlerTest, GlideCoinFollowsItsMovingTargetAndPaysTenAtTheEnd) {
    Frame();
    hud->CoinFlow();
    ASSERT_EQ(ShownCoins(), 1);
    const ObjectRef coin = NewestCoin();
    // The HUD's place on the canvas, where the glide sets out.
    const glm::vec3 start{100, -200, 0};
    ExpectNear(coin->transform().position(), start, 1e-4f, "starts on the HUD");

    for (int i = 0; i < 30; ++i) Frame();
    // The glide is linear over one second, so the middle is (200, 300, 0).
    ExpectNear(coin->transform().position(), glm::mix(start, glm::vec3(300, 800, 0), 0.5f), 1e-2f, "halfway at 0.5 s");
    EXPECT_EQ(DataManager::Currency(), 10);

    // The end point is read every frame.
    const glm::vec3 moved{-300, 600, 0};
    hud->coinEndPos->SetPosition(moved);
    // Counting goes on from the 30 frames already run, so the checks below measure the whole
    // glide.
    int frames = 30;
    while (DataManager::Currency() == 10 && frames < 120) {
        Frame();
        ++frames;
        if (DataManager::Currency() == 10) {
            // Before it pays, the coin must be nearer to the moved target than the start was,
            // which it would not be if it kept heading for the old place.
            EXPECT_LT(glm::distance(coin->transform().position(), moved), glm::distance(start, moved)) << frames;
        }
    }
    EXPECT_EQ(DataManager::Currency(), 20);
    EXPECT_GE(frames, 60);
    // The second is 60 frames; one more is allowed for rounding in the summed frame times.
    EXPECT_LE(frames, 61);
    // The comparison is exact: the last step puts the coin on the target itself, not near it.
    EXPECT_EQ(coin->transform().position(), moved);

    // 55 frames fall short of the second the coin stays, and the ten after them go past it.
    for (int i = 0; i < 55; ++i) Frame();
    EXPECT_TRUE(coin) << "stays a second at the end";
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(coin);
    EXPECT_EQ(DataManager::Currency(), 20);
}

TEST_F(GameMenuHandlerTest, AFrameLongerThanTheGlideEndsItOnTheNextFrame) {
    // This makes the current frame time longer than the one-second glide. A coin advanced by it as
    // soon as it is made would jump straight to the end.
    world.Frame(1.5f);
    hud->CoinFlow();
    const ObjectRef coin = NewestCoin();
    ExpectNear(coin->transform().position(), {100, -200, 0}, 1e-4f, "one interpolated frame, at the start");
    EXPECT_EQ(DataManager::Currency(), 10);

    world.Frame(1.5f);
    EXPECT_EQ(coin->transform().position(), glm::vec3(300, 800, 0));
    EXPECT_EQ(DataManager::Currency(), 20);
    // The stay at the end is one second, covered here by a single frame.
    world.Frame(1.0f);
    EXPECT_FALSE(coin);
}

TEST_F(GameMenuHandlerTest, RewardsStopAtTheLargestBalance) {
    Frame();
    DataManager::SetCurrency(INT_MAX - 5);
    // The pop coin arrives first and brings the balance to INT_MAX - 4. The glide's 10 would then
    // overflow, so the sum is held at the largest int.
    hud->CoinFlow();
    hud->CreateCoin({0, 0, 5});
    for (int i = 0; i < 4; ++i) world.Frame(0.5f);
    EXPECT_EQ(DataManager::Currency(), INT_MAX) << "no wrap to a debt";
}

TEST_F(GameMenuHandlerTest, MissingSceneDataIsLoggedOnceAndNoCoinIsMade) {
    const coaster_test::TraceCapture trace;
    const engine::Log::Quiet quiet;
    // The first frame runs with everything in place, so the errors come from what is taken away
    // afterwards.
    Frame();
    world.Destroy(camera->sceneObject());
    hud->CreateCoin({0, 0, 5});
    hud->CreateCoin({0, 0, 5});
    hud->CoinTemplate = hud->coinTemplate;  // a template without a rect transform
    // The unsuitable template is reported although the camera is gone too, so the missing camera
    // does not hide this second error.
    hud->CreateCoin({0, 0, 5});

    // A glide whose target goes away on the way: the coin is removed unpaid.
    hud->CoinFlow();
    const ObjectRef glide = NewestCoin();
    // A few frames put the coin on its way before its target is removed.
    for (int i = 0; i < 10; ++i) Frame();
    world.Destroy(hud->coinEndPos->sceneObject());
    Frame();
    EXPECT_FALSE(glide);
    // With the target gone no new coin is made, and the error is not repeated.
    hud->CoinFlow();
    // 1.5 s are longer than a glide, so a coin still under way would have paid by now.
    for (int i = 0; i < 90; ++i) Frame();

    EXPECT_EQ(ShownCoins(), 0);
    EXPECT_EQ(DataManager::Currency(), 10);
    EXPECT_EQ(trace.ErrorTexts(), (std::vector<std::string>{"HUD: GameMenuHandler finds no main camera for its coins",
                                                            "HUD: GameMenuHandler's CoinTemplate has no RectTransform",
                                                            "HUD: GameMenuHandler has no coinEndPos"}));
}

}  // namespace
