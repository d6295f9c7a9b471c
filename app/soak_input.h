// The soak as a run's input: random touches, clicks and reloads until its wall time is up, then its report.
#pragma once

#include "app/input_source.h"
#include "app/soak.h"

#include <iosfwd>

namespace app {

class SoakInput final : public InputSource {
public:
    SoakInput(double wallSeconds, std::uint64_t seed, std::ostream& report) : soak(wallSeconds, seed), out(report) {}

    Feed Next(float frameSeconds, engine::World& world) override;
    bool EndsByItself() const override { return true; }
    // The run is over: prints "soak: F frames, L scene loads, S s of wall time".
    void Report(const engine::World& world) const { soak.Report(world, out); }

private:
    Soak soak;
    std::ostream& out;
};

}  // namespace app
