/*
 * Builds one level's touches as a list of script commands that run in order. Both builders start
 * with a random pause and end with a series of taps; the sling one puts a full drag in between.
 * Every random value comes from the caller's generator, so adding, removing or reordering a draw
 * changes all the values drawn after it. The frame time is needed because a tap lasts a number of
 * frames, not of seconds.
 */
#include "app/autoplay_gestures.h"

#include <algorithm>

namespace app {

namespace {

// Taps land here, give or take: clear of the sling's drag start and of the page edges where labels sit.
constexpr glm::vec2 TapCentre{540, 1150};
constexpr glm::vec2 TapSpread{120, 80};

ScriptCommand Wait(double seconds) {
    ScriptCommand command;
    command.kind = ScriptCommandKind::Wait;
    command.seconds = seconds;
    return command;
}

ScriptCommand At(ScriptCommandKind kind, glm::vec2 position, double seconds = 0) {
    ScriptCommand command;
    command.kind = kind;
    command.x = position.x;
    command.y = position.y;
    command.seconds = seconds;
    return command;
}

ScriptCommand Up() {
    ScriptCommand command;
    command.kind = ScriptCommandKind::Up;
    return command;
}

glm::vec2 TapPoint(engine::Random& random) {
    return {TapCentre.x + random.Range(-TapSpread.x, TapSpread.x), TapCentre.y + random.Range(-TapSpread.y, TapSpread.y)};
}

}  // namespace

std::vector<ScriptCommand> SlingGestures(const Launch& launch, float frameSeconds, engine::Random& random) {
    std::vector<ScriptCommand> commands;
    commands.push_back(Wait(ThinkSeconds(random)));

    const glm::vec2 drag = DragVector(launch, SlingDragScale());
    // With a drag.y of -1000 the start is raised to at least 1040, so the pull ends 40 above the
    // bottom edge. The start stops at 1880, so a downward pull longer than 1879 is cut short by
    // the clamp on the end.
    glm::vec2 start = DragStart + glm::vec2(random.Range(-30.0f, 30.0f), random.Range(-30.0f, 30.0f));
    // Room below the start for the whole pull, if the screen has it.
    start.y = std::clamp(std::max(start.y, -drag.y + 40), 1.0f, ScreenSize.y - 40);
    const glm::vec2 end = glm::clamp(start + drag, glm::vec2(1, 1), ScreenSize - glm::vec2(1, 1));
    commands.push_back(At(ScriptCommandKind::Down, start));
    commands.push_back(At(ScriptCommandKind::Move, end, random.Range(0.3f, 0.6f)));
    // Wait only fills in the seconds here; the kind becomes Hold because the finger is still down
    // until the Up.
    ScriptCommand hold = Wait(random.Range(0.05f, 0.2f));
    hold.kind = ScriptCommandKind::Hold;
    commands.push_back(hold);
    commands.push_back(Up());

    commands.push_back(Wait(random.Range(2.0f, 2.8f)));
    // A tap is two frames (down, then up); the rest of each interval is a wait.
    const double tapFrames = 2.0 * static_cast<double>(frameSeconds);
    const double tapSeconds = random.Range(2.5f, 4.5f);
    // At 60 fps an interval of 0.25 s becomes a tap and a wait of about 0.217 s. At 5 fps the tap
    // alone takes 0.4 s, so the wait is 0 and elapsed grows by 0.4, the time really used.
    for (double elapsed = 0; elapsed < tapSeconds;) {
        const double interval = 1.0 / static_cast<double>(random.Range(3.0f, 6.0f));
        commands.push_back(At(ScriptCommandKind::Tap, TapPoint(random)));
        commands.push_back(Wait(std::max(0.0, interval - tapFrames)));
        elapsed += std::max(interval, tapFrames);
    }
    return commands;
}

std::vector<ScriptCommand> KickGestures(float frameSeconds, engine::Random& random) {
    std::vector<ScriptCommand> commands;
    commands.push_back(Wait(random.Range(1.2f, 2.2f)));
    const int taps = random.Range(3, 6);
    const double tapFrames = 2.0 * static_cast<double>(frameSeconds);
    for (int i = 0; i < taps; ++i) {
        commands.push_back(At(ScriptCommandKind::Tap, TapPoint(random)));
        commands.push_back(Wait(std::max(0.0, static_cast<double>(random.Range(0.5f, 1.0f)) - tapFrames)));
    }
    return commands;
}

}  // namespace app
