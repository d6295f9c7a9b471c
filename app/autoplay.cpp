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
    bool started = false;
    std::optional<bool> ended;  // true: completed
    double endedAt = 0;         // game time of the first end announcement
};

Autoplay::Autoplay(const Settings& settings, std::ostream& report)
    : settings(settings), out(report), random(settings.seed ^ SeedSalt) {}

Autoplay::~Autoplay() = default;

Autoplay::Status Autoplay::Advance(float frameSeconds, engine::World& world) {
    engine::TouchState& touches = world.touches();
    if (state != Status::Running) {
        touches.BeginFrame();
        return state;
    }
    if (world.sceneLoadCount() != seenLoads && !SceneLoaded(world)) {
        touches.BeginFrame();
        return state;
    }
    const bool inLevel = phase == Phase::StartPage || phase == Phase::Starting || phase == Phase::Playing;
    if (inLevel && signals && signals->ended) LevelEnded();
    if (!LimitsHold(world)) {
        touches.BeginFrame();
        return state;
    }
    switch (phase) {
        case Phase::Waiting: touches.BeginFrame(); break;
        case Phase::StartPage: StartPageFrame(world); break;
        case Phase::Starting: StartingFrame(frameSeconds, world); break;
        case Phase::Playing: PlayingFrame(frameSeconds, world); break;
        case Phase::EndPage: EndPageFrame(world); break;
        case Phase::Leaving: LeavingFrame(world); break;
    }
    clock += static_cast<double>(frameSeconds);
    return state;
}

bool Autoplay::SceneLoaded(engine::World& world) {
    seenLoads = world.sceneLoadCount();
    if (phase == Phase::EndPage || phase == Phase::Leaving) {
        // The scene left the ended level: by the click, or by itself. Coins are as last seen on the end page.
        if (!reported) Report(outcome, levelGameSeconds);
        ++played;
        if (played >= settings.levels) {
            state = Status::Finished;
            return false;
        }
    } else if (phase != Phase::Waiting) {
        Report(LevelOutcome::Stuck, static_cast<double>(world.time().time) - loadGameTime);
        Stop("level " + std::to_string(level) + ": the scene reloaded before the level ended");
        return false;
    }
    BeginLevel(world);
    return true;
}

void Autoplay::BeginLevel(engine::World& world) {
    phase = Phase::StartPage;
    level = SaturatingIncrement(DataManager::CurrentLevel());
    loadGameTime = static_cast<double>(world.time().time);
    loadClock = clock;
    actAt = clock + static_cast<double>(ThinkSeconds(random));
    shopped = false;
    reported = false;
    leavingBy.clear();
    gestures.reset();
    coins = DataManager::Currency();

    signals = std::make_shared<Signals>();
    GamePlayManager* const gamePlay = GamePlayManager::Instance.get();
    if (!gamePlay) return;  // nothing will start or end: the level limit reports it
    // The controller owns the subscriptions, so they go with its scene.
    gamePlay->OnGameStart.Subscribe(*gamePlay, [heard = signals] { heard->started = true; });
    const engine::Time* const time = &world.time();
    gamePlay->OnLevelEnd.Subscribe(*gamePlay, [heard = signals, time](bool isWin) {
        if (heard->ended) return;
        heard->ended = isWin;
        heard->endedAt = static_cast<double>(time->time);
    });
}

void Autoplay::LevelEnded() {
    outcome = *signals->ended ? LevelOutcome::Complete : LevelOutcome::Failed;
    levelGameSeconds = signals->endedAt - loadGameTime;
    endClock = clock;
    phase = Phase::EndPage;
    actAt = -1;
    gestures.reset();
    coins = DataManager::Currency();
}

