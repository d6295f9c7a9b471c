// The level's screens in the built "GameScene": what the start page shows and sells, the start, settings and
// vibration, the end page's variants and buttons, the touch input around presses, and the coins of a ride.
#include "data/data_manager.h"
#include "data/upgrade_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/click_button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_play_manager.h"
#include "flow/ui_button_touch_disabler.h"
#include "flow/upgrade_button.h"
#include "ride/wagon_anim_version.h"
#include "scenes/shared/coin_on_knock.h"
#include "scenes/game_scene.h"
#include "scenes/screens/touch_release_guard.h"
#include "tests/engine/platform/trace_capture.h"
#include "scenes/shared/flight_record.h"
#include "tests/scenes/scene_fixture.h"
#include "toolkit/touch_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Drives the built level scene as a player would: a test loads it, presses buttons by object name,
// steps frames, then reads back the pages, the stored player data and the traced lines. Data the
// scene must start from, such as level, currency or random seed, is set before Load. What follows
// goes through clicks, touches or direct calls to GamePlayManager. The two parameterized suites
// run one body over several cases, and the kick fixture reuses the same helpers with another game
// registered. This array's order is the upgrade index that the helpers and the expected values
// share.
constexpr std::array<const char*, 3> UpgradeButtons = {"UpgradeButton_Roller", "UpgradeButton_WagonCount",
                                                       "UpgradeButton_Speed"};

class ScreensTest : public coaster_test::SceneTest {
protected:
    // Only registers the scene. Loading waits for Load, so that a test can store its player data
    // first.
    explicit ScreensTest(std::string_view game = "sling") { scenes::RegisterGameScene(world, game); }

    // An ASSERT in a helper leaves only the helper, so a failed load doesn't end the calling test
    // by itself. Ui then throws for the missing canvas.
    void Load() {
        ASSERT_TRUE(world.LoadSceneNow("GameScene"));
        Frame();
        ASSERT_NE(world.Find("Screens"), nullptr);
    }

    // An object of the screens by its path under the canvas's safe area, shown or not.
    engine::SceneObject& Ui(std::string_view path) const {
        // Only the canvas is looked up by name in the world. The rest goes down the transforms,
        // because world.Find returns null for an object that is hidden, as the end page test
        // shows, while a transform path still reaches it.
        const engine::SceneObject* canvas = world.Find("Screens");
        const engine::Transform* area = canvas ? canvas->transform().Find("SafeArea") : nullptr;
        const engine::Transform* found = area ? area->Find(path) : nullptr;
        // Throwing names the wrong path in the failure and lets callers use the reference at once.
        // A gtest ASSERT can't be used here, since it needs a function that returns void.
        if (!found) throw std::runtime_error("no " + std::string(path) + " on the screens");
        return found->sceneObject();
    }
    // The path must name an object that carries a Text. The reference is to the component's own
    // string, so read it again after each action rather than keeping it.
    const std::string& TextOf(std::string_view path) const { return Ui(path).GetComponent<engine::Text>()->text; }
    // True only when the object and all its parents are active. Tests that ask about a part of a
    // hidden page use activeSelf instead.
    bool Shown(std::string_view path) const { return Ui(path).activeInHierarchy(); }
    // The path of upgrade button `index` (Roller, WagonCount, Speed) or of one of its parts.
    static std::string Upgrade(int index, std::string_view part = "") {
        std::string path = std::string("UIGameStart/Upgrades/") + UpgradeButtons[static_cast<std::size_t>(index)];
        if (!part.empty()) path += "/" + std::string(part);
        return path;
    }

    // Joins each analytics line into one string, so status "Start" with name "Level 3" reads
    // "Start Level 3". A missing field becomes empty text but the line still counts, so an
    // unexpected event breaks an exact comparison.
    std::vector<std::string> AnalyticsStatuses() const {
        std::vector<std::string> statuses;
        for (const auto& line : trace.Lines("analytics")) {
            statuses.push_back(line.value("status", "") + " " + line.value("name", ""));
        }
        return statuses;
    }

    // As a member it exists before the constructor's body registers the scene. It keeps collecting
    // across scene reloads, which the end page test needs to see the start and the result in one
    // list.
    coaster_test::TraceCapture trace;
};

// ---- the start page -----------------------------------------------------------------------------------

