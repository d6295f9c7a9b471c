// The menus around a level: the start menu (start, settings, currency) and the game-over menu (continue,
// retry, currency, progress bar).
#include "flow/game_over_menu_handler.h"
#include "flow/start_menu_handler.h"

#include "data/data_manager.h"
#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/ui/click_button.h"
#include "flow/game_menu_handler.h"
#include "flow/game_play_manager.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using ObjectRef = engine::Ref<engine::SceneObject>;

// Joins the queue into one string, such as "[Start Level 0]", so that it can be placed inside a
// recorded note; an empty queue gives an empty string.
std::string QueuedEvents() {
    std::string events;
    for (const auto& event : engine::Analytics::ReadQueue(engine::Analytics::CurrentDatabase())) {
        events += "[" + event.status + " " + event.name + "]";
    }
    return events;
}

// Runs a test's check when its object is switched on.
class EnableProbe : public engine::Component {
public:
    std::function<void()> onEnable;

protected:
    // The object can be enabled before a test has assigned a callback, and calling an empty
    // std::function throws.
    void OnEnable() override {
        if (onEnable) onEnable();
    }
};

class MenuTest : public coaster_test::WorldTest {
protected:
    // Presses the button by name, then runs a frame so that a reload asked for by the tap has
    // happened when this returns. A failed assertion here leaves only this helper; the calling
    // test goes on.
    void Click(const std::string& name) {
        const auto clicked = engine::ClickButton(world, name);
        ASSERT_TRUE(clicked.ok()) << clicked.error();
        Frame();
    }

    engine::SceneObject& canvas = uitest::MakeCanvas(world);
};

// ---- start menu ---------------------------------------------------------------------------------

class StartMenuTest : public MenuTest {
protected:
    StartMenuTest() {
        // Lives until the constructor ends, so it spans the creation and wiring of the whole
        // scene.
        const engine::World::Batch batch(world);
        world.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();

        engine::SceneObject& hudObject = uitest::MakeWidget(world, "HUD", canvas, {0, 0}, {1080, 1920});
        hud = &hudObject.AddComponent<GameMenuHandler>();
        // Sits on the HUD's own object, so its OnEnable marks the moment the HUD is switched on.
        probe = &hudObject.AddComponent<EnableProbe>();
        // The HUD begins hidden; if it were already on, the start tap would not switch it on and
        // the probe would stay silent.
        hudObject.SetActive(false);

        engine::SceneObject& menuObject = uitest::MakeWidget(world, "StartMenu", canvas, {0, 0}, {1080, 1920});
        menu = &menuObject.AddComponent<StartMenuHandler>();
        engine::SceneObject& label = uitest::MakeWidget(world, "Currency", menuObject, {0, 800}, {400, 100});
        currency = &label.AddComponent<engine::Text>();
        menu->currencyText = engine::Ref<engine::Text>(currency);
        menu->GameMenuHandler = engine::Ref<GameMenuHandler>(hud);
        uitest::MakeButton(world, "StartButton", menuObject, {540, 300}).AddBinding(*menu, "OnStartButtonTap");
        uitest::MakeButton(world, "SettingsButton", menuObject, {100, 1800}).AddBinding(*menu, "OnSettingsTap");
        // The test keeps the scene object to read its active flag, while the menu is given the
        // Image on it.
        vibration = &uitest::MakeImage(world, "VibrationButton", menuObject, {100, 1650});
        menu->vibrationButton = engine::Ref<engine::Image>(vibration->GetComponent<engine::Image>());
    }

    GameMenuHandler* hud = nullptr;
    EnableProbe* probe = nullptr;
    StartMenuHandler* menu = nullptr;
    engine::Text* currency = nullptr;
    engine::SceneObject* vibration = nullptr;
};

