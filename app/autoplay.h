// The built-in player: plays levels headless through the same UI clicks and touches a person makes, and
// reports each level in one line.
#pragma once

#include "app/autoplay_report.h"
#include "app/script_player.h"
#include "engine/core/random.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}  // namespace engine

namespace app {

// A level, as the player goes through it:
//   start page  after a pause, once StartButton can be clicked: buys the cheapest affordable upgrade (at most
//               one a visit), pauses again, clicks StartButton (again each second until the level starts);
//   playing     the level's gestures (a sling drag and ride taps, or kick-flight taps) from the start on;
//   end page    from the level's end no more touches; once NextButton or RetryButton can be clicked, a
//               pause, the report line, the click (again each second until the scene reloads). An ended level
//               whose scene reloads by itself is reported at the reload.
// The level's end and start are heard on the gameplay controller's announcements; inputs are only touches and
// button clicks. Levels count once their scene has reloaded, so the progress is saved when the player stops.
// Limits count the frames' own seconds (so a stopped game clock cannot hang the run): a level that has not
// ended `levelSeconds` after its scene loaded is reported "stuck"; an ended level still on screen
// `leaveSeconds` after its end stops the run too.
class Autoplay {
public:
    enum class Status { Running, Finished, Stuck };
    enum class Game { Sling, Kick };  // the drag-and-ride games, or the kick-and-fall one

    struct Settings {
        int levels = 1;
        Game game = Game::Sling;
        std::uint64_t seed = 1;
        double levelSeconds = 120;
        double leaveSeconds = 30;
    };

    // Lines go to `report`, flushed one by one.
    Autoplay(const Settings& settings, std::ostream& report);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Call once at the start of every frame, before world.Frame: looks at what the last frame did and feeds
    // this frame's touches (it owns the touch list: it starts with touches.BeginFrame()) and clicks.
    // Finished once the last level has been left; Stuck with error() set when a limit ran out.
    Status Advance(float frameSeconds, engine::World& world);

    Status status() const { return state; }
    // "level 3 did not end within 120 s" and the like, once Stuck.
    const std::string& error() const { return message; }
    int levelsPlayed() const { return played; }

private:
    enum class Phase { Waiting, StartPage, Starting, Playing, EndPage, Leaving };
    struct Signals;

    // A scene load was seen: the ended level is counted, the next one begins. False when the run stops here.
    bool SceneLoaded(engine::World& world);
    void BeginLevel(engine::World& world);
    void LevelEnded();
    bool LimitsHold(engine::World& world);
    void StartPageFrame(engine::World& world);
    void StartingFrame(float frameSeconds, engine::World& world);
    void PlayingFrame(float frameSeconds, engine::World& world);
    void EndPageFrame(engine::World& world);
    void LeavingFrame(engine::World& world);
    // Queues a click on the button; the world's next frame plays it.
    void Click(engine::World& world, std::string_view name);
    void Report(LevelOutcome outcome, double seconds);
    void Stop(std::string why);

    Settings settings;
    std::ostream& out;
    engine::Random random;
    Status state = Status::Running;
    std::string message;
    int played = 0;
    double clock = 0;  // seconds of the frames run so far
    int seenLoads = -1;

    // The level in hand, made afresh at each scene load.
    struct Level {
        int number = 0;  // as the player sees it, from 1
        Phase phase = Phase::Waiting;
        std::shared_ptr<Signals> signals;
        double loadGameTime = 0;
        double loadClock = 0;
        double actAt = 0;    // the player's pause ends here
        double retryAt = 0;  // a click that changed nothing is made again from here
        bool shopped = false;
        bool reported = false;
        LevelOutcome outcome = LevelOutcome::Complete;
        double gameSeconds = 0;  // from the load to the end announcement
        double endClock = 0;
        int coins = 0;
        std::string leavingBy;
        std::optional<ScriptPlayer> gestures;
    };
    Level level;
};

}  // namespace app