struct StartPageCase {
    const char* name;
    // Counted from 0 as stored; the page shows one more, so 2 reads "Level 3".
    int level;
    int currency;
    const char* levelText;
    const char* currencyText;
    std::array<bool, 3> affordable;  // Roller 40, WagonCount 75, Speed 50 at level 0
};
// Found by gtest through the argument's type; without it a failing case would be printed as raw
// bytes.
inline void PrintTo(const StartPageCase& c, std::ostream* out) { *out << c.name; }

class ScreensStartPageTest : public ScreensTest, public ::testing::WithParamInterface<StartPageCase> {};

TEST_P(ScreensStartPageTest, ShowsTheLevelTheCurrencyAndEveryUpgradeWithItsPrice) {
    const StartPageCase& c = GetParam();
    DataManager::SetCurrentLevel(c.level);
    DataManager::SetCurrency(c.currency);
    Load();
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // messages themselves.
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{});

    EXPECT_TRUE(Shown("UIGameStart"));
    EXPECT_FALSE(Shown("UIGamePlay"));
    EXPECT_FALSE(Shown("UIGameEnd"));
    EXPECT_FALSE(Shown("HUD")) << "the HUD comes on with the start";
    EXPECT_FALSE(Shown("UIGameStart/VibrationButton")) << "until the settings are opened";
    EXPECT_EQ(TextOf("UIGameStart/LevelNoText"), c.levelText);
    EXPECT_EQ(TextOf("UIGameStart/StartCurrency/CurrencyText"), c.currencyText);

    const std::array<const char*, 3> titles = {"ROLLER", "WAGONS", "SPEED"};
    // What each upgrade gives at level 0: no rollers and no wagons bought, but a speed that
    // already starts at 10.
    const std::array<const char*, 3> values = {"0", "0", "10"};
    const std::array<const char*, 3> prices = {"40", "75", "50"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(UpgradeButtons[static_cast<std::size_t>(i)]);
        const engine::SceneObject& object = Ui(Upgrade(i));
        ASSERT_NE(object.GetComponent<UpgradeButton>(), nullptr);
        ASSERT_NE(object.GetComponent<UIButtonTouchDisabler>(), nullptr);
        const auto* button = object.GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(TextOf(Upgrade(i, "Title")), titles[static_cast<std::size_t>(i)]);
        EXPECT_EQ(TextOf(Upgrade(i, "ValueText")), values[static_cast<std::size_t>(i)]);
        EXPECT_EQ(TextOf(Upgrade(i, "LevelText")), "LVL0");
        EXPECT_EQ(TextOf(Upgrade(i, "CurrencyText")), prices[static_cast<std::size_t>(i)]);
        // A price equal to the currency is affordable: with 50 coins the Speed button at 50 is on,
        // while with 74 the WagonCount button at 75 is off. The arrow must follow the same rule.
        EXPECT_EQ(button->interactable, c.affordable[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Ui(Upgrade(i, "Arrow")).activeSelf(), c.affordable[static_cast<std::size_t>(i)]);
    }
}

