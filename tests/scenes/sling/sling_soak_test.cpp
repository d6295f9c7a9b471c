// Twenty thousand frames of random and deliberate touches through the slingshot game's "GameScene", with
// the reloads from the end page after every level and abandoned levels: nothing may log an error, and each level launches
// its wagon at most once, and exactly once when a touch began after the start and lifted.
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/profile.h"
#include "flow/game_play_manager.h"
#include "ride/trajectory_controller.h"
#include "ride/wagon_anim_version.h"
#include "scenes/game_scene.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"
#include "toolkit/touch_manager.h"

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int SoakFrames = 20000;
constexpr float FrameSeconds = 1.0f / 60;
constexpr std::uint32_t DefaultSeed = 20240611;

// COASTER_SOAK_SEED replays the soak with another seed (for the player and the world); the suite runs the default.
std::uint32_t SoakSeed() {
    const char* const text = std::getenv("COASTER_SOAK_SEED");
    return text && *text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : DefaultSeed;
}

enum class Launch { None, Ride, FailSideways, FailWeak };

const char* LaunchName(Launch launch) {
    switch (launch) {
        case Launch::None: return "none";
        case Launch::Ride: return "ride";
        case Launch::FailSideways: return "sideways";
        case Launch::FailWeak: return "weak";
    }
    return "?";
}

// What one load of the scene did, as the watch saw it.
struct LevelRecord {
    int load = 0;
    int startFrame = 0;
    int starts = 0;                   // OnGameStart raises
    bool touchBegan = false;          // a touch began after the start
    bool lifted = false;              // ... and a touch ended after that
    int releasesBeforeLift = 0;       // wagon launches counted just before that first lift ...
    int releasesAtLift = 0;           // ... and right after it
    int releases = 0;                 // times the wagon's parent went from the sling bone to none
    bool beganBeforeRelease = false;  // a touch had begun after the start when the wagon left the bone
    Launch launch = Launch::None;     // what the bone's pose at the release calls for
    float horizontal = 0;
    float vertical = 0;
    float releasedAt = 0;
    bool rode = false;  // the ride animation played at some point
    int ends = 0;
    bool won = false;
    bool roadFinished = false;  // at the level's end
    bool willStop = false;      // at the level's end
    float endedAt = 0;
    bool abandoned = false;  // left through LoadMainMenu at a random moment
    glm::vec3 wagonLastSeen{0, 0, 0};
};

std::string Describe(const LevelRecord& r) {
    std::ostringstream out;
    out << "load " << r.load << " (frame " << r.startFrame << "): starts " << r.starts << ", began " << r.touchBegan
        << ", lifted " << r.lifted << ", releases " << r.releases << " (before and at the lift " << r.releasesBeforeLift << ", "
        << r.releasesAtLift << "; after a touch began " << r.beganBeforeRelease << "), launch "
        << LaunchName(r.launch) << " h=" << r.horizontal << " v=" << r.vertical << " at " << r.releasedAt << ", rode "
        << r.rode << ", ends " << r.ends << " won " << r.won << " at " << r.endedAt << ", road finished "
        << r.roadFinished << ", willStop " << r.willStop << ", abandoned " << r.abandoned << ", wagon last at ("
        << r.wagonLastSeen.x << ", " << r.wagonLastSeen.y << ", " << r.wagonLastSeen.z << ")";
    return out.str();
}

