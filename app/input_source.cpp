/*
 * Begins the touch list's frame, adds nothing and plays on.
 */
#include "app/input_source.h"

#include "engine/core/world.h"

namespace app {

InputSource::Feed NoInput::Next(float, engine::World& world) {
    world.touches().BeginFrame();
    return Feed::Play;
}

}  // namespace app
