// The run's trace: one JSON object per line (frame, t, type, fields) for every event a test or a player may want to see.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

struct Time;

class Trace {
public:
    // One named value of a line: text, a flag, a number or null. Kept free of the JSON library, which only the
    // trace's own source needs.
    struct Field {
        using Value = std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string_view>;

        Field(std::string_view name, std::string_view text) : name(name), value(text) {}
        Field(std::string_view name, const char* text) : name(name), value(std::string_view(text)) {}
        Field(std::string_view name, const std::string& text) : name(name), value(std::string_view(text)) {}
        Field(std::string_view name, bool flag) : name(name), value(flag) {}
        Field(std::string_view name, std::nullptr_t) : name(name), value(nullptr) {}
        template <std::signed_integral T>
        Field(std::string_view name, T number) : name(name), value(static_cast<std::int64_t>(number)) {}
        template <std::unsigned_integral T>
            requires(!std::same_as<T, bool>)
        Field(std::string_view name, T number) : name(name), value(static_cast<std::uint64_t>(number)) {}
        template <std::floating_point T>
        Field(std::string_view name, T number) : name(name), value(static_cast<double>(number)) {}

        std::string_view name;
        Value value;
    };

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
    // Writes {"frame":..,"t":..,"type":type, ...fields (by name)}. Does nothing when no trace is bound.
    static void Emit(std::string_view type, std::initializer_list<Field> fields);
    // Points frame and t at another clock (a new world) without rebinding the output.
    static void SetClock(const Time* clock);
};

}  // namespace engine
