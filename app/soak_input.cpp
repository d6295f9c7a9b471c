/*
 * Turns the soak's "frame fed" or "time is up" into Play or Stop.
 */
#include "app/soak_input.h"

namespace app {

InputSource::Feed SoakInput::Next(float frameSeconds, engine::World& world) {
    return soak.Feed(world, frameSeconds) ? Feed::Play : Feed::Stop;
}

}  // namespace app
