// The built-in player as a run's input: plays its levels and ends the run after the last one.
#pragma once

#include "app/autoplay.h"
#include "app/input_source.h"

#include <iosfwd>

namespace app {

// A stuck level prints its message and ends the run with exit code 1; --seconds running out first says how many
// levels were played.
class AutoplayInput final : public InputSource {
public:
    AutoplayInput(const Autoplay::Settings& settings, std::ostream& report);

    Feed Next(float frameSeconds, engine::World& world) override;
    bool EndsByItself() const override { return true; }
    void TimeUp() override;
    int exitCode() const override { return player.status() == Autoplay::Status::Stuck ? 1 : 0; }

private:
    Autoplay player;
    const int levels;
};

}  // namespace app
