// The page switcher and its three pages: start, gameplay and (shortly after the end) the end page.
#include "flow/ui_manager.h"

#include "data/data_manager.h"
#include "engine/core/log.h"
#include "engine/ui/click_button.h"
#include "engine/ui/text.h"
#include "flow/game_play_manager.h"
#include "flow/ui_game_end.h"
#include "flow/ui_game_play.h"
#include "flow/ui_game_start.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ObjectRef = engine::Ref<engine::SceneObject>;

// An empty reference, or one whose object was destroyed, counts as not shown. Reads the object's
// own flag, not its parents'.
bool Shown(const ObjectRef& object) { return object && object->activeSelf(); }

// "GameScene" as the screens build it: a controller, the three pages on one canvas with their buttons, and
// the switcher. The pages start in the wrong states so that the switcher's own set-up shows.
class UIManagerTest : public coaster_test::WorldTest {
protected:
    // Registers Build as the scene's recipe instead of calling it directly, so that a reload
    // during a test runs it again and yields a complete new scene.
    UIManagerTest() {
        world.RegisterScene("GameScene", [this](engine::World& w) { Build(w); });
        world.LoadSceneNow("GameScene");
        Frame();  // the switcher subscribes before its first frame
    }

    // Runs once per load of the scene. It overwrites the fixture's references at its end, so after
    // a reload Pages() and endComponent speak of the new pages and not of the destroyed ones.
    void Build(engine::World& w) {
        w.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        engine::SceneObject& canvas = uitest::MakeCanvas(w);

        engine::SceneObject& start = uitest::MakeWidget(w, "UIGameStart", canvas, {0, 0}, {1080, 1920});
        auto& startPage = start.AddComponent<UIGameStart>();
        engine::SceneObject& label = uitest::MakeWidget(w, "LevelNo", start, {0, 600}, {600, 100});
        startPage.levelNoText = engine::Ref<engine::Text>(label.AddComponent<engine::Text>());
        // The button reaches its page by the handler's name, so the string has to match the name
        // the page offers for binding.
        uitest::MakeButton(w, "StartButton", start, {540, 300}).AddBinding(startPage, "OnStartButtonTap");
        start.SetActive(false);

        engine::SceneObject& play = uitest::MakeWidget(w, "UIGamePlay", canvas, {0, 0}, {1080, 1920});
        play.AddComponent<UIGamePlay>();

        engine::SceneObject& end = uitest::MakeWidget(w, "UIGameEnd", canvas, {0, 0}, {1080, 1920});
        auto& endPage = end.AddComponent<UIGameEnd>();
        engine::SceneObject& success = uitest::MakeWidget(w, "SuccessUI", end, {0, 0}, {1080, 1920});
        engine::SceneObject& fail = uitest::MakeWidget(w, "FailUI", end, {0, 0}, {1080, 1920});
        uitest::MakeButton(w, "NextButton", success, {540, 400}).AddBinding(endPage, "OnNextButtonTap");
        uitest::MakeButton(w, "RetryButton", fail, {540, 400}).AddBinding(endPage, "OnRetryButtonTap");
        endPage.SuccessUI = ObjectRef(success);
        endPage.FailUI = ObjectRef(fail);

        // Comes last because its three fields point at the pages built above.
        auto& switcher = w.CreateObject("UIManager").AddComponent<UIManager>();
        switcher.UIGameStart = ObjectRef(start);
        switcher.UIGamePlay = ObjectRef(play);
        switcher.UIGameEnd = ObjectRef(end);
        startPageRef = ObjectRef(start);
        playPageRef = ObjectRef(play);
        endPageRef = ObjectRef(end);
        endComponent = engine::Ref<UIGameEnd>(endPage);
    }

    // Looks the controller up on every call, so after a reload it gives the new scene's one. With
    // none alive it throws, which fails the test with a message instead of following an empty
    // reference.
    static GamePlayManager& Controller() {
        if (!GamePlayManager::Instance) throw std::logic_error("no live GamePlayManager");
        return *GamePlayManager::Instance;
    }

    // Presses the named button and runs one frame for the consequences. The ASSERT leaves only
    // this helper: after a failed click the frame is skipped, but the calling test goes on.
    void Click(const std::string& name) {
        const auto clicked = engine::ClickButton(world, name);
        ASSERT_TRUE(clicked.ok()) << clicked.error();
        Frame();
    }

    // start, gameplay, end: which pages show.
    std::vector<bool> Pages() const { return {Shown(startPageRef), Shown(playPageRef), Shown(endPageRef)}; }

    // Expected answers of Pages(), in its order: start, gameplay, end. "none" is the pause between
    // the end of the level and the end page.
    const std::vector<bool> onlyStart{true, false, false};
    const std::vector<bool> onlyPlay{false, true, false};
    const std::vector<bool> none{false, false, false};
    const std::vector<bool> onlyEnd{false, false, true};

    // References rather than plain pointers, since a reload destroys the objects and a reference
    // to a destroyed one then tests as false.
    ObjectRef startPageRef, playPageRef, endPageRef;
    engine::Ref<UIGameEnd> endComponent;
};