// The amounts sit at the edges of the prices: 10 is below the lowest price of 40, 50 is exactly
// the Speed price, and 74 is one short of 75. The case names become part of the test names, so
// they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreensStartPageTest,
    ::testing::Values(StartPageCase{"FreshPlayer", 0, 10, "Level 1", "10", {false, false, false}},
                      StartPageCase{"ExactlyTheSpeedPrice", 2, 50, "Level 3", "50", {true, false, true}},
                      StartPageCase{"OneShortOfTheWagons", 5, 74, "Level 6", "74", {true, false, true}}),
    [](const ::testing::TestParamInfo<StartPageCase>& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, APurchaseWithExactlyThePricePaysItAndRefreshesAllThreeButtons) {
    // 75 covers each of the three prices on its own, so all arrows start on. Spending it all
    // leaves 0, which must switch off the two buttons that weren't pressed as well.
    DataManager::SetCurrency(75);
    Load();
    const auto* wagon = world.FindObjectOfType<WagonAnimVersion>();
    ASSERT_NE(wagon, nullptr);
    ASSERT_EQ(wagon->parts().size(), 0u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Ui(Upgrade(i, "Arrow")).activeSelf());

    Click("UpgradeButton_WagonCount");
    EXPECT_EQ(DataManager::Currency(), 0);
    EXPECT_EQ(UpgradeManager::Instance->FindUpgrade(UpgradeTypes::WagonCount)->Level(), 1);
    EXPECT_EQ(TextOf(Upgrade(1, "LevelText")), "LVL1");
    EXPECT_EQ(TextOf(Upgrade(1, "ValueText")), "1");
    // The exact product is 112.5, so this also pins the rounding up.
    EXPECT_EQ(TextOf(Upgrade(1, "CurrencyText")), "113");  // ceil(75 x 1.5)
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(UpgradeButtons[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(Ui(Upgrade(i)).GetComponent<engine::Button>()->interactable);
        EXPECT_FALSE(Ui(Upgrade(i, "Arrow")).activeSelf());
    }
    EXPECT_EQ(TextOf("UIGameStart/StartCurrency/CurrencyText"), "0");
    EXPECT_EQ(wagon->parts().size(), 1u) << "the wagon took its new car at once";
    // Exactly one line is expected, so a purchase that gave its haptic twice would fail here.
    ASSERT_EQ(trace.Lines("haptic").size(), 1u);
    EXPECT_EQ(trace.Lines("haptic")[0].value("haptic", ""), "Success");

    // Not interactable now: a second press buys nothing.
    Click("UpgradeButton_WagonCount");
    EXPECT_EQ(DataManager::Currency(), 0);
    EXPECT_EQ(UpgradeManager::Instance->FindUpgrade(UpgradeTypes::WagonCount)->Level(), 1);
}

// ---- the start, settings and touches --------------------------------------------------------------------

TEST_F(ScreensTest, TheStartButtonStartsTheLevelOnceAndSwapsTheStartPageForTheGameplayPageAndHud) {
    DataManager::SetCurrentLevel(3);
    Load();
    // A handler bound twice would run twice on a single press, so the count is checked before the
    // click.
    EXPECT_EQ(Ui("UIGameStart/StartButton").GetComponent<engine::Button>()->bindingCount(), 1u);
    Click("StartButton");
    // Analytics gets the stored number, 3, while the pages count from 1 and show 4.
    EXPECT_EQ(AnalyticsStatuses(), std::vector<std::string>{"Start Level 3"});
    EXPECT_FALSE(Shown("UIGameStart"));
    EXPECT_TRUE(Shown("UIGamePlay"));
    EXPECT_TRUE(Shown("HUD"));
    // Numbered from 1 like the start page's "Level 4".
    EXPECT_EQ(TextOf("UIGamePlay/LevelProgress/CurrentLevel"), "4");
    EXPECT_EQ(TextOf("UIGamePlay/LevelProgress/NextLevel"), "5");
    EXPECT_EQ(TextOf("HUD/HudCurrency/CurrencyText"), "10");
    // Changed directly in the data, with no frame stepped before the next check: the HUD text must
    // follow the change itself.
    DataManager::SetCurrency(12);
    EXPECT_EQ(TextOf("HUD/HudCurrency/CurrencyText"), "12");
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{});
}

TEST_F(ScreensTest, SettingsShowAndHideTheVibrationButtonWhichSwitchesVibration) {
    Load();
    Click("SettingsButton");
    ASSERT_TRUE(Shown("UIGameStart/VibrationButton"));
    EXPECT_EQ(TextOf("UIGameStart/VibrationButton/VibrationButtonLabel"), "VIBRATION ON");
    // Copied by value, because the same image is recoloured by the next click.
    const glm::vec4 onColor = Ui("UIGameStart/VibrationButton").GetComponent<engine::Image>()->color;

    Click("VibrationButton");
    EXPECT_FALSE(DataManager::Vibration());
    EXPECT_EQ(TextOf("UIGameStart/VibrationButton/VibrationButtonLabel"), "VIBRATION OFF");
    EXPECT_NE(Ui("UIGameStart/VibrationButton").GetComponent<engine::Image>()->color, onColor);
    Click("SettingsButton");
    EXPECT_FALSE(Shown("UIGameStart/VibrationButton"));
    EXPECT_FALSE(DataManager::Vibration()) << "the settings button only shows and hides";

    // Shown again, it tells the setting as stored; a second press switches it back.
    Click("SettingsButton");
    EXPECT_EQ(TextOf("UIGameStart/VibrationButton/VibrationButtonLabel"), "VIBRATION OFF");
    Click("VibrationButton");
    EXPECT_TRUE(DataManager::Vibration());
    EXPECT_EQ(TextOf("UIGameStart/VibrationButton/VibrationButtonLabel"), "VIBRATION ON");
}

