// The built-in player's decisions, its report line, and whole levels played in small scenes: a level that leaves
// by itself, an end page with next and retry buttons, a purchase, and levels that never end.
#include "app/autoplay.h"
#include "app/autoplay_choices.h"
#include "app/autoplay_gestures.h"
#include "app/autoplay_report.h"
#include "app/script_player.h"
#include "data/data_manager.h"
#include "data/upgrade_base.h"
#include "data/upgrade_manager.h"
#include "engine/core/camera.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/game_play_manager.h"
#include "flow/upgrade_button.h"
#include "tests/world_fixture.h"
#include "toolkit/touch_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

// ---- decisions --------------------------------------------------------------------------------------------

TEST(AutoplayChoicesTest, BuysTheCheapestOfferThatCanBeClicked) {
    // The expected value is an index into offers, not a price or a name, and nullopt stands for
    // buying nothing. The third case gives 2 because the offer at 40 cannot be paid and 50 is the
    // lower of the other two.
    struct Case {
        const char* what;
        std::vector<UpgradeOffer> offers;
        std::optional<std::size_t> expected;
    };
    const std::vector<Case> cases = {
        {"nothing on offer", {}, std::nullopt},
        {"nothing affordable", {{"A", 40, false}, {"B", 50, false}}, std::nullopt},
        {"a cheaper one that cannot be paid is passed over", {{"A", 40, false}, {"B", 75, true}, {"C", 50, true}}, 2},
        {"equal prices: the first", {{"A", 60, true}, {"B", 50, true}, {"C", 50, true}}, 1},
        {"the only one", {{"A", 1000, true}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CheapestAffordable(c.offers), c.expected) << c.what;
}

// Draws many launches from one seeded generator and checks the range each kind must stay in, then
// counts the misses. The gap between the good and the weak range matters: a good pull starts at
// 0.7, above the game's 0.6, and a weak one ends below 0.5, so neither sits close to the limit.
TEST(AutoplayChoicesTest, LaunchesAreMostlyGoodWithAFewWeakAndSidewaysOnesFixedBySeed) {
    engine::Random random(7);
    int weak = 0;
    int sideways = 0;
    // With 1200 draws and a chance of one in twelve for each kind of miss, 100 are expected with a
    // standard deviation of about 9.6. The band from 60 to 140 is therefore some four deviations
    // wide on each side, while a changed share such as one in six would give about 200 and fail.
    constexpr int Launches = 1200;
    for (int i = 0; i < Launches; ++i) {
        const Launch launch = ChooseLaunch(random);
        switch (launch.kind) {
            case LaunchKind::Good:
                EXPECT_GE(launch.pull, 0.7f);
                EXPECT_LE(launch.pull, 1.0f);
                EXPECT_LT(std::abs(launch.side), 0.1f);
                break;
            case LaunchKind::Weak:
                ++weak;
                EXPECT_LT(launch.pull, 0.5f) << "a weak pull must fail the game's 0.6";
                EXPECT_LT(std::abs(launch.side), 0.1f);
                break;
            case LaunchKind::Sideways:
                ++sideways;
                EXPECT_GT(std::abs(launch.side), 0.3f) << "a sideways drag must pass the game's 0.2";
                break;
        }
    }
    // One in six misses, split evenly: 100 of each expected.
    EXPECT_GT(weak, 60);
    EXPECT_LT(weak, 140);
    EXPECT_GT(sideways, 60);
    EXPECT_LT(sideways, 140);

    // The same seed draws the same launches; another seed others.
    auto draws = [](std::uint64_t seed) {
        // A new generator for each call, so that equal results can come only from the seed and not
        // from how much was drawn before.
        engine::Random r(seed);
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            const Launch launch = ChooseLaunch(r);
            // Both numbers of a launch are kept, so 20 launches give 40 values and a difference in
            // either pull or side shows up. The floats are compared exactly, as the same seed must
            // repeat them bit for bit.
            values.push_back(launch.pull);
            values.push_back(launch.side);
        }
        return values;
    };
    EXPECT_EQ(draws(3), draws(3));
    EXPECT_NE(draws(3), draws(4));
}

TEST(AutoplayChoicesTest, DragScaleFollowsTheSlingTuning) {
    const DragScale scale = SlingDragScale();
    EXPECT_NEAR(scale.pullPixels, 576, 1e-2);
    EXPECT_NEAR(scale.sidePixels, 1000, 1e-2);  // 200 pixels are the 0.2 limit

    // The pull goes down the screen, hence the negative y: 0.5 x 576 = 288 pixels down. The side
    // keeps its sign: -0.1 x 1000 = 100 pixels to the left.
    const glm::vec2 drag = DragVector({LaunchKind::Good, 0.5f, -0.1f}, scale);
    EXPECT_NEAR(drag.x, -100, 1e-3);
    EXPECT_NEAR(drag.y, -288, 1e-3);
}

// Plays the gestures on a touch list as the run does and notes where the finger went.
struct PlayedGestures {
    // The two positions belong to the first press and its release, which is the drag in sling
    // gestures. Later taps add to presses but leave these alone.
    glm::vec2 downAt{0, 0};  // the first press and the first release
    glm::vec2 upAt{0, 0};
    std::vector<double> presses;  // seconds from the first frame of every press
    bool failed = false;
    bool offScreen = false;
};

// Feeds the commands to a ScriptPlayer frame by frame with no world behind it, reading the finger
// from the touch list after each step. The frame time must be the one the gestures were made for,
// so callers pass the same value to both.
PlayedGestures Play(std::vector<ScriptCommand> commands, float frameSeconds) {
    PlayedGestures played;
    ScriptPlayer player(std::move(commands), "autoplay");
    engine::TouchState touches;
    bool released = false;
    // The count is a guard against a script that does not end. Running into it does not set
    // failed; the tests would notice only through the positions and press times.
    for (int frame = 0; frame < 100000; ++frame) {
        const ScriptPlayer::Status status = player.Advance(frameSeconds, touches, {});
        // Noted before the next line leaves the loop, because a failed status is also not Running
        // and the failure would otherwise be lost.
        if (status == ScriptPlayer::Status::Failed) played.failed = true;
        if (status != ScriptPlayer::Status::Running) break;
        if (touches.touchCount() == 0) continue;
        const engine::Finger& finger = touches.GetTouch(0);
        // The screen is 1080 by 1920 pixels, with the edges themselves counted as on screen. Each
        // frame with a finger down is checked, not just the ends of the drag.
        if (finger.position.x < 0 || finger.position.y < 0 || finger.position.x > 1080 || finger.position.y > 1920) {
            played.offScreen = true;
        }
        if (finger.phase == engine::FingerPhase::Began) {
            if (played.presses.empty()) played.downAt = finger.position;
            // The time is worked out from the frame number in double instead of being added up in
            // float, so rounding does not build up over a long run. A press in the first frame is
            // at 0.
            played.presses.push_back(frame * static_cast<double>(frameSeconds));
        }
        // The released flag keeps the first release. Without it each later tap would overwrite
        // upAt, and the measured drag would end wherever the last tap was.
        if (finger.phase == engine::FingerPhase::Ended && !released) {
            played.upAt = finger.position;
            released = true;
        }
    }
    return played;
}

TEST(AutoplayGesturesTest, TheSlingDragCoversThePullAndTheTapsComeAtAHumanRate) {
    for (const float fps : {60.0f, 30.0f}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        engine::Random random(11);
        // A pull of 0.8 must move the finger 0.8 x 576 = 460.8 pixels down, and a side of 0.05
        // must move it 0.05 x 1000 = 50 pixels to the right, at both frame rates.
        const Launch launch{LaunchKind::Good, 0.8f, 0.05f};
        const PlayedGestures played = Play(SlingGestures(launch, 1 / fps, random), 1 / fps);
        ASSERT_FALSE(played.failed);
        const DragScale scale = SlingDragScale();
        const glm::vec2 moved = played.upAt - played.downAt;
        EXPECT_NEAR(-moved.y, 0.8f * scale.pullPixels, 0.5f);
        EXPECT_NEAR(moved.x, 0.05f * scale.sidePixels, 0.5f);

        // The drag, then 2.5 s or more of taps at 3 a second or more.
        ASSERT_GE(played.presses.size(), 1u + 7u);
        // Press 0 is the drag and press 1 the first tap, so this gap also holds the time of the
        // drag itself. That is why the tap rate below is checked from press 2 on.
        EXPECT_GE(played.presses[1] - played.presses[0], 2.0 + 0.3) << "the first tap once the wagon rides";
        for (std::size_t i = 2; i < played.presses.size(); ++i) {
            const double gap = played.presses[i] - played.presses[i - 1];
            // Presses can fall only on whole frames, so the limits get one and a half frames of
            // leeway. At 30 frames a second that is 0.05 s, which allows gaps from about 0.117 to
            // 0.383 s.
            EXPECT_GE(gap, 1.0 / 6 - 1.5 / fps) << "taps no faster than 6 a second";
            EXPECT_LE(gap, 1.0 / 3 + 1.5 / fps) << "and no slower than 3";
        }
    }
}

TEST(AutoplayGesturesTest, AFullPullAtAHighFrameRateIsTheSameDragOnTheScreen) {
    engine::Random random(5);
    // A full pull is the longest drag of a good launch, and at 240 frames a second it is spread
    // over the smallest steps used here. The finger must still cover all 576 pixels and stay on
    // the screen.
    const PlayedGestures played = Play(SlingGestures({LaunchKind::Good, 1.0f, 0.0f}, 1.0f / 240, random), 1.0f / 240);
    ASSERT_FALSE(played.failed);
    EXPECT_FALSE(played.offScreen);
    EXPECT_NEAR(played.downAt.y - played.upAt.y, 576, 0.5f) << "the pull does not depend on the frame rate";
}

// Unlike the sling gestures there is no drag first: the first press is already a tap, so its time
// is measured from the start of the gestures. The limits get one frame of leeway, as taps fall on
// whole frames.
TEST(AutoplayGesturesTest, KickTapsComeDuringTheFlight) {
    constexpr double Frame = 1.0 / 60;
    engine::Random random(2);
    const PlayedGestures played = Play(KickGestures(1.0f / 60, random), 1.0f / 60);
    ASSERT_FALSE(played.failed);
    ASSERT_GE(played.presses.size(), 3u);
    ASSERT_LE(played.presses.size(), 5u);
    EXPECT_GE(played.presses.front(), 1.2 - Frame);
    EXPECT_LE(played.presses.front(), 2.2 + Frame);
    for (std::size_t i = 1; i < played.presses.size(); ++i) {
        EXPECT_GE(played.presses[i] - played.presses[i - 1], 0.5 - Frame);
        EXPECT_LE(played.presses[i] - played.presses[i - 1], 1.0 + Frame);
    }
}

// ---- the report line ----------------------------------------------------------------------------------------

TEST(AutoplayReportTest, OneLinePerLevel) {
    struct Case {
        LevelReport report;
        const char* line;
    };
    // The less obvious cases are the last three: a large amount is written in plain digits, 9.96 s
    // is rounded up to 10.0 and a negative balance keeps its sign, and a time that is not a number
    // is written as 0.0 so the line keeps its form.
    const std::vector<Case> cases = {
        {{1, LevelOutcome::Complete, 28, 21.43}, "level 1: complete, coins 28, 21.4 s"},
        {{12, LevelOutcome::Failed, 0, 4.0}, "level 12: failed, coins 0, 4.0 s"},
        {{3, LevelOutcome::Stuck, 1500000, 120.0}, "level 3: stuck, coins 1500000, 120.0 s"},
        {{2, LevelOutcome::Complete, -5, 9.96}, "level 2: complete, coins -5, 10.0 s"},
        {{2, LevelOutcome::Failed, 10, std::nan("")}, "level 2: failed, coins 10, 0.0 s"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatLevelLine(c.report), c.line);
}

// ---- whole levels in small scenes ---------------------------------------------------------------------------

// Ends the level a fixed time after its start with a fixed result, and notes touches seen during the level.
class TimedLevel : public engine::Component {
public:
    float seconds = 3;
    bool win = true;
    // Points at a counter in the test fixture, since this component goes away with its scene while
    // the count runs on over the reloads. Null means that touches are not counted.
    int* touchesSeen = nullptr;

protected:
    // The singletons are looked up here and not when the component is added, and each is checked,
    // so the level also works in a scene that lacks one of them.
    void Start() override {
        if (GamePlayManager::Instance) GamePlayManager::Instance->OnGameStart.Subscribe(this, &TimedLevel::Begin);
        if (VelkTools::TouchManager::Instance) {
            VelkTools::TouchManager::Instance->onTouchBegan.Subscribe(this, &TimedLevel::Touch);
        }
    }

private:
    // The clock starts with the game, not with the scene, so the player's pause on the start page
    // comes on top of the 3 seconds.
    void Begin() { StartRoutine(End()); }
    void Touch(VelkTools::TouchInput) {
        if (touchesSeen) ++*touchesSeen;
    }
    engine::Routine End() {
        co_await engine::WaitSeconds{seconds};
        // Looked up again after the wait, as the manager may have gone in the meantime.
        if (!GamePlayManager::Instance) co_return;
        if (win) {
            GamePlayManager::Instance->LevelCompleted();
        } else {
            GamePlayManager::Instance->LevelFailed();
        }
    }
};

// An end page like the game's: shown 2 s after the level's end, with NextButton on a win and RetryButton on
// a loss, each leaving the level the way the real page does.
class EndPage : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Next;
    engine::Ref<engine::SceneObject> Retry;

    // Buttons reach these methods by name, so the strings must match those given to AddBinding in
    // Build.
    EndPage() {
        RegisterOperation("OnNext", &EndPage::OnNext);
        RegisterOperation("OnRetry", &EndPage::OnRetry);
    }
    void OnNext() {
        if (GamePlayManager::Instance) GamePlayManager::Instance->LoadMainMenu(true);
    }
    void OnRetry() {
        if (GamePlayManager::Instance) GamePlayManager::Instance->LoadMainMenu(false);
    }

protected:
    void Start() override {
        if (GamePlayManager::Instance) GamePlayManager::Instance->OnLevelEnd.Subscribe(this, &EndPage::Ended);
    }

private:
    void Ended(bool isWin) { StartRoutine(Show(isWin)); }
    engine::Routine Show(bool isWin) {
        co_await engine::WaitSeconds{2};
        // Just one of the two buttons is shown, which lets the player tell by what is clickable
        // whether to move on or try again. Both were made inactive in Build.
        engine::SceneObject* shown = isWin ? Next.get() : Retry.get();
        if (shown) shown->SetActive(true);
    }
};

// A level with no end page: its start button hides on the start, and the level is left 2 s after its end.
class LeavesByItself : public engine::Component {
public:
    engine::Ref<engine::SceneObject> StartButton;

protected:
    void Start() override {
        if (!GamePlayManager::Instance) return;
        GamePlayManager::Instance->OnGameStart.Subscribe(this, &LeavesByItself::Begin);
        GamePlayManager::Instance->OnLevelEnd.Subscribe(this, &LeavesByItself::Ended);
    }

private:
    // Hides the button for the rest of the level. The next load of the scene makes a new one,
    // which is how the player gets a start page again.
    void Begin() {
        if (StartButton) StartButton->SetActive(false);
    }
    void Ended(bool isWin) { StartRoutine(Leave(isWin)); }
    // Does what the end page's buttons do, but with no click: the result is passed on to
    // LoadMainMenu after 2 seconds, so the level is left while the player is still waiting for a
    // button.
    engine::Routine Leave(bool isWin) {
        co_await engine::WaitSeconds{2};
        if (GamePlayManager::Instance) GamePlayManager::Instance->LoadMainMenu(isWin);
    }
};

// The position is the button's middle in pixels of a 1080 by 1920 screen. The anchored position
// counts from the middle of the canvas, so half the screen is taken off: {540, 300} becomes {0,
// -660}.
engine::SceneObject& MakeButton(engine::World& world, const std::string& name, engine::Transform& parent,
                                glm::vec2 position) {
    engine::SceneObject& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({400, 150});
    rect.SetAnchoredPosition(position - glm::vec2(540, 960));
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>();
    return object;
}

// The defaults describe a level that is won and leaves by itself, so each test names just what
// differs.
struct SceneSetup {
    bool realEndPage = false;  // else a level that leaves by itself
    bool endPageShows = true;
    bool startButton = true;
    bool levelEnds = true;
    bool win = true;
    bool upgradeButtons = false;
};

class AutoplayLevelsTest : public coaster_test::WorldTest {
protected:
    void Build(const SceneSetup& setup) {
        // The setup is captured by value because this function runs again at each reload, long
        // after Build has returned and its argument is gone.
        world.RegisterScene("GameScene", [this, setup](engine::World& w) {
            // Counts the first load as well as the reloads, so two levels played and left make 3.
            ++loads;
            w.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
            w.CreateObject("TouchManager").AddComponent<VelkTools::TouchManager>();
            engine::SceneObject& camera = w.CreateObject("Main Camera");
            camera.SetTag("MainCamera");
            camera.AddComponent<engine::Camera>();
            engine::SceneObject& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            canvas.AddComponent<engine::RectTransform>();
            // Without a start button there is no LeavesByItself either, as it is made inside this
            // branch. Nothing can then start or leave the level.
            if (setup.startButton) {
                engine::SceneObject& start = MakeButton(w, "StartButton", canvas.transform(), {540, 300});
                if (GamePlayManager* gamePlay = w.FindObjectOfType<GamePlayManager>()) {
                    start.GetComponent<engine::Button>()->AddBinding(*gamePlay, "GameStarted");
                }
                // With the end page it is hidden by nobody: the start page stays, under the end page, as a
                // covered button should.
                if (!setup.realEndPage) {
                    w.CreateObject("SelfLeaving").AddComponent<LeavesByItself>().StartButton =
                        engine::Ref<engine::SceneObject>(start);
                }
            }
            if (setup.realEndPage) {
                engine::SceneObject& pageObject = w.CreateObject("EndPage", &canvas.transform());
                pageObject.AddComponent<engine::RectTransform>();
                auto& page = pageObject.AddComponent<EndPage>();
                // A disabled page keeps both buttons hidden, which gives a level that ends but
                // cannot be left.
                page.SetEnabled(setup.endPageShows);
                // Both buttons lie exactly over the start button and come later in the canvas, so
                // a click at that spot must reach the page and not the start button underneath.
                engine::SceneObject& next = MakeButton(w, "NextButton", pageObject.transform(), {540, 300});
                engine::SceneObject& retry = MakeButton(w, "RetryButton", pageObject.transform(), {540, 300});
                next.GetComponent<engine::Button>()->AddBinding(page, "OnNext");
                retry.GetComponent<engine::Button>()->AddBinding(page, "OnRetry");
                next.SetActive(false);
                retry.SetActive(false);
                page.Next = engine::Ref<engine::SceneObject>(next);
                page.Retry = engine::Ref<engine::SceneObject>(retry);
            }
            if (setup.upgradeButtons) BuildUpgrades(w, canvas.transform());
            // Without a TimedLevel nothing reports a win or a loss, so the level runs until the
            // player's time limit.
            if (setup.levelEnds) {
                auto& level = w.CreateObject("Level").AddComponent<TimedLevel>();
                level.win = setup.win;
                level.touchesSeen = &touchesSeen;
            }
        });
        world.LoadSceneNow("GameScene");
    }

    // Roller at 40 and WagonCount at 75, as the game's assets price them.
    void BuildUpgrades(engine::World& w, engine::Transform& canvas) {
        auto& manager = w.CreateObject("UpgradeManager").AddComponent<UpgradeManager>();
        const std::pair<const char*, std::shared_ptr<UpgradeBase>> upgrades[] = {
            {"UpgradeButton_Roller", Asset(UpgradeTypes::Roller, 40)},
            {"UpgradeButton_WagonCount", Asset(UpgradeTypes::WagonCount, 75)},
        };
        // The buttons are 400 wide and their middles 450 apart, at 200 and 650, so they cover 0 to
        // 400 and 450 to 850 and do not overlap.
        float x = 200;
        for (const auto& [name, asset] : upgrades) {
            engine::SceneObject& object = MakeButton(w, name, canvas, {x, 1500});
            x += 450;
            auto& button = object.AddComponent<UpgradeButton>();
            button.Button = engine::Ref<engine::Button>(object.GetComponent<engine::Button>());
            object.GetComponent<engine::Button>()->AddBinding(button, "OnButtonTap");
            // Goes through the addresses of the three label fields, so that each gets a text
            // object of its own.
            for (engine::Ref<engine::Text>* label : {&button.ValueText, &button.LevelText, &button.CurrencyText}) {
                engine::SceneObject& text = w.CreateObject("Label", &object.transform());
                text.AddComponent<engine::RectTransform>();
                *label = engine::Ref<engine::Text>(text.AddComponent<engine::Text>());
            }
            engine::SceneObject& arrow = w.CreateObject("Arrow", &object.transform());
            button.Arrow = engine::Ref<engine::SceneObject>(arrow);
            // The button and the manager share one asset object, so both work from the same type
            // and price.
            button.UpgradeBase = asset;
            manager.Upgrades.push_back(asset);
        }
    }

    static std::shared_ptr<UpgradeBase> Asset(UpgradeTypes type, int price) {
        auto asset = std::make_shared<UpgradeBase>();
        asset->UpgradeType = type;
        asset->FirstLevelUpAmount = price;
        asset->CurrencyMultiplier = 1.5f;
        return asset;
    }

    // Runs frames as the app does until the player stops; the frame count is a guard.
    Autoplay::Status Run(Autoplay& player, int maxFrames = 60 * 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            const Autoplay::Status status = player.Advance(FrameTime, world);
            if (status != Autoplay::Status::Running) return status;
            world.Frame(FrameTime);
        }
        return Autoplay::Status::Running;
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // The seed is fixed so that pauses and launches repeat from run to run. Settings not named
    // here keep their defaults unless a test changes them.
    static Autoplay::Settings Levels(int levels) {
        Autoplay::Settings settings;
        settings.levels = levels;
        settings.seed = 9;
        return settings;
    }

    std::ostringstream out;
    int loads = 0;
    int touchesSeen = 0;
};

// "level 1: complete, coins 10, 4.2 s" -> the seconds.
double SecondsOf(const std::string& line) {
    // The time is the last field, so the search goes from the end. From "4.2 s" stod reads 4.2 and
    // stops at the space. A line with no comma gives -1, a time no level can have.
    const std::size_t comma = line.rfind(", ");
    return comma == std::string::npos ? -1 : std::stod(line.substr(comma + 2));
}

TEST_F(AutoplayLevelsTest, LevelsThatLeaveByThemselvesAreCountedAtTheReload) {
    Build({});
    Autoplay player(Levels(2), out);
    ASSERT_EQ(Run(player), Autoplay::Status::Finished) << player.error();
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u) << out.str();
    EXPECT_TRUE(lines[0].starts_with("level 1: complete, coins 10, ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("level 2: complete, coins 10, ")) << lines[1];
    // A pause of 0.4 to 0.9 s, the click's frame, then the level's 3 s.
    for (const std::string& line : lines) {
        // The lower limit is the shortest pause and the level, 0.4 + 3. The longest pause gives
        // 3.9, and the upper limit leaves 0.2 s more for the frames in between.
        EXPECT_GE(SecondsOf(line), 3.4) << line;
        EXPECT_LE(SecondsOf(line), 4.1) << line;
    }
    // The saved level counts from 0 while the report counts from 1, so after winning levels 1 and
    // 2 the saved number is 2.
    EXPECT_EQ(DataManager::CurrentLevel(), 2) << "both wins saved";
    EXPECT_EQ(loads, 3) << "the player stops once the last level has been left";
    EXPECT_GT(touchesSeen, 0) << "the gestures reach the game's touch handling";
}

TEST_F(AutoplayLevelsTest, TheEndPageIsLeftByNextAfterAWinAndByRetryAfterALoss) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        // Set anew for each round, because the wins of the first round move the saved level on.
        // The saved 4 is reported as level 5.
        DataManager::SetCurrentLevel(4);
        out.str("");
        Build({.realEndPage = true, .win = win});
        Autoplay player(Levels(2), out);
        ASSERT_EQ(Run(player), Autoplay::Status::Finished) << player.error();
        const std::vector<std::string> lines = Lines();
        ASSERT_EQ(lines.size(), 2u) << out.str();
        EXPECT_TRUE(lines[0].starts_with(win ? "level 5: complete, coins 10, " : "level 5: failed, coins 10, "))
            << lines[0];
        EXPECT_TRUE(lines[1].starts_with(win ? "level 6: complete, " : "level 5: failed, ")) << lines[1];
        // The end page shows 2 s after the end and the player pauses before pressing: the 3 s level is
        // measured to its end, not to the press.
        EXPECT_LE(SecondsOf(lines[0]), 4.1) << lines[0];
        // Two wins lead from 4 to 6, and two losses leave the 4 as it was.
        EXPECT_EQ(DataManager::CurrentLevel(), win ? 6 : 4);
    }
}

