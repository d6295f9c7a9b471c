/*
 * Advances the script player once a frame and turns its status into the run's Play or Stop. A
 * failure also prints the player's message and sets the flag that the exit code is read from.
 */
#include "app/script_input.h"

#include "engine/core/world.h"
#include "engine/ui/click_button.h"

#include <iostream>
#include <utility>

namespace app {

ScriptInput::ScriptInput(ScriptPlayer player, engine::World& world, bool runsOn)
    : player(std::move(player)),
      click([&world](std::string_view name, std::string& error) { return engine::ClickButton(world, name, error); }),
      runsOn(runsOn) {}

InputSource::Feed ScriptInput::Next(float frameSeconds, engine::World& world) {
    const ScriptPlayer::Status status = player.Advance(frameSeconds, world.touches(), click);
    if (status == ScriptPlayer::Status::Failed) {
        std::cerr << "coaster: " << player.error() << '\n';
        failed = true;
        return Feed::Stop;
    }
    // With runsOn set, Finished falls through to Play on this and later frames.
    if (status == ScriptPlayer::Status::Finished && !runsOn) return Feed::Stop;
    return Feed::Play;
}

}  // namespace app
