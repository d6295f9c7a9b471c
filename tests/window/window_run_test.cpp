// The window run (the run loop with the window's events as its input) driven by synthetic SDL mouse events frame
// by frame: the start button, the sling's pull and the ride's taps work as they do in a script, down to the same
// trace as the same input played headless.
#include "app/frame_clock.h"
#include "app/run.h"
#include "app/run_loop.h"
#include "app/watch_poses.h"
#include "app/window_input.h"
#include "app/window_view.h"
#include "data/data_manager.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/platform/profile.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "scenes/game_scene.h"
#include "tests/app/trace_lines.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/world_fixture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using coaster_test::Count;
using coaster_test::IndexOf;
using nlohmann::json;

constexpr int Fps = 60;
constexpr std::uint64_t Seed = 5;
// What the window runs trace the active state (and, at the end, the pose) of, as a --watch would.
const std::vector<std::string> Watched = {"SpeedParticle"};

// One step of the player's input in game pixels, written once and played two ways: as mouse events into the
// window, and as a script for the headless run.
struct Gesture {
    enum class Kind { Wait, Tap, Down, Move, Up } kind;
    glm::vec2 at{0, 0};
    float seconds = 0;
};

std::string ScriptOf(const std::vector<Gesture>& gestures) {
    std::ostringstream script;
    for (const Gesture& g : gestures) {
        switch (g.kind) {
            case Gesture::Kind::Wait: script << "wait " << g.seconds << '\n'; break;
            case Gesture::Kind::Tap: script << "tap " << g.at.x << ' ' << g.at.y << '\n'; break;
            case Gesture::Kind::Down: script << "down " << g.at.x << ' ' << g.at.y << '\n'; break;
            case Gesture::Kind::Move: script << "move " << g.at.x << ' ' << g.at.y << ' ' << g.seconds << '\n'; break;
            case Gesture::Kind::Up: script << "up\n"; break;
        }
    }
    return script.str();
}

// Start, a full pull of the sling straight down (600 game pixels over 0.5 s), three taps during the ride.
const std::vector<Gesture> Play = {
    {Gesture::Kind::Wait, {}, 0.5f},
    {Gesture::Kind::Tap, {540, 300}, 0},  // StartButton: 600 x 180 at (540, 300)
    {Gesture::Kind::Wait, {}, 0.5f},
    {Gesture::Kind::Down, {540, 1400}, 0},
    {Gesture::Kind::Move, {540, 800}, 0.5f},
    {Gesture::Kind::Up, {}, 0},
    {Gesture::Kind::Wait, {}, 3.0f},
    {Gesture::Kind::Tap, {540, 1200}, 0},
    {Gesture::Kind::Wait, {}, 0.3f},
    {Gesture::Kind::Tap, {540, 1200}, 0},
    {Gesture::Kind::Wait, {}, 0.3f},
    {Gesture::Kind::Tap, {540, 1200}, 0},
    {Gesture::Kind::Wait, {}, 2.0f},
};

// Points the trace's frame and t at the world while it lives.
class TraceClock {
public:
    explicit TraceClock(const engine::World& world) { engine::Trace::SetClock(&world.time()); }
    ~TraceClock() { engine::Trace::SetClock(nullptr); }
    TraceClock(const TraceClock&) = delete;
    TraceClock& operator=(const TraceClock&) = delete;
};

