/*
 * Steps the built-in player once per frame and turns its status into play or stop. The reason for
 * a stuck level goes to standard error, apart from the report stream that the player is given.
 */
#include "app/autoplay_input.h"

#include <iostream>

namespace app {

AutoplayInput::AutoplayInput(const Autoplay::Settings& settings, std::ostream& report)
    : player(settings, report), levels(settings.levels) {}

InputSource::Feed AutoplayInput::Next(float frameSeconds, engine::World& world) {
    switch (player.Advance(frameSeconds, world)) {
        case Autoplay::Status::Running: return Feed::Play;
        case Autoplay::Status::Finished: return Feed::Stop;
        case Autoplay::Status::Stuck: std::cerr << "coaster: --autoplay: " << player.error() << '\n'; return Feed::Stop;
    }
    return Feed::Stop;
}

void AutoplayInput::TimeUp() {
    std::cerr << "coaster: --autoplay: --seconds ended the run after " << player.levelsPlayed() << " of " << levels
              << " levels\n";
}

}  // namespace app
