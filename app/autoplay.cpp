/*
 * Plays levels as a state machine that Advance steps once a frame: wait out a pause, click through
 * the start page, feed gestures, then click away from the end page. The handlers subscribed in
 * BeginLevel only record what they hear in the shared Signals, and a later Advance turns that into
 * a change of phase. A change in the world's scene load count closes the level in hand and begins
 * the next one. Two times are kept apart: summed frame seconds drive pauses, retries and limits,
 * while game time gives the reported duration.
 */
#include "app/autoplay.h"

#include "app/autoplay_buttons.h"
#include "app/autoplay_choices.h"
#include "app/autoplay_gestures.h"
#include "data/data_manager.h"
#include "data/saturating_increment.h"
#include "engine/core/world.h"
#include "engine/ui/click_button.h"
#include "flow/game_play_manager.h"

#include <ostream>
#include <utility>

namespace app {

namespace {

// These must match the scene's button names: for a name that is not found IsClickable stays false,
// and the phase waits until its limit stops the run.
constexpr std::string_view StartButton = "StartButton";
constexpr std::string_view NextButton = "NextButton";
constexpr std::string_view RetryButton = "RetryButton";
// A click that changed nothing (a page still fading in, say) is made again after this long.
constexpr double RetrySeconds = 1.0;
// Kept apart from the world's generator, whose draws the game's own outcome depends on.
constexpr std::uint64_t SeedSalt = 0x9E3779B97F4A7C15ull;

std::string Seconds(double value) {
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// What the gameplay controller announced about the level in hand. Shared with the subscriptions, which live
// as long as the controller does.
struct Autoplay::Signals {
    // Set by the OnGameStart handler and read by StartingFrame, which does not take its own click
    // as proof of a start.
    bool started = false;
    // Empty until an end is announced, so it must be tested before it is dereferenced; false is a
    // heard end too, a lost level.
    std::optional<bool> ended;  // true: completed
    double endedAt = 0;         // game time of the first end announcement
};

Autoplay::Autoplay(const Settings& settings, std::ostream& report)
    : settings(settings), out(report), random(settings.seed ^ SeedSalt) {}

Autoplay::~Autoplay() = default;

// The order matters: a reload is handled first, then a heard end, then the limits, and the phase
// acts last. An end heard on the frame where the level limit runs out therefore still counts as an
// end, because LevelEnded has already moved the level to EndPage with a fresh endClock.
Autoplay::Status Autoplay::Advance(float frameSeconds, engine::World& world) {
    // The one move-on of the touch list this frame; the phases only add to it.
    world.touches().BeginFrame();
    if (state != Status::Running) return state;
    if (world.sceneLoadCount() != seenLoads && !SceneLoaded(world)) return state;
    const bool inLevel =
        level.phase == Phase::StartPage || level.phase == Phase::Starting || level.phase == Phase::Playing;
    if (inLevel && level.signals && level.signals->ended) LevelEnded();
    if (!LimitsHold(world)) return state;
    switch (level.phase) {
        case Phase::Waiting: break;
        case Phase::StartPage: StartPageFrame(world); break;
        case Phase::Starting: StartingFrame(frameSeconds, world); break;
        case Phase::Playing: PlayingFrame(frameSeconds, world); break;
        case Phase::EndPage: EndPageFrame(world); break;
        case Phase::Leaving: LeavingFrame(world); break;
    }
    // Added after the phases have run, so within a frame the clock reads the seconds of the frames
    // before it.
    clock += static_cast<double>(frameSeconds);
    return state;
}

// A reload is good news only after an end was heard. In the start and playing phases it stops the
// run as stuck, and in Waiting, before the first level, it simply begins one.
bool Autoplay::SceneLoaded(engine::World& world) {
    seenLoads = world.sceneLoadCount();
    // EndPage means nothing was clicked yet and the line is still owed; in Leaving, EndPageFrame
    // has already printed it, and the reported flag prevents a second one.
    if (level.phase == Phase::EndPage || level.phase == Phase::Leaving) {
        // The scene left the ended level: by the click, or by itself. Coins are as last seen on the end page.
        if (!level.reported) Report(level.outcome, level.gameSeconds);
        ++played;
        // With levels set to 1 the run finishes at the first reload after an end, and BeginLevel
        // is not called for the level just loaded.
        if (played >= settings.levels) {
            state = Status::Finished;
            return false;
        }
    } else if (level.phase != Phase::Waiting) {
        Report(LevelOutcome::Stuck, static_cast<double>(world.time().time) - level.loadGameTime);
        Stop("level " + std::to_string(level.number) + ": the scene reloaded before the level ended");
        return false;
    }
    BeginLevel(world);
    return true;
}

void Autoplay::BeginLevel(engine::World& world) {
    // Replacing the whole struct also drops the old gestures and this object's hold on the old
    // Signals. Handlers of the previous controller keep their own shared pointer, so a late
    // announcement from them cannot mark the new level.
    level = Level{};
    level.number = SaturatingIncrement(DataManager::CurrentLevel());
    level.phase = Phase::StartPage;
    level.loadGameTime = static_cast<double>(world.time().time);
    level.loadClock = clock;
    level.actAt = clock + static_cast<double>(ThinkSeconds(random));
    level.coins = DataManager::Currency();
    level.signals = std::make_shared<Signals>();

    GamePlayManager* const gamePlay = GamePlayManager::Instance.get();
    if (!gamePlay) return;  // nothing will start or end: the level limit reports it
    // The controller owns the subscriptions, so they go with its scene.
    gamePlay->OnGameStart.Subscribe(*gamePlay, [heard = level.signals] { heard->started = true; });
    // Held by pointer so that the handler reads the game time at the announcement, not at the
    // subscription; the world must outlive the controller's subscriptions.
    const engine::Time* const time = &world.time();
    gamePlay->OnLevelEnd.Subscribe(*gamePlay, [heard = level.signals, time](bool isWin) {
        // The first announcement wins; a later one changes neither the outcome nor the time.
        if (heard->ended) return;
        heard->ended = isWin;
        heard->endedAt = static_cast<double>(time->time);
    });
}

void Autoplay::LevelEnded() {
    level.outcome = *level.signals->ended ? LevelOutcome::Complete : LevelOutcome::Failed;
    // Both ends are game times: loaded at 12 and ended at 47.5 gives 35.5 seconds, however many
    // frames passed before the end was noticed.
    level.gameSeconds = level.signals->endedAt - level.loadGameTime;
    level.endClock = clock;
    level.phase = Phase::EndPage;
    // A negative time means that no end page button has been seen yet; EndPageFrame draws the
    // pause when one appears.
    level.actAt = -1;
    level.gestures.reset();
    level.coins = DataManager::Currency();
}

// Returns false once the run has been stopped, and then Advance must not run the phase. Reaching a
// limit exactly still holds: at 120 seconds a 120 second level goes on, and the first frame beyond
// it stops.
bool Autoplay::LimitsHold(engine::World& world) {
    switch (level.phase) {
        case Phase::Waiting: return true;
        case Phase::StartPage:
        case Phase::Starting:
        case Phase::Playing: {
            if (clock - level.loadClock <= settings.levelSeconds) return true;
            level.coins = DataManager::Currency();
            Report(LevelOutcome::Stuck, static_cast<double>(world.time().time) - level.loadGameTime);
            const std::string name = "level " + std::to_string(level.number);
            const std::string within = " within " + Seconds(settings.levelSeconds) + " s";
            // Tested before the phase, since without a controller no start can be heard and
            // blaming the button would mislead.
            if (!GamePlayManager::Instance) {
                Stop(name + ": no GamePlayManager in the scene; nothing started" + within);
            } else if (level.phase == Phase::StartPage) {
                Stop(name + ": " + std::string(StartButton) + " did not become clickable" + within);
            } else if (level.phase == Phase::Starting) {
                Stop(name + ": " + std::string(StartButton) + " was clicked but the level did not start" + within);
            } else {
                Stop(name + " did not end" + within);
            }
            return false;
        }
        case Phase::EndPage:
        case Phase::Leaving: {
            if (clock - level.endClock <= settings.leaveSeconds) return true;
            // In Leaving the line is already out; in EndPage it is printed here so that an ended
            // level keeps its real outcome instead of being called stuck.
            if (!level.reported) Report(level.outcome, level.gameSeconds);
            const std::string name = "level " + std::to_string(level.number);
            const std::string within = " within " + Seconds(settings.leaveSeconds) + " s of its end";
            if (level.phase == Phase::EndPage) {
                Stop(name + ": neither " + std::string(NextButton) + " nor " + std::string(RetryButton) +
                     " became clickable, and the level was not left by itself," + within);
            } else {
                Stop(name + ": " + level.leavingBy + " was clicked but the level was not left" + within);
            }
            return false;
        }
    }
    return true;
}

void Autoplay::StartPageFrame(engine::World& world) {
    // Shopping waits for StartButton too, so nothing is bought while the page cannot yet be used.
    if (clock < level.actAt || !IsClickable(world, StartButton)) return;
    if (!level.shopped) {
        // Set before the offers are read, so a visit looks at them once, whether or not something
        // is bought.
        level.shopped = true;
        const std::vector<UpgradeOffer> offers = ReadUpgradeOffers(world);
        if (const std::optional<std::size_t> pick = CheapestAffordable(offers)) {
            Click(world, offers[*pick].button);
            // The purchase takes this frame's turn; after a new pause the next pass skips the shop
            // and clicks StartButton.
            level.actAt = clock + static_cast<double>(ThinkSeconds(random));
            return;
        }
    }
    Click(world, StartButton);
    level.phase = Phase::Starting;
    level.retryAt = clock + RetrySeconds;
}

void Autoplay::StartingFrame(float frameSeconds, engine::World& world) {
    // Checked before the retry, so a level that has started does not get another start click.
    if (level.signals && level.signals->started) {
        level.phase = Phase::Playing;
        if (settings.game == Game::Kick) {
            level.gestures.emplace(KickGestures(frameSeconds, random), "autoplay");
        } else {
            // The frame length is handed over when the gestures are built, so they are made here,
            // at the start, and not with the level.
            level.gestures.emplace(SlingGestures(ChooseLaunch(random), frameSeconds, random), "autoplay");
        }
        // Playing begins in this same frame, so the gestures lose no frame to the change of phase.
        PlayingFrame(frameSeconds, world);
        return;
    }
    if (clock >= level.retryAt && IsClickable(world, StartButton)) {
        Click(world, StartButton);
        level.retryAt = clock + RetrySeconds;
    }
}

void Autoplay::PlayingFrame(float frameSeconds, engine::World& world) {
    if (!level.gestures) return;
    // The gestures hold no clicks; a person does not press buttons mid-level.
    const ScriptPlayer::Status status = level.gestures->Play(frameSeconds, world.touches(), {});
    // Only a failed script stops the run. When the gestures are simply over, the level runs on
    // until its end is heard or its limit is reached.
    if (status == ScriptPlayer::Status::Failed) {
        Stop("level " + std::to_string(level.number) + ": " + level.gestures->error());
    }
}

void Autoplay::EndPageFrame(engine::World& world) {
    // A finger still down at the end lifts, and no more touches until the next level.
    engine::TouchState& touches = world.touches();
    if (touches.IsDown(ScriptPlayer::FingerId)) touches.Release(ScriptPlayer::FingerId);
    // Read again on each end page frame, so the report shows the balance after coins credited on
    // this page.
    level.coins = DataManager::Currency();

    const bool won = level.outcome == LevelOutcome::Complete;
    const std::string_view first = won ? NextButton : RetryButton;
    const std::string_view second = won ? RetryButton : NextButton;
    // A win prefers NextButton and a loss RetryButton, but the other one will do when the
    // preferred one cannot be clicked.
    const std::string_view button = IsClickable(world, first) ? first : IsClickable(world, second) ? second : "";
    if (button.empty()) {
        // Losing the button cancels the pause, so one that flickers gets a full new pause when it
        // returns.
        level.actAt = -1;
        return;
    }
    if (level.actAt < 0) level.actAt = clock + static_cast<double>(ThinkSeconds(random));
    if (clock < level.actAt) return;
    // Reported before the phase becomes Leaving, where coins are no longer read.
    Report(level.outcome, level.gameSeconds);
    Click(world, button);
    level.leavingBy = button;
    level.phase = Phase::Leaving;
    level.retryAt = clock + RetrySeconds;
}

void Autoplay::LeavingFrame(engine::World& world) {
    // Presses the same button as the first click; the way out of this phase is a reload seen by
    // SceneLoaded, or the leave limit.
    if (clock >= level.retryAt && IsClickable(world, level.leavingBy)) {
        Click(world, level.leavingBy);
        level.retryAt = clock + RetrySeconds;
    }
}

void Autoplay::Click(engine::World& world, std::string_view name) {
    std::string error;
    // A button that vanished since it was seen is simply not clicked; the phase's retry or limit handles it.
    engine::ClickButton(world, name, error);
}

// Prints level.coins as last stored and does not read the balance itself, so a caller that needs
// it fresh must update it first.
void Autoplay::Report(LevelOutcome levelOutcome, double seconds) {
    level.reported = true;
    out << FormatLevelLine({level.number, levelOutcome, level.coins, seconds}) << std::endl;
}

// Only records the result; callers have to return by themselves. Later Advance calls still begin
// the touch frame, then return Stuck without acting.
void Autoplay::Stop(std::string why) {
    state = Status::Stuck;
    message = std::move(why);
}

}  // namespace app
