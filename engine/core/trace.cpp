#include "engine/core/trace.h"

#include "engine/core/time.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace engine {

namespace {
// The trace is process-wide like the log: every service may report to it.
std::ostream* traceOut = nullptr;
const Time* traceClock = nullptr;
}  // namespace

Trace::Binding::Binding(std::ostream& out, const Time* clock) : previousOut(traceOut), previousClock(traceClock) {
    traceOut = &out;
    traceClock = clock;
}

Trace::Binding::~Binding() {
    if (traceOut) traceOut->flush();
    traceOut = previousOut;
    traceClock = previousClock;
}

bool Trace::Enabled() { return traceOut != nullptr; }

void Trace::SetClock(const Time* clock) { traceClock = clock; }

void Trace::Emit(std::string_view type, std::initializer_list<Field> given) {
    if (!traceOut) return;
    // An object of the JSON library orders its fields by name, which the lines have always done.
    nlohmann::json fields = nlohmann::json::object();
    for (const Field& field : given) {
        std::visit([&](const auto& value) { fields[std::string(field.name)] = value; }, field.value);
    }
    nlohmann::ordered_json line;
    line["frame"] = traceClock ? traceClock->frameCount : 0;
    line["t"] = traceClock ? static_cast<double>(traceClock->time) : 0.0;
    line["type"] = type;
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    *traceOut << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace engine