// The first check covers the switcher's own set-up, as Build leaves the start page hidden and the
// other two visible.
TEST_F(UIManagerTest, SceneOpensOnTheStartPageAndTheStartButtonSwitchesToGameplay) {
    EXPECT_EQ(Pages(), onlyStart);
    Click("StartButton");
    EXPECT_EQ(Pages(), onlyPlay);
}

// The parameter is the result of the level: true for completed, false for failed. The timing must
// be the same for both.
class UIManagerEndTest : public UIManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UIManagerEndTest, GameplayGoesAtOnceAndTheEndPageComesTwoSecondsLater) {
    Controller().GameStarted();
    Frame();
    if (GetParam()) {
        Controller().LevelCompleted();
    } else {
        Controller().LevelFailed();
    }
    // No frame runs between the result and this check, so the page has to be hidden inside the
    // controller's call.
    EXPECT_EQ(Pages(), none) << "the gameplay page goes within the call";

    // Time here is what the frames are given, so nothing really waits. 1.99 + 0.01 reaches 2.0 s,
    // and the page must appear in the very frame that gets there, not in the one after.
    world.Frame(1.99f);
    EXPECT_EQ(Pages(), none) << "not yet at 1.99 s";
    world.Frame(0.01f);
    EXPECT_EQ(Pages(), onlyEnd) << "at 2.0 s";
}

INSTANTIATE_TEST_SUITE_P(Results, UIManagerEndTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Completed" : "Failed";
                         });

TEST_F(UIManagerTest, ASecondSwitcherRemovesItsWholeObjectAndSwitchesNothing) {
    const engine::Ref<UIManager> first = UIManager::Instance;
    // Moves on to gameplay first: a second switcher that ran its set-up would bring the start page
    // back, which could not be told apart if the start page were still showing.
    Controller().GameStarted();
    ASSERT_EQ(Pages(), onlyPlay);

    engine::SceneObject* second = nullptr;
    engine::SceneObject* child = nullptr;
    {
        // Objects made in a batch are woken at its end, with their fields set.
        const engine::World::Batch batch(world);
        second = &world.CreateObject("SecondUIManager");
        // The child is there to show that the whole object goes, not just the extra component.
        child = &world.CreateObject("Child", &second->transform());
        auto& copy = second->AddComponent<UIManager>();
        // Given the same pages as the first switcher, so that any switching it did would show in
        // Pages().
        copy.UIGameStart = startPageRef;
        copy.UIGamePlay = playPageRef;
        copy.UIGameEnd = endPageRef;
    }

    EXPECT_FALSE(second->IsAlive());
    EXPECT_FALSE(child->IsAlive());
    // Compares identity: the instance must still be the first switcher, not merely some live one.
    EXPECT_TRUE(UIManager::Instance.SameAs(first));
    EXPECT_EQ(Pages(), onlyPlay) << "the second switcher set up no pages";
}

TEST_F(UIManagerTest, AReloadedSceneGetsItsOwnSwitcherFollowingItsOwnController) {
    // Kept across the reload to show that the old switcher is really gone; nothing resets this
    // copy.
    const engine::Ref<UIManager> first = UIManager::Instance;
    Controller().GameStarted();
    Controller().LoadMainMenu(false);
    Frame();  // the reload happens at the end of this frame
    EXPECT_FALSE(first);
    ASSERT_TRUE(UIManager::Instance) << "the destroyed switcher counts as absent";
    EXPECT_EQ(Pages(), onlyStart);

    // The new switcher subscribes before its first frame, just as in the constructor. Without this
    // frame it would not hear GameStarted.
    Frame();
    Controller().GameStarted();
    EXPECT_EQ(Pages(), onlyPlay);
}

class UIManagerLeaveTest : public UIManagerTest, public ::testing::WithParamInterface<bool> {};

// Plays one level through to the end page, leaves it by the button that fits the result, and
// checks both the saved progress and the newly loaded scene.
TEST_P(UIManagerLeaveTest, NextAdvancesTheLevelAndRetryDoesNot) {
    const bool win = GetParam();
    Click("StartButton");
    if (win) {
        Controller().LevelCompleted();
    } else {
        Controller().LevelFailed();
    }
    // One step of 2.0 s is enough to bring up the end page.
    world.Frame(2.0f);
    ASSERT_EQ(Pages(), onlyEnd);
    endComponent->Initialize(win);  // the scene's wiring tells the page the result
    // Taken just before the click, so the check below counts only the load that the click causes
    // and not the one from the fixture.
    const int loads = world.sceneLoadCount();

    Click(win ? "NextButton" : "RetryButton");

    // The stored level counts from zero and the label from one: a win goes from 0 to 1 and reads
    // "Level 2", a loss stays at 0 and reads "Level 1". The play count rises by one either way.
    EXPECT_EQ(DataManager::CurrentLevel(), win ? 1 : 0);
    EXPECT_EQ(DataManager::PlayerPlayCount(), 1);
    EXPECT_EQ(world.sceneLoadCount(), loads + 1);
    EXPECT_EQ(Pages(), onlyStart) << "the new scene starts on the start page again";
    // The label is written before the page's first frame, so the new scene needs one before the
    // text can be read.
    Frame();
    EXPECT_EQ(startPageRef->GetComponentInChildren<engine::Text>()->text, win ? "Level 2" : "Level 1");
}