// The share of the way from a to b that v has gone, within 0 .. 1; 0 when a and b are equal.
float InverseLerp(float a, float b, float v) {
    if (a == b) return 0;
    return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

// Added to each load of the scene after its objects exist. Subscribed after the sling (its Start runs
// later, its touch lists are joined on the start after the sling's), it sees every touch event right after
// the sling handled it, and counts how often the wagon leaves the sling's bone.
class SlingWatch : public engine::Component {
public:
    LevelRecord* record = nullptr;

    bool ready() const { return watching; }

    // Counts a launch when the wagon hangs on the bone no more and has no parent.
    void Observe() {
        const WagonAnimVersion* const wagon = wagonRef.get();
        const TrajectoryController* const sling = slingRef.get();
        if (!watching || !wagon || !sling) return;
        const engine::Transform* const parent = wagon->transform().parent();
        if (wasOnBone && parent == nullptr) {
            ++record->releases;
            record->releasedAt = time().time;
            record->beganBeforeRelease = record->touchBegan;
        }
        wasOnBone = parent != nullptr && parent == sling->MainBone.get();
        record->wagonLastSeen = wagon->transform().position();
        if (const auto* animator = wagon->GetComponent<engine::Animator>(); animator && animator->enabled()) {
            record->rode = true;
        }
    }

protected:
    void Start() override {
        wagonRef = engine::Ref<WagonAnimVersion>(world().FindObjectOfType<WagonAnimVersion>());
        slingRef = engine::Ref<TrajectoryController>(world().FindObjectOfType<TrajectoryController>());
        if (!wagonRef || !slingRef || !slingRef->MainBone || !GamePlayManager::Instance ||
            !VelkTools::TouchManager::Instance) {
            engine::Log::Error("SoakWatch: the scene has no wagon, sling, bone or managers to watch");
            return;
        }
        GamePlayManager::Instance->OnGameStart.Subscribe(this, &SlingWatch::GameStarted);
        GamePlayManager::Instance->OnLevelEnd.Subscribe(this, &SlingWatch::LevelEnded);
        watching = true;
        Observe();
    }
    void LateUpdate() override { Observe(); }

private:
    void GameStarted() {
        ++record->starts;
        Observe();
        if (!VelkTools::TouchManager::Instance) return;
        VelkTools::TouchManager& touches = *VelkTools::TouchManager::Instance;
        touches.onTouchBegan.Subscribe(this, &SlingWatch::Began);
        touches.onTouchMoved.Subscribe(this, &SlingWatch::Moved);
        touches.onTouchEnded.Subscribe(this, &SlingWatch::Ended);
    }
    void Began(VelkTools::TouchInput) {
        Observe();
        record->touchBegan = true;
    }
    void Moved(VelkTools::TouchInput) { Observe(); }
    void Ended(VelkTools::TouchInput) {
        const int before = record->releases;
        Observe();
        // The spring-back tween has not run yet: the bone is where the finger left it.
        if (record->releases > before) Predict();
        // A lift that never pulled the sling is a tap: the sling waits for the next touch.
        if (record->touchBegan && !record->lifted && !(record->releases == before && TapPose())) {
            record->lifted = true;
            record->releasesBeforeLift = before;
            record->releasesAtLift = record->releases;
        }
    }
    void LevelEnded(bool won) {
        ++record->ends;
        record->won = won;
        record->endedAt = time().time;
        if (const WagonAnimVersion* const wagon = wagonRef.get()) {
            record->roadFinished = wagon->IsRoadFinish;
            record->willStop = wagon->willStop();
        }
    }
    bool TapPose() const {
        const TrajectoryController& sling = *slingRef;
        return LaunchPull::IsTap(std::fabs(sling.SignedSidewaysFraction()), sling.PullFraction());
    }
    void Predict() {
        const TrajectoryController& sling = *slingRef;
        const glm::vec3 p = sling.MainBone->localPosition();
        record->horizontal = InverseLerp(0, p.y < 0 ? sling.yLimits.x : sling.yLimits.y, p.y);
        record->vertical = InverseLerp(0, sling.xLimits.x, p.x);
        if (record->horizontal > 0.2f) {
            record->launch = Launch::FailSideways;
        } else {
            record->launch = record->vertical >= 0.6f ? Launch::Ride : Launch::FailWeak;
        }
    }

    engine::Ref<WagonAnimVersion> wagonRef;
    engine::Ref<TrajectoryController> slingRef;
    bool watching = false;
    bool wasOnBone = false;
};

// ---- the player ------------------------------------------------------------------------------------

struct Action {
    enum class Kind { Press, Move, Release, Cancel, StartGame };
    Kind kind;
    int finger = 0;
    glm::vec2 at{0, 0};
};
using FrameActions = std::vector<Action>;

enum class Phase { Waiting, Armed, Released, Ended };

// Plans the touches frame by frame: random gestures anywhere on the screen, start-button taps, deliberate
// pulls of the sling towards each launch, and taps during the ride. Every gesture lifts its fingers again.
class SoakPlayer {
public:
    static constexpr glm::vec2 Screen{1080, 1920};

    explicit SoakPlayer(std::uint32_t seed) : rng(seed) {}

    bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng); }

    FrameActions Next(Phase phase) {
        if (frames.empty()) Plan(phase);
        FrameActions actions = std::move(frames.front());
        frames.pop_front();
        return actions;
    }