TEST_F(StartMenuTest, StartRaisesTheLevelStartAndItsEventBeforeTheHudComesAndTheMenuGoes) {
    const engine::Log::Quiet quiet;  // the HUD has no labels here
    std::vector<std::string> seen;
    Frame();
    // The probe owns this subscription although its object is inactive; the raise still reaches
    // it, which is how the first note can report the HUD as off.
    GamePlayManager::Instance->OnGameStart.Subscribe(*probe, [&] {
        seen.push_back(std::string("OnGameStart: hud ") + (hud->sceneObject().activeSelf() ? "on" : "off") +
                       ", menu " + (menu->sceneObject().activeSelf() ? "on" : "off"));
    });
    probe->onEnable = [&] {
        seen.push_back("hud on: queued " + QueuedEvents() + ", menu " +
                       (menu->sceneObject().activeSelf() ? "on" : "off"));
    };

    Click("StartButton");

    // Together the notes fix the order of one tap: subscribers hear the start, the event is
    // queued, the HUD goes on, and last the menu goes off. In the first note neither screen has
    // changed yet; in the second the event is there and the menu still shows.
    EXPECT_EQ(seen, (std::vector<std::string>{"OnGameStart: hud off, menu on",
                                              "hud on: queued [Start Level 0], menu on"}));
    EXPECT_TRUE(hud->sceneObject().activeSelf());
    EXPECT_FALSE(menu->sceneObject().activeSelf());
}

TEST_F(StartMenuTest, CurrencyLabelIsWrittenBeforeTheFirstFrameAndFollowsEveryChange) {
    DataManager::SetCurrency(2500);
    // Setting the currency does not reach the label yet, because the menu has not had its first
    // frame.
    EXPECT_EQ(currency->text, "");
    Frame();
    EXPECT_EQ(currency->text, "2.5K");
    DataManager::SetCurrency(999999);
    // The value is cut, not rounded: 999999 is 999.999 thousand and shows as 999.9K, where
    // rounding would give 1000.0K.
    EXPECT_EQ(currency->text, "999.9K") << "refreshed within the write";
    DataManager::SetCurrency(7);
    EXPECT_EQ(currency->text, "7");
}

TEST_F(StartMenuTest, SettingsShowsOrHidesTheVibrationButtonAndLeavesTheSettingAlone) {
    for (const bool vibrationSetting : {true, false}) {
        // All four pairs are tried because the tap flips the button from its present state,
        // whatever the setting says: with vibration on and the button hidden, one tap shows it.
        for (const bool shownBefore : {true, false}) {
            DataManager::SetVibration(vibrationSetting);
            vibration->SetActive(shownBefore);
            Click("SettingsButton");
            EXPECT_EQ(vibration->activeSelf(), !shownBefore);
            Click("SettingsButton");
            EXPECT_EQ(vibration->activeSelf(), shownBefore) << "two taps leave it as it was";
            EXPECT_EQ(DataManager::Vibration(), vibrationSetting);
        }
    }
}

// ---- game-over menu -----------------------------------------------------------------------------

class GameOverMenuTest : public MenuTest {
protected:
    GameOverMenuTest() {
        // Build runs again on each reload and points menu and currency at the new objects, so
        // tests must read these members after a click and not keep copies from before it.
        world.RegisterScene("GameScene", [this](engine::World& w) { Build(w); });
        world.LoadSceneNow("GameScene");
        Frame();
    }

    void Build(engine::World& w) {
        w.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        // Made inside the builder, so that every load brings its own canvas along with the menu on
        // it.
        engine::SceneObject& root = uitest::MakeCanvas(w, "GameOverCanvas", 1);
        engine::SceneObject& menuObject = uitest::MakeWidget(w, "GameOverMenu", root, {0, 0}, {1080, 1920});
        menu = &menuObject.AddComponent<GameOverMenuHandler>();
        engine::SceneObject& label = uitest::MakeWidget(w, "Currency", menuObject, {0, 800}, {400, 100});
        currency = &label.AddComponent<engine::Text>();
        menu->currencyText = engine::Ref<engine::Text>(currency);
        engine::Button& continueButton = uitest::MakeButton(w, "ContinueButton", menuObject, {540, 500});
        continueButton.AddBinding(*menu, "OnContinueTap");
        menu->continueButton = engine::Ref<engine::Button>(continueButton);
        engine::Button& retryButton = uitest::MakeButton(w, "RetryButton", menuObject, {540, 300});
        retryButton.AddBinding(*menu, "OnRetryTap");
        menu->retrybutton = engine::Ref<engine::Button>(retryButton);

        // The bar is 400 wide, so measured from its centre its ends lie at -200 and 200, the
        // limits of the marker's x in the bar test.
        engine::SceneObject& bar = uitest::MakeImage(w, "BarFill", menuObject, {540, 1200}, {400, 40});
        auto& fill = *bar.GetComponent<engine::Image>();
        fill.type = engine::ImageType::Filled;
        menu->BarFill = engine::Ref<engine::Image>(fill);
        // The start position matches none of the x values expected later, so the marker has to be
        // moved, and the 37 makes a lost y visible.
        engine::SceneObject& marker = uitest::MakeWidget(w, "Baloon", menuObject, {50, 37}, {60, 60});
        menu->Baloon = engine::Ref<engine::RectTransform>(marker.GetComponent<engine::RectTransform>());
    }