INSTANTIATE_TEST_SUITE_P(Results, UIManagerLeaveTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Next" : "Retry"; });

TEST_F(UIManagerTest, InitializeShowsExactlyTheVariantOfTheResult) {
    struct Case {
        bool successBefore, failBefore, isWin;
    };
    // For each result, three starting states: both variants hidden, both shown, and only the wrong
    // one shown. Initialize must therefore set both objects, not just switch on the right one.
    for (const Case c : {Case{false, false, true}, Case{true, true, true}, Case{false, true, true},
                         Case{false, false, false}, Case{true, true, false}, Case{true, false, false}}) {
        endComponent->SuccessUI->SetActive(c.successBefore);
        endComponent->FailUI->SetActive(c.failBefore);
        endComponent->Initialize(c.isWin);
        // The three flags name the failing case: "011" is success hidden, fail shown, a win.
        EXPECT_EQ(endComponent->SuccessUI->activeSelf(), c.isWin) << c.successBefore << c.failBefore << c.isWin;
        EXPECT_EQ(endComponent->FailUI->activeSelf(), !c.isWin) << c.successBefore << c.failBefore << c.isWin;
    }
}

// ---- the start page's label -------------------------------------------------------------------------

struct LevelCase {
    // Counts from zero, as DataManager stores it; the label shows one more.
    int currentLevel;
    const char* shown;
};

// Needs no scene, only a page object that carries its own label.
class UIGameStartLabelTest : public coaster_test::WorldTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(UIGameStartLabelTest, ShowsTheLevelCountingFromOneAndKeepsIt) {
    DataManager::SetCurrentLevel(GetParam().currentLevel);
    engine::SceneObject& page = world.CreateObject("UIGameStart");
    auto& label = page.AddComponent<engine::Text>();
    page.AddComponent<UIGameStart>().levelNoText = engine::Ref<engine::Text>(label);
    EXPECT_EQ(label.text, "") << "written before the first frame, not at creation";
    Frame();
    EXPECT_EQ(label.text, GetParam().shown);

    // A page that still followed the data would now read "Level 4".
    DataManager::SetCurrentLevel(3);
    Frame();
    EXPECT_EQ(label.text, GetParam().shown) << "set once";
}

// INT_MAX is the edge case: adding one within int would overflow, so the sum must be formed in a
// wider type to read 2147483648.
INSTANTIATE_TEST_SUITE_P(Levels, UIGameStartLabelTest,
                         ::testing::Values(LevelCase{0, "Level 1"}, LevelCase{4, "Level 5"},
                                           LevelCase{INT_MAX, "Level 2147483648"}));

// ---- scene data faults ------------------------------------------------------------------------------

TEST(UIPagesSceneDataTest, MissingReferencesAreLoggedOnceWithTheObjectsNameAndSkipped) {
    // These three come before the world, so they are destroyed after it and cover everything it
    // does, its own teardown included.
    const coaster_test::ClassWideReset reset;
    const coaster_test::TraceCapture trace;
    const engine::Log::Quiet quiet;
    engine::World world;

    engine::SceneObject& start = world.CreateObject("Start");
    // Hidden at first, so that finding it shown below proves the switcher acted on the one page it
    // has.
    start.SetActive(false);
    UIGameEnd* endPage = nullptr;
    {
        // All three components wake at the end of the batch, when UIGameStart is already set; that
        // is why this page is not among the errors.
        const engine::World::Batch batch(world);
        engine::SceneObject& screens = world.CreateObject("Screens");
        screens.AddComponent<UIManager>().UIGameStart = ObjectRef(start);
        screens.AddComponent<UIGameStart>();
        endPage = &screens.AddComponent<UIGameEnd>();
    }
    EXPECT_TRUE(start.activeSelf()) << "the page that is there is still switched";
    // Several frames, so that a check repeated in every frame would show up as extra log lines.
    for (int i = 0; i < 3; ++i) world.Frame(0.5f);
    // Both results and both taps run into the same gaps again; each gap may still be logged only
    // once.
    endPage->Initialize(true);
    endPage->Initialize(false);
    endPage->OnNextButtonTap();
    endPage->OnRetryButtonTap();

    // The comparison includes the order: first the empty fields, in the order the components were
    // added, then the two lines about the missing controller.
    EXPECT_EQ(trace.ErrorTexts(), (std::vector<std::string>{
                                      "Screens: UIManager has no UIGamePlay page",
                                      "Screens: UIManager has no UIGameEnd page",
                                      "Screens: UIGameStart has no levelNoText label",
                                      "Screens: UIGameEnd has no SuccessUI object",
                                      "Screens: UIGameEnd has no FailUI object",
                                      "Screens: UIManager finds no GamePlayManager in the scene; the pages do not "
                                      "follow the level",
                                      "Screens: UIGameEnd finds no GamePlayManager in the scene",
                                  }));
}

}  // namespace
