// The run's trace: one JSON object per line (frame, t, type, fields) for every event a test or a player may want to see.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string_view>

namespace engine {

struct Time;

class Trace {
public:
    // Routes every Emit to `out` while the binding lives; `clock` supplies frame and t (may be null).
    class Binding {
    public:
        Binding(std::ostream& out, const Time* clock);
        ~Binding();
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

    private:
        std::ostream* previousOut;
        const Time* previousClock;
    };

    static bool Enabled();
    // Writes {"frame":..,"t":..,"type":type, ...fields}. Does nothing when no trace is bound.
    static void Emit(std::string_view type, const nlohmann::json& fields);
    // Points frame and t at another clock (a new world) without rebinding the output.
    static void SetClock(const Time* clock);
};

}  // namespace engine