    GameOverMenuHandler* menu = nullptr;
    engine::Text* currency = nullptr;
};

TEST_F(GameOverMenuTest, BarFillMovesTheMarkerAlongTheBarWithinItsEnds) {
    struct Case {
        float value, fill, x;
    };
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    // The marker's x is (fill - 0.5) * 400, so 0.25 gives -100. Values outside 0 to 1 are clamped
    // first: 2 ends at 200 and -1 at -200, while a NaN counts as 0. The in-range inputs are exact
    // in binary, so plain equality is enough.
    for (const Case c : {Case{0, 0, -200}, Case{0.5f, 0.5f, 0}, Case{1, 1, 200}, Case{2, 1, 200},
                         Case{0.25f, 0.25f, -100},
                         Case{-1, 0, -200}, Case{notANumber, 0, -200}}) {
        menu->SetBarFill(c.value);
        EXPECT_EQ(menu->BarFill->fillAmount(), c.fill) << c.value;
        EXPECT_EQ(menu->Baloon->anchoredPosition(), glm::vec2(c.x, 37)) << c.value << ": y stays";
    }
}

TEST_F(GameOverMenuTest, InitTurnsContinueOffForGoodWhileRetryStillWorks) {
    menu->Init();
    EXPECT_FALSE(menu->continueButton->interactable);
    // The press itself still succeeds, or Click would report a failure; the button just does not
    // run its binding.
    Click("ContinueButton");
    EXPECT_EQ(world.sceneLoadCount(), 1) << "a non-interactable continue does nothing";

    Click("RetryButton");
    EXPECT_EQ(world.sceneLoadCount(), 2);
    // Retry leaves the level as lost: the level stays at 0 and the play count goes up by one.
    EXPECT_EQ(DataManager::CurrentLevel(), 0);
    EXPECT_EQ(DataManager::PlayerPlayCount(), 1);
}

// Init is left out on purpose of the sequence here, because it would turn the continue button off.
TEST_F(GameOverMenuTest, ContinueLeavesTheLevelAsWon) {
    Click("ContinueButton");
    EXPECT_EQ(world.sceneLoadCount(), 2);
    EXPECT_EQ(DataManager::CurrentLevel(), 1);
}

TEST_F(GameOverMenuTest, InitWritesTheCurrencyAndEachCallAddsOneSubscription) {
    DataManager::SetCurrency(1099);
    EXPECT_EQ(currency->text, "") << "nothing before Init";
    // Taken as a baseline, so the check below counts only what the two Init calls add.
    const std::size_t before = DataManager::OnCurrencyUpdate.SubscriberCount();
    menu->Init();
    // Cut like the start menu's label: 1.099 thousand shows as 1.0K, not 1.1K.
    EXPECT_EQ(currency->text, "1.0K");
    menu->Init();
    EXPECT_EQ(DataManager::OnCurrencyUpdate.SubscriberCount(), before + 2);
    DataManager::SetCurrency(123456789);
    // Written during SetCurrency, with no frame in between. 123.456789 million is cut to 123.4M;
    // rounding would give 123.5M.
    EXPECT_EQ(currency->text, "123.4M");
}

}  // namespace