private:
    void Plan(Phase phase) {
        switch (phase) {
            case Phase::Waiting:
                if (Chance(0.45)) {
                    Wait(Int(0, 60));
                    // The start button: 600 x 180 pixels around (540, 300).
                    Tap({540 + Uniform(-280, 280), 300 + Uniform(-80, 80)}, Int(1, 6));
                } else if (Chance(0.35)) {
                    Wait(Int(0, 60));
                    frames.push_back({{Action::Kind::StartGame}});
                } else {
                    RandomGesture();
                }
                break;
            case Phase::Armed:
                if (Chance(0.65)) {
                    Wait(Int(0, 30));
                    AimedPull();
                } else {
                    RandomGesture();
                }
                break;
            case Phase::Released:
                if (Chance(0.5)) {
                    Tap(Anywhere(), Int(1, 4));
                    Wait(Int(3, 25));
                } else {
                    RandomGesture();
                }
                break;
            case Phase::Ended:
                if (Chance(0.6)) {
                    Wait(Int(0, 90));
                    // Next or retry, whichever the end page shows: 600 x 180 pixels around (540, 600).
                    Tap({540 + Uniform(-280, 280), 600 + Uniform(-80, 80)}, Int(1, 6));
                } else {
                    RandomGesture();
                }
                break;
        }
        if (frames.empty()) Wait(1);
    }

    glm::vec2 Anywhere() { return {Uniform(0, Screen.x), Uniform(0, Screen.y)}; }
    glm::vec2 OnScreen(glm::vec2 p) const { return glm::clamp(p, glm::vec2(0), Screen); }

    void Wait(int count) {
        for (int i = 0; i < count; ++i) frames.emplace_back();
    }
    void Tap(glm::vec2 at, int holdFrames) {
        frames.push_back({{Action::Kind::Press, 0, at}});
        Wait(holdFrames - 1);
        frames.push_back({{Action::Kind::Release, 0}});
    }
    // Down and up within one frame: the platform reports only the end.
    void FlashTap(glm::vec2 at) { frames.push_back({{Action::Kind::Press, 0, at}, {Action::Kind::Release, 0}}); }

    void Drag(glm::vec2 from, glm::vec2 delta, int moveFrames, int holdFrames, float jitter, bool cancel) {
        frames.push_back({{Action::Kind::Press, 0, from}});
        for (int i = 1; i <= moveFrames; ++i) {
            const glm::vec2 shake{Uniform(-jitter, jitter), Uniform(-jitter, jitter)};
            const float along = static_cast<float>(i) / static_cast<float>(moveFrames);
            frames.push_back({{Action::Kind::Move, 0, OnScreen(from + delta * along + shake)}});
        }
        Wait(holdFrames);
        frames.push_back({{cancel ? Action::Kind::Cancel : Action::Kind::Release, 0}});
    }

    // A pull meant for one of the three launches (the watch judges the launch from the bone, not from this).
    void AimedPull() {
        const int kind = Int(0, 99);
        if (kind < 40) {  // straight back to the full pull
            Drag({Uniform(300, 780), Uniform(1250, 1750)}, {Uniform(-25, 25), Uniform(-720, -600)}, Int(18, 36),
                 Int(0, 12), 1, false);
        } else if (kind < 70) {  // far to one side
            const float dx = (Chance(0.5) ? 1.0f : -1.0f) * Uniform(160, 380);
            const float x = dx > 0 ? Uniform(20, Screen.x - 20 - dx) : Uniform(20 - dx, Screen.x - 20);
            Drag({x, Uniform(1250, 1750)}, {dx, Uniform(-700, -150)}, Int(10, 40), Int(0, 12), 2, false);
        } else {  // too short, or pushed forward
            Drag({Uniform(300, 780), Uniform(700, 1600)}, {Uniform(-25, 25), Uniform(-300, 150)}, Int(4, 30),
                 Int(0, 12), 1, Chance(0.1));
        }
    }

    // A finger wandering about, with pauses; now and then cancelled instead of lifted.
    void Scribble() {
        glm::vec2 at = Anywhere();
        frames.push_back({{Action::Kind::Press, 0, at}});
        const int count = Int(5, 120);
        for (int i = 0; i < count; ++i) {
            if (Chance(0.2)) {
                frames.emplace_back();
                continue;
            }
            at = OnScreen(at + glm::vec2(Uniform(-40, 40), Uniform(-40, 40)));
            frames.push_back({{Action::Kind::Move, 0, at}});
        }
        frames.push_back({{Chance(0.1) ? Action::Kind::Cancel : Action::Kind::Release, 0}});
    }

    // Two fingers overlapping in time, lifted in either order.
    void TwoFingers() {
        glm::vec2 first = Anywhere();
        glm::vec2 second = Anywhere();
        frames.push_back({{Action::Kind::Press, 0, first}});
        const int lead = Int(0, 20);
        for (int i = 0; i < lead; ++i) {
            first = OnScreen(first + glm::vec2(Uniform(-30, 30), Uniform(-30, 30)));
            frames.push_back({{Action::Kind::Move, 0, first}});
        }
        frames.push_back({{Action::Kind::Press, 1, second}});
        const int together = Int(1, 40);
        for (int i = 0; i < together; ++i) {
            first = OnScreen(first + glm::vec2(Uniform(-30, 30), Uniform(-30, 30)));
            second = OnScreen(second + glm::vec2(Uniform(-30, 30), Uniform(-30, 30)));
            frames.push_back({{Action::Kind::Move, 0, first}, {Action::Kind::Move, 1, second}});
        }
        const int firstOff = Chance(0.5) ? 0 : 1;
        frames.push_back({{Action::Kind::Release, firstOff}});
        const int after = Int(0, 20);
        for (int i = 0; i < after; ++i) {
            second = OnScreen(second + glm::vec2(Uniform(-30, 30), Uniform(-30, 30)));
            frames.push_back({{Action::Kind::Move, 1 - firstOff, second}});
        }
        frames.push_back({{Action::Kind::Release, 1 - firstOff}});
    }

    void RandomGesture() {
        const int kind = Int(0, 99);
        if (kind < 25) {
            Tap(Anywhere(), Int(1, 8));
        } else if (kind < 35) {
            FlashTap(Anywhere());
        } else if (kind < 55) {
            Scribble();
        } else if (kind < 65) {
            TwoFingers();
        } else {
            Wait(Int(1, 45));
        }
    }

    std::mt19937 rng;
    std::deque<FrameActions> frames;
};