// The sling game in a real (hidden) window, 540 x 960 unless told otherwise, put together as the app's window
// run does. `currency` (when given) is the player's before the scene loads.
class WindowGame {
public:
    explicit WindowGame(const std::filesystem::path& dataDir, std::optional<double> seconds = std::nullopt,
                        glm::ivec2 size = {540, 960}, std::optional<int> currency = std::nullopt)
        : traceBinding(traceText, nullptr) {
        auto openedProfile = engine::Profile::Open(dataDir, "sling");
        if (!openedProfile) {
            ADD_FAILURE() << openedProfile.error();
            return;
        }
        profile = std::move(*openedProfile);
        useProfile.emplace(*profile);
        if (currency) DataManager::SetCurrency(*currency);
        engine::Window::Settings settings;
        settings.size = size;
        settings.hidden = true;
        engine::Result<std::unique_ptr<engine::Window>> opened = engine::Window::Open(settings);
        if (!opened) {
            ADD_FAILURE() << opened.error();
            return;
        }
        window = std::move(*opened);
        renderer.emplace();
        if (const engine::Result<void> started = renderer->Init(engine::FontFile()); !started) {
            ADD_FAILURE() << started.error();
            renderer.reset();
            return;
        }
        options.seed = Seed;
        options.fps = Fps;
        options.seconds = seconds;
        world.emplace(Seed);
        clock.emplace(*world);
        world->Watch(Watched);
        scenes::RegisterGameScene(*world, "sling");
        view.emplace(*world, *window, *renderer);
        input.emplace(*window, *view, *world);
        run.emplace(*world, *input, app::FrameClock::Fixed(1.0f / Fps), app::StopTime(options, true), nullptr, &*view);
        world->LoadSceneNow("GameScene");
    }

    bool ok() const { return run.has_value(); }
    engine::World& game() { return *world; }

    // Pushes this frame's events, then runs the frame.
    bool Frame(const std::vector<SDL_Event>& events = {}) {
        for (SDL_Event event : events) {
            if (SDL_PushEvent(&event) < 0) ADD_FAILURE() << "SDL_PushEvent: " << SDL_GetError();
        }
        return run->Step();
    }
    int Finish() { return run->Finish(""); }
    engine::Window& gameWindow() const { return *window; }

    // A press and a release of the mouse at this game pixel (to the nearest window point), then a frame.
    void ClickAt(glm::vec2 game) {
        const glm::vec2 points = window->pointSize();
        const glm::vec2 screen = world->screenSize();
        const glm::ivec2 point(glm::round(glm::vec2{game.x * points.x / screen.x, (screen.y - game.y) * points.y / screen.y}));
        Frame({ButtonAtPoint(SDL_MOUSEBUTTONDOWN, point), ButtonAtPoint(SDL_MOUSEBUTTONUP, point)});
        Frame();
    }
    SDL_Window* sdlWindow() const { return SDL_GetWindowFromID(window->id()); }

    // Plays the gestures as the mouse: a tap is a press and a release in one frame (the input shows the release
    // a frame later), a move is one motion event a frame along the line.
    void PlayWithMouse(const std::vector<Gesture>& gestures) {
        glm::vec2 mouse{0, 0};
        for (const Gesture& g : gestures) {
            const int frames = static_cast<int>(std::lround(g.seconds * Fps));
            switch (g.kind) {
                case Gesture::Kind::Wait:
                    for (int i = 0; i < frames; ++i) Frame();
                    break;
                case Gesture::Kind::Tap:
                    mouse = g.at;
                    Frame({Button(SDL_MOUSEBUTTONDOWN, mouse), Button(SDL_MOUSEBUTTONUP, mouse)});
                    Frame();
                    break;
                case Gesture::Kind::Down:
                    mouse = g.at;
                    Frame({Button(SDL_MOUSEBUTTONDOWN, mouse)});
                    break;
                case Gesture::Kind::Move: {
                    const glm::vec2 from = mouse;
                    for (int i = 1; i <= frames; ++i) {
                        mouse = glm::mix(from, g.at, static_cast<float>(i) / static_cast<float>(frames));
                        Frame({Motion(mouse)});
                    }
                    break;
                }
                case Gesture::Kind::Up:
                    Frame({Button(SDL_MOUSEBUTTONUP, mouse)});
                    break;
            }
        }
    }