TEST_F(ScreensTest, AFingerOnAButtonKeepsTouchesFromTheGameUntilItLiftsEvenWhenItsPageHides) {
    Load();
    // Input to the game is off while a finger holds a button, and isActive is the flag that tells
    // it.
    VelkTools::TouchManager& touches = *VelkTools::TouchManager::Instance;

    // The start button hides its own page in its click; the release reaches its touch disabler first.
    Frame([](engine::TouchState& t) { t.Press(0, {540, 300}); });
    EXPECT_FALSE(touches.isActive);
    Frame([](engine::TouchState& t) { t.Release(0); });
    EXPECT_TRUE(touches.isActive);
    EXPECT_FALSE(Shown("UIGameStart")) << "the level started";

    // Held on an upgrade button while the level starts some other way: the hidden button is never released.
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    Frame();
    // Looked up again after the reload, since the first reference was taken in the previous scene.
    VelkTools::TouchManager& fresh = *VelkTools::TouchManager::Instance;
    Frame([](engine::TouchState& t) { t.Press(0, {200, 580}); });  // the roller's button
    ASSERT_FALSE(fresh.isActive);
    ASSERT_TRUE(Ui("UIGameStart/Upgrades/UpgradeButton_Roller").GetComponent<scenes::TouchReleaseGuard>()->pressed());
    // Called directly, so the page hides while the finger is still down and no release passes
    // through the button. The guard on the button has to give touch input back within this call,
    // as no frame runs before the check.
    GamePlayManager::Instance->GameStarted();
    EXPECT_FALSE(Shown("UIGameStart"));
    EXPECT_TRUE(fresh.isActive) << "touch input came back with the hidden button";
    // The finger lifts only now, with its button already hidden; this late release must not change
    // the state again.
    Frame([](engine::TouchState& t) { t.Release(0); });
    EXPECT_TRUE(fresh.isActive);
}

// ---- the end page ---------------------------------------------------------------------------------------