TEST_F(AutoplayLevelsTest, BuysTheCheapestAffordableUpgradeOncePerStartPage) {
    // With 100 coins both upgrades can be paid, so the price decides. After the first purchase 60
    // are left, exactly the Roller's next price, so a second purchase on the same page would be
    // possible. The 60 coins in the first line show that the player stops at one.
    DataManager::SetCurrency(100);
    Build({.upgradeButtons = true});
    Autoplay player(Levels(2), out);
    ASSERT_EQ(Run(player), Autoplay::Status::Finished) << player.error();
    // 100 buys the Roller at 40 on the first visit; 60 buys it again at 60 (40 x 1.5) on the second.
    UpgradeBase roller;
    // The type is enough to read the saved level: these objects are new and share nothing with the
    // assets of the scene.
    roller.UpgradeType = UpgradeTypes::Roller;
    UpgradeBase wagons;
    wagons.UpgradeType = UpgradeTypes::WagonCount;
    EXPECT_EQ(roller.Level(), 2);
    EXPECT_EQ(wagons.Level(), 0);
    EXPECT_EQ(DataManager::Currency(), 0);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u) << out.str();
    EXPECT_TRUE(lines[0].starts_with("level 1: complete, coins 60, ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("level 2: complete, coins 0, ")) << lines[1];
}

TEST_F(AutoplayLevelsTest, ALevelThatNeverEndsIsReportedStuck) {
    struct Case {
        const char* what;
        SceneSetup setup;
        const char* error;
    };
    // In the first case the level is started and goes on without a result; in the second it cannot
    // even be started. The same limit covers both, as the wait for the start button counts towards
    // the level's time.
    const std::vector<Case> cases = {
        {"no end", {.levelEnds = false}, "level 1 did not end within 10 s"},
        {"no start button", {.startButton = false}, "level 1: StartButton did not become clickable within 10 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        out.str("");
        Build(c.setup);
        Autoplay::Settings settings = Levels(3);
        settings.levelSeconds = 10;
        Autoplay player(settings, out);
        ASSERT_EQ(Run(player), Autoplay::Status::Stuck);
        EXPECT_EQ(player.error(), c.error);
        const std::vector<std::string> lines = Lines();
        // Three levels were asked for, but the run stops at the first one that is stuck, and that
        // level still gets its line.
        ASSERT_EQ(lines.size(), 1u) << out.str();
        EXPECT_TRUE(lines[0].starts_with("level 1: stuck, coins 10, ")) << lines[0];
        EXPECT_NEAR(SecondsOf(lines[0]), 10.0, 0.05);
    }
}

TEST_F(AutoplayLevelsTest, AnEndedLevelThatCannotBeLeftStopsTheRun) {
    Build({.realEndPage = true, .endPageShows = false, .win = false});
    Autoplay::Settings settings = Levels(3);
    // This limit counts from the level's end and is separate from levelSeconds, which limits the
    // level itself.
    settings.leaveSeconds = 5;
    Autoplay player(settings, out);
    ASSERT_EQ(Run(player), Autoplay::Status::Stuck);
    EXPECT_EQ(player.error(),
              "level 1: neither NextButton nor RetryButton became clickable, and the level was not left by itself, "
              "within 5 s of its end");
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << out.str();
    // The line says failed and not stuck, because the level did end with a result. Stuck is here
    // the status of the run, and the reason is in the error text.
    EXPECT_TRUE(lines[0].starts_with("level 1: failed, coins 10, ")) << lines[0];
}

}  // namespace
}  // namespace app