bool Autoplay::LimitsHold(engine::World& world) {
    const std::string name = "level " + std::to_string(level);
    switch (phase) {
        case Phase::Waiting: return true;
        case Phase::StartPage:
        case Phase::Starting:
        case Phase::Playing: {
            if (clock - loadClock <= settings.levelSeconds) return true;
            coins = DataManager::Currency();
            Report(LevelOutcome::Stuck, static_cast<double>(world.time().time) - loadGameTime);
            const std::string within = " within " + Seconds(settings.levelSeconds) + " s";
            if (!GamePlayManager::Instance) {
                Stop(name + ": no GamePlayManager in the scene; nothing started" + within);
            } else if (phase == Phase::StartPage) {
                Stop(name + ": " + std::string(StartButton) + " did not become clickable" + within);
            } else if (phase == Phase::Starting) {
                Stop(name + ": " + std::string(StartButton) + " was clicked but the level did not start" + within);
            } else {
                Stop(name + " did not end" + within);
            }
            return false;
        }
        case Phase::EndPage:
        case Phase::Leaving: {
            if (clock - endClock <= settings.leaveSeconds) return true;
            if (!reported) Report(outcome, levelGameSeconds);
            const std::string within = " within " + Seconds(settings.leaveSeconds) + " s of its end";
            if (phase == Phase::EndPage) {
                Stop(name + ": neither " + std::string(NextButton) + " nor " + std::string(RetryButton) +
                     " became clickable, and the level was not left by itself," + within);
            } else {
                Stop(name + ": " + leavingBy + " was clicked but the level was not left" + within);
            }
            return false;
        }
    }
    return true;
}

void Autoplay::StartPageFrame(engine::World& world) {
    world.touches().BeginFrame();
    if (clock < actAt || !IsClickable(world, StartButton)) return;
    if (!shopped) {
        shopped = true;
        const std::vector<UpgradeOffer> offers = ReadUpgradeOffers(world);
        if (const std::optional<std::size_t> pick = CheapestAffordable(offers)) {
            Click(world, offers[*pick].button);
            actAt = clock + static_cast<double>(ThinkSeconds(random));
            return;
        }
    }
    Click(world, StartButton);
    phase = Phase::Starting;
    retryAt = clock + RetrySeconds;
}

void Autoplay::StartingFrame(float frameSeconds, engine::World& world) {
    if (signals && signals->started) {
        phase = Phase::Playing;
        if (settings.game == Game::Kick) {
            gestures.emplace(KickGestures(frameSeconds, random), "autoplay");
        } else {
            gestures.emplace(SlingGestures(ChooseLaunch(random), frameSeconds, random), "autoplay");
        }
        PlayingFrame(frameSeconds, world);
        return;
    }
    world.touches().BeginFrame();
    if (clock >= retryAt && IsClickable(world, StartButton)) {
        Click(world, StartButton);
        retryAt = clock + RetrySeconds;
    }
}

void Autoplay::PlayingFrame(float frameSeconds, engine::World& world) {
    if (!gestures) {
        world.touches().BeginFrame();
        return;
    }
    // The gestures hold no clicks; a person does not press buttons mid-level.
    const ScriptPlayer::Status played = gestures->Advance(frameSeconds, world.touches(), {});
    if (played == ScriptPlayer::Status::Failed) Stop("level " + std::to_string(level) + ": " + gestures->error());
}

void Autoplay::EndPageFrame(engine::World& world) {
    engine::TouchState& touches = world.touches();
    touches.BeginFrame();
    // A finger still down at the end lifts, and no more touches until the next level.
    if (touches.IsDown(ScriptPlayer::FingerId)) touches.Release(ScriptPlayer::FingerId);
    coins = DataManager::Currency();

    const bool won = outcome == LevelOutcome::Complete;
    const std::string_view first = won ? NextButton : RetryButton;
    const std::string_view second = won ? RetryButton : NextButton;
    const std::string_view button = IsClickable(world, first) ? first : IsClickable(world, second) ? second : "";
    if (button.empty()) {
        actAt = -1;
        return;
    }
    if (actAt < 0) actAt = clock + static_cast<double>(ThinkSeconds(random));
    if (clock < actAt) return;
    Report(outcome, levelGameSeconds);
    Click(world, button);
    leavingBy = button;
    phase = Phase::Leaving;
    retryAt = clock + RetrySeconds;
}

void Autoplay::LeavingFrame(engine::World& world) {
    world.touches().BeginFrame();
    if (clock >= retryAt && IsClickable(world, leavingBy)) {
        Click(world, leavingBy);
        retryAt = clock + RetrySeconds;
    }
}

void Autoplay::Click(engine::World& world, std::string_view name) {
    std::string error;
    // A button that vanished since it was seen is simply not clicked; the phase's retry or limit handles it.
    engine::ClickButton(world, name, error);
}

void Autoplay::Report(LevelOutcome levelOutcome, double seconds) {
    reported = true;
    out << FormatLevelLine({level, levelOutcome, coins, seconds}) << std::endl;
}

void Autoplay::Stop(std::string why) {
    state = Status::Stuck;
    message = std::move(why);
}

}  // namespace app