// ---- the soak ---------------------------------------------------------------------------------------

class SlingSoakTest : public ::testing::Test {
protected:
    SlingSoakTest() { scenes::RegisterGameScene(world, "sling"); }

    void Apply(const FrameActions& actions, LevelRecord& level, const SlingWatch* watch) {
        engine::TouchState& touches = world.touches();
        for (const Action& action : actions) {
            switch (action.kind) {
                case Action::Kind::Press: touches.Press(action.finger, action.at); break;
                case Action::Kind::Move: touches.Move(action.finger, action.at); break;
                case Action::Kind::Release: touches.Release(action.finger); break;
                case Action::Kind::Cancel: touches.Release(action.finger, /*cancelled=*/true); break;
                case Action::Kind::StartGame:
                    // Only a level that waits for its start gets one.
                    if (watch && watch->ready() && level.starts == 0 && GamePlayManager::Instance) {
                        GamePlayManager::Instance->GameStarted();
                    }
                    break;
            }
        }
    }

    // Declared before the world, which writes to them up to its destruction.
    coaster_test::ClassWideReset reset;
    std::unique_ptr<engine::Profile> profile = engine::Profile::InMemory();
    engine::Profile::Binding useProfile{*profile};
    coaster_test::TraceCapture trace;
    engine::Log::Quiet quiet;  // a sideways launch logs "1" each time; the trace still gets every line
    const std::uint32_t seed = SoakSeed();
    engine::World world{seed};
};