    // Ends the run and the world; the whole trace, as the app would have written it.
    std::string Close() {
        // The run's end, as the app writes it: where each watched object stands.
        if (world) app::WritePoses(*world, Watched, traceText);
        run.reset();
        input.reset();
        view.reset();
        clock.reset();
        world.reset();
        return traceText.str();
    }

private:
    // Game pixels (bottom-left origin) to the window's points (top-left origin); the tests use whole points.
    glm::ivec2 PointOf(glm::vec2 game) const {
        const glm::vec2 points = window->pointSize();
        const glm::vec2 screen = world->screenSize();
        const glm::vec2 point{game.x * points.x / screen.x, (screen.y - game.y) * points.y / screen.y};
        EXPECT_LT(glm::distance(point, glm::round(point)), 1e-3f) << "the gestures are chosen to land on whole points";
        return glm::ivec2(glm::round(point));
    }
    SDL_Event Button(Uint32 type, glm::vec2 game) const { return ButtonAtPoint(type, PointOf(game)); }
    SDL_Event ButtonAtPoint(Uint32 type, glm::ivec2 point) const {
        SDL_Event event{};
        event.button.type = type;
        event.button.windowID = window->id();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = point.x;
        event.button.y = point.y;
        return event;
    }
    SDL_Event Motion(glm::vec2 game) const {
        const glm::ivec2 point = PointOf(game);
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.windowID = window->id();
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = point.x;
        event.motion.y = point.y;
        return event;
    }

    // Declared in the app's order: the trace first (it hears the profile open), the world last.
    coaster_test::ClassWideReset reset;
    std::ostringstream traceText;
    engine::Trace::Binding traceBinding;
    std::unique_ptr<engine::Profile> profile;
    std::optional<engine::Profile::Binding> useProfile;
    std::unique_ptr<engine::Window> window;
    std::optional<engine::Renderer> renderer;
    app::Options options;
    std::optional<engine::World> world;
    std::optional<TraceClock> clock;
    std::optional<app::WindowView> view;
    std::optional<app::WindowInput> input;
    std::optional<app::RunLoop> run;
};

TEST(WindowRunTest, TheWindowSetsTheGameScreenAndTheRunStopsWhenTheSecondsAreUp) {
    const coaster_test::TempFolder temp;
    WindowGame game(temp.path() / "data", 0.1);
    ASSERT_TRUE(game.ok());
    EXPECT_EQ(game.game().screenSize(), glm::vec2(1080, 1920)) << "a 540 x 960 window is 1080 x 1920 game pixels";
    int frames = 0;
    while (game.Frame()) ++frames;
    EXPECT_EQ(frames, 6) << "0.1 s at the fixed 1/60 s";
    EXPECT_FALSE(game.Frame()) << "a stopped run stays stopped";
    EXPECT_EQ(game.Finish(), 0);
}

TEST(WindowRunTest, AResizedWindowGivesTheGameItsNewScreen) {
    const coaster_test::TempFolder temp;
    WindowGame game(temp.path() / "data");
    ASSERT_TRUE(game.ok());
    SDL_SetWindowSize(game.sdlWindow(), 720, 960);
    // The window system reports the new size a little later; a few frames let it arrive.
    for (int frame = 0; frame < 60 && game.game().screenSize().x == 1080; ++frame) {
        ASSERT_TRUE(game.Frame());
        SDL_Delay(5);
    }
    EXPECT_EQ(game.game().screenSize(), glm::vec2(1440, 1920)) << "still 1920 tall, as wide as 3 : 4 gives";
}