struct EndCase {
    const char* name;
    bool won;
    const char* shown;   // the variant's button
    const char* hidden;  // the other variant's button
    // First word of the analytics line expected after the start line.
    const char* status;
    // The stored level once the end page is left: a win moves it from 0 to 1, a loss leaves it at
    // 0 for another try.
    int levelAfter;
};
inline void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class ScreensEndPageTest : public ScreensTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ScreensEndPageTest, ComesTwoSecondsAfterTheEndWithTheResultsVariantAndLeavesOnlyThroughItsButton) {
    const EndCase& c = GetParam();
    Load();
    Click("StartButton");
    // Taken before the end is reported, so the two-second delay below is measured from that
    // moment.
    const float endedAt = world.time().time;
    if (c.won) {
        GamePlayManager::Instance->LevelCompleted();
    } else {
        GamePlayManager::Instance->LevelFailed();
    }
    EXPECT_FALSE(Shown("UIGamePlay")) << "the gameplay page goes at once";
    EXPECT_FALSE(Shown("UIGameEnd"));
    EXPECT_TRUE(Shown("HUD")) << "the currency stays in view";
    // Asks for activeSelf because the page around both variants is still hidden, so Shown would be
    // false for either. The variant is thus already chosen before the page appears.
    EXPECT_EQ(Ui("UIGameEnd/SuccessUI").activeSelf(), c.won);
    EXPECT_EQ(Ui("UIGameEnd/FailUI").activeSelf(), !c.won);

    ASSERT_TRUE(RunUntil([&] { return Shown("UIGameEnd"); }, 3));
    // The limit of 3 above only keeps the wait finite; this line checks the delay. The condition
    // is seen only at frame steps, hence the tolerance of one and a half frames.
    EXPECT_NEAR(world.time().time - endedAt, 2.0f, 1.5f * FrameTime);
    ASSERT_NE(world.Find(c.shown), nullptr);
    // The other variant's button can't be found by name or pressed, so the result shown is the
    // only way on.
    EXPECT_EQ(world.Find(c.hidden), nullptr);
    EXPECT_FALSE(engine::ClickButton(world, c.hidden).ok());

    // The page waits for the player.
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(world.sceneLoadCount(), 1);
    EXPECT_EQ(AnalyticsStatuses(), std::vector<std::string>{"Start Level 0"});
    Click(c.shown);
    EXPECT_EQ(world.sceneLoadCount(), 2);
    // The result is reported when the button is pressed, not when the level ends: the check before
    // the click still saw only the start line.
    EXPECT_EQ(AnalyticsStatuses(), (std::vector<std::string>{"Start Level 0", std::string(c.status) + " Level 0"}));
    EXPECT_EQ(DataManager::CurrentLevel(), c.levelAfter);
    // One play is counted whether it was won or lost.
    EXPECT_EQ(DataManager::PlayerPlayCount(), 1);
    Frame();
    EXPECT_TRUE(Shown("UIGameStart")) << "the reloaded scene starts on its start page";
    // After the win the stored 1 shows as "Level 2"; after the loss the stored 0 shows as "Level
    // 1".
    EXPECT_EQ(TextOf("UIGameStart/LevelNoText"), "Level " + std::to_string(c.levelAfter + 1));
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensEndPageTest,
                         ::testing::Values(EndCase{"Won", true, "NextButton", "RetryButton", "Complete", 1},
                                           EndCase{"Lost", false, "RetryButton", "NextButton", "Fail", 0}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// ---- coins ----------------------------------------------------------------------------------------------

TEST_F(ScreensTest, AWonRidePaysACoinForEveryKnockedCrateAndTenForTheWinBeforeTheEndPageComes) {
    // Seeded before the load, so that what the scene draws from the world's generator while it is
    // built repeats from run to run.
    world.random().Seed(5);
    Load();
    Click("StartButton");
    const auto* wagon = world.FindObjectOfType<WagonAnimVersion>();
    ASSERT_NE(wagon, nullptr);
    PullFully();

    std::vector<CoinOnKnock*> crates;
    world.Find("Crashables")->GetComponentsInChildren(crates);
    ASSERT_FALSE(crates.empty());
    // Counts crates whose knocked flag is set, so a crate hit several times still counts once, as
    // it pays once.
    const auto knocked = [&] {
        int count = 0;
        for (const CoinOnKnock* crate : crates) count += crate->knocked() ? 1 : 0;
        return count;
    };
    // The gameplay page hides the moment the level ends, so this stops there, before the end
    // page's delay has passed.
    ASSERT_TRUE(RunUntil([&] { return !Shown("UIGamePlay"); }, 30)) << "the level never ended";
    const int paidForCrates = knocked();
    // Enough for the wagons' first level (75) after three won levels from the first 10 coins.
    EXPECT_GE(paidForCrates, 12);
    // Writes the count into gtest's report, where it can be followed even while the test passes.
    RecordProperty("knocked_crates", std::to_string(paidForCrates));
    // The landing pays a coin for every 10 units flown and one for every passenger thrown out.
    const auto* record = world.FindObjectOfType<scenes::FlightRecord>();
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->landed());
    // The cast drops the fraction, so a flight of 47 units pays 4 coins, and each of the wagon's
    // passengers adds one more.
    const int landing = static_cast<int>(record->distance() / 10) + static_cast<int>(wagon->npcs().size());
    const int paid = paidForCrates + landing;
    // The first 10 is what a fresh player owns. The ten for the win are not in yet; they must
    // arrive between here and the end page.
    EXPECT_EQ(DataManager::Currency(), 10 + paid) << "every crate's coin arrived before the end";

    ASSERT_TRUE(RunUntil([&] { return Shown("UIGameEnd"); }, 3));
    EXPECT_TRUE(Shown("UIGameEnd/SuccessUI"));
    EXPECT_EQ(DataManager::Currency(), 10 + paid + 10) << "the win's coin landed before the page came";
    EXPECT_EQ(TextOf("HUD/HudCurrency/CurrencyText"), std::to_string(10 + paid + 10));
    EXPECT_EQ(knocked(), paidForCrates) << "nothing is knocked after the end";
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{});
    ASSERT_FALSE(trace.Lines("haptic").empty());
    // Only the last haptic line is pinned; earlier ones during the ride are free to vary.
    EXPECT_EQ(trace.Lines("haptic").back().value("haptic", ""), "HeavyImpact") << "the landing is felt";
}

// ---- the kick game's screens ----------------------------------------------------------------------------

class KickScreensTest : public ScreensTest {
protected:
    // Registers the kick game, while Load, Ui and the other helpers stay the same because the
    // pages keep the same paths.
    KickScreensTest() : ScreensTest("kick") {}
};

TEST_F(KickScreensTest, TheKickGameHasTheSamePagesAndSellsBouncesThroughTheWagonCount) {
    Load();
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{});
    EXPECT_EQ(TextOf("UIGameStart/LevelNoText"), "Level 1");
    // Index 1 is still the object UpgradeButton_WagonCount; only its title differs from the sling
    // game's "WAGONS".
    EXPECT_EQ(TextOf(Upgrade(1, "Title")), "BOUNCES");
    EXPECT_FALSE(Shown("UIGameEnd"));
    Click("StartButton");
    EXPECT_EQ(AnalyticsStatuses(), std::vector<std::string>{"Start Level 0"});
    EXPECT_TRUE(Shown("HUD"));
}

}  // namespace