TEST_F(SlingSoakTest, RandomTouchesAndReloadsNeverLogAnErrorAndLaunchOncePerLevel) {
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));

    RecordProperty("seed", std::to_string(seed));
    SoakPlayer player(seed);
    std::deque<LevelRecord> levels;  // a deque: the watches keep pointers into it
    engine::Ref<SlingWatch> watch;
    int seenLoads = -1;
    int abandonAt = -1;
    // A fresh load gets a record and a watch; now and then it is to be abandoned at a random moment.
    const auto noteLoad = [&](int frame) {
        if (world.sceneLoadCount() == seenLoads) return;
        seenLoads = world.sceneLoadCount();
        LevelRecord& fresh = levels.emplace_back();
        fresh.load = static_cast<int>(levels.size()) - 1;
        fresh.startFrame = frame;
        SlingWatch& added = world.CreateObject("SoakWatch").AddComponent<SlingWatch>();
        added.record = &fresh;
        watch = engine::Ref<SlingWatch>(added);
        abandonAt = player.Chance(0.25) ? frame + player.Int(30, 700) : -1;
    };
    for (int frame = 0; frame < SoakFrames; ++frame) {
        noteLoad(frame);
        LevelRecord& level = levels.back();
        if (frame == abandonAt && GamePlayManager::Instance) {
            level.abandoned = true;
            GamePlayManager::Instance->LoadMainMenu(player.Chance(0.5));
        }
        const Phase phase = level.starts == 0  ? Phase::Waiting
                            : level.ends > 0   ? Phase::Ended
                            : level.releases == 0 ? Phase::Armed
                                                  : Phase::Released;
        world.touches().BeginFrame();
        Apply(player.Next(phase), level, watch.get());
        world.Frame(FrameSeconds);
        if (SlingWatch* const live = watch.get()) live->Observe();
    }
    noteLoad(SoakFrames);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    RecordProperty("wall_seconds", std::to_string(seconds));
    RecordProperty("loads", std::to_string(levels.size()));

    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{});
    EXPECT_EQ(static_cast<int>(levels.size()), world.sceneLoadCount());

    const float soakEnd = world.time().time;
    int landed = 0;
    int sideways = 0;
    int weak = 0;
    int sidewaysLaunches = 0;
    int abandoned = 0;
    int started = 0;
    for (const LevelRecord& r : levels) {
        SCOPED_TRACE(Describe(r));
        const bool last = &r == &levels.back();
        EXPECT_LE(r.starts, 1);
        EXPECT_LE(r.releases, 1);
        if (r.lifted) {
            EXPECT_EQ(r.releasesBeforeLift, 0);
            EXPECT_EQ(r.releasesAtLift, 1);
        }
        if (r.releases == 1) {
            EXPECT_TRUE(r.beganBeforeRelease);
            EXPECT_NE(r.launch, Launch::None) << "the wagon left the bone without a finger lifting";
        }
        if (r.launch == Launch::FailSideways) ++sidewaysLaunches;
        if (r.abandoned) ++abandoned;
        started += r.starts;
        if (r.launch != Launch::Ride) {
            EXPECT_FALSE(r.rode);
        }
        EXPECT_LE(r.ends, 1);
        if (r.ends == 1) {
            ASSERT_EQ(r.releases, 1);
            EXPECT_EQ(r.won, r.launch == Launch::Ride);
            EXPECT_EQ(r.willStop, r.launch == Launch::FailWeak);
            if (r.launch == Launch::Ride) {
                EXPECT_TRUE(r.roadFinished);
                if (r.won) ++landed;
            } else {
                EXPECT_FALSE(r.roadFinished);
                const float wait = r.launch == Launch::FailSideways ? 2.0f : 1.0f;
                EXPECT_NEAR(r.endedAt - r.releasedAt, wait, 1.5f * FrameSeconds);
                if (r.launch == Launch::FailSideways) ++sideways;
                if (r.launch == Launch::FailWeak) ++weak;
            }
        }
        // Only an ended or abandoned level is left; a launched one ends within the longest ride and landing.
        if (!last) {
            EXPECT_TRUE(r.ends == 1 || r.abandoned);
        } else if (r.releases == 1 && !r.abandoned && soakEnd - r.releasedAt > 40) {
            EXPECT_EQ(r.ends, 1);
        }
    }
    // The wagon logs "1" on each sideways launch, and nothing else at the info level here.
    int ones = 0;
    for (const auto& line : trace.Lines("log")) {
        if (line.value("level", "") == "info" && line.value("text", "") == "1") ++ones;
    }
    EXPECT_EQ(ones, sidewaysLaunches);

    // Levels were started both through the start button and by a direct call, some were abandoned, and the
    // others were left through the end page's next or retry button.
    int clicks = 0;
    int leftThroughTheEndPage = 0;
    for (const auto& line : trace.Lines("click")) {
        const std::string name = line.value("name", "");
        if (name == "StartButton") ++clicks;
        if (name == "NextButton" || name == "RetryButton") ++leftThroughTheEndPage;
    }
    EXPECT_GT(clicks, 0);
    EXPECT_GT(started - clicks, 0);
    EXPECT_GE(abandoned, 1);
    EXPECT_GE(leftThroughTheEndPage, 3);

    RecordProperty("abandoned", std::to_string(abandoned));
    RecordProperty("left_through_the_end_page", std::to_string(leftThroughTheEndPage));
    RecordProperty("landed", std::to_string(landed));
    RecordProperty("failed_sideways", std::to_string(sideways));
    RecordProperty("failed_weak", std::to_string(weak));
    EXPECT_GE(landed, 3);
    EXPECT_GE(sideways, 3);
    EXPECT_GE(weak, 3);
}