// Portrait, landscape, square and a phone taller than the layout: the start page is laid out whole, and every
// button on it takes a click.
TEST(WindowRunTest, EveryStartPageButtonIsOnScreenAndClickableInAnyWindowShape) {
    for (const glm::ivec2 size : {glm::ivec2{540, 960}, glm::ivec2{900, 600}, glm::ivec2{800, 800}, glm::ivec2{450, 1000}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        const coaster_test::TempFolder temp;
        // Rich enough that every upgrade is on sale.
        WindowGame game(temp.path() / "data", std::nullopt, size, 100000);
        ASSERT_TRUE(game.ok());
        // The window system may settle the size a little later.
        for (int frame = 0; frame < 10; ++frame) {
            ASSERT_TRUE(game.Frame());
            SDL_Delay(5);
        }
        const glm::vec2 screen = game.game().screenSize();
        EXPECT_NEAR(screen.x / screen.y, static_cast<float>(size.x) / static_cast<float>(size.y), 1e-3f);
        // The start last: it takes the page away.
        for (const char* name : {"UpgradeButton_Roller", "UpgradeButton_WagonCount", "UpgradeButton_Speed",
                                 "SettingsButton", "StartButton"}) {
            SCOPED_TRACE(name);
            const engine::SceneObject* button = game.game().Find(name);
            ASSERT_NE(button, nullptr);
            const std::optional<engine::Rect> rect = button->GetComponent<engine::RectTransform>()->screenRect();
            ASSERT_TRUE(rect.has_value());
            EXPECT_GE(rect->xMin(), 0);
            EXPECT_GE(rect->yMin(), 0);
            EXPECT_LE(rect->xMax(), screen.x);
            EXPECT_LE(rect->yMax(), screen.y);
            EXPECT_GT(rect->width, 150) << "a thumb's size on the screen, not a sliver";
            EXPECT_GT(rect->height, 60);
            game.ClickAt(rect->center());
        }
        const std::vector<json> trace = coaster_test::ParseTrace(game.Close());
        for (const char* name : {"UpgradeButton_Roller", "UpgradeButton_WagonCount", "UpgradeButton_Speed",
                                 "SettingsButton", "StartButton"}) {
            EXPECT_EQ(Count(trace, "click", {{"name", name}}), 1) << name;
        }
        EXPECT_EQ(Count(trace, "analytics", {{"status", "Start"}}), 1) << "the start button started the level";
    }
}

TEST(WindowRunTest, ClosingTheWindowStopsTheRunBeforeAnotherFrame) {
    const coaster_test::TempFolder temp;
    WindowGame game(temp.path() / "data");
    ASSERT_TRUE(game.ok());
    EXPECT_TRUE(game.Frame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(game.Frame({quit}));
    EXPECT_EQ(game.game().time().frameCount, 1);
    EXPECT_EQ(game.Finish(), 0);
}

TEST(WindowRunTest, MouseClicksDragsAndTapsPlayTheLevelAsTheSameScriptDoesHeadless) {
    const coaster_test::TempFolder temp;
    ASSERT_FALSE(temp.path().empty());
    std::string windowTrace;
    {
        WindowGame game(temp.path() / "window-data");
        ASSERT_TRUE(game.ok());
        const engine::SceneObject* wagon = game.game().Find("Wagon");
        ASSERT_NE(wagon, nullptr);
        const glm::vec3 waiting = wagon->transform().position();
        game.PlayWithMouse(Play);
        EXPECT_GT(glm::distance(wagon->transform().position(), waiting), 20.0f) << "the wagon flew and rode on";
        windowTrace = game.Close();
    }
    const std::vector<json> trace = coaster_test::ParseTrace(windowTrace);

    // The mouse's tap clicked the start button, the level started, the pull launched the wagon onto the ride, and
    // each tap during the ride buzzed.
    const int click = IndexOf(trace, "click", {{"name", "StartButton"}});
    const int start = IndexOf(trace, "analytics", {{"status", "Start"}, {"name", "Level 0"}});
    ASSERT_GE(click, 0) << windowTrace.substr(0, 4000);
    ASSERT_GT(start, click);
    EXPECT_EQ(Count(trace, "haptic", {{"haptic", "LightImpact"}}), 3) << windowTrace.substr(0, 4000);
    EXPECT_GT(IndexOf(trace, "active", {{"name", "SpeedParticle"}, {"active", true}}), start) << "the third tap lit the trail";

    // The same input as a script, headless, with the same seed on fresh player data: the same trace.
    const coaster_test::ProcessResult headless =
        coaster_test::PlayScript((temp.path() / "play.txt").string(), ScriptOf(Play), (temp.path() / "script-data").string(),
                                 {"--seed", std::to_string(Seed), "--fps", std::to_string(Fps), "--watch", "SpeedParticle"});
    ASSERT_EQ(headless.exitCode, 0) << headless.Describe();
    const std::vector<std::string> expected = coaster_test::SplitLines(headless.out);
    const std::vector<std::string> seen = coaster_test::SplitLines(windowTrace);
    for (std::size_t i = 0; i < std::min(expected.size(), seen.size()); ++i) {
        ASSERT_EQ(seen[i], expected[i]) << "first difference at line " << i + 1;
    }
    EXPECT_EQ(seen.size(), expected.size());
}

}  // namespace