// The full pull with the crates knocked one particular way (world seed 57): with a wall of crates where the wagon
// came down, it landed nose first on a crate that had fallen back onto the landing spot, rested there with its
// rotation frozen, never touched the ground and the level never ended.
TEST_F(SlingSoakTest, AWagonThatComesDownAmongTheKnockedCratesStillEndsTheLevel) {
    const auto step = [this](const std::function<void(engine::TouchState&)>& input) {
        world.touches().BeginFrame();
        input(world.touches());
        world.Frame(FrameSeconds);
    };
    const auto idle = [](engine::TouchState&) {};
    world.random().Seed(57);
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    step(idle);
    engine::SceneObject& listener = world.CreateObject("listener");
    int ends = 0;
    GamePlayManager::Instance->OnLevelEnd.Subscribe(listener, [&ends](bool) { ++ends; });
    GamePlayManager::Instance->GameStarted();
    step(idle);
    step([](engine::TouchState& t) { t.Press(0, {540, 1300}); });
    for (int i = 1; i <= 30; ++i) {
        step([i](engine::TouchState& t) { t.Move(0, {540, 1300 - 20.0f * static_cast<float>(i)}); });
    }
    step([](engine::TouchState& t) { t.Release(0); });
    const WagonAnimVersion* const wagon = world.FindObjectOfType<WagonAnimVersion>();
    ASSERT_NE(wagon, nullptr);
    ASSERT_FALSE(wagon->willStop());
    // The ride takes 14 s, the glide, flight and the wait before the end some 5 s more.
    for (int frame = 0; frame < 40 * 60 && ends == 0; ++frame) step(idle);
    EXPECT_TRUE(wagon->IsRoadFinish);
    EXPECT_EQ(ends, 1) << "the wagon rests at (" << wagon->transform().position().x << ", "
                       << wagon->transform().position().y << ", " << wagon->transform().position().z << ")";
}

}  // namespace
