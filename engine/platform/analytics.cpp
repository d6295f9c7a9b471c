// The analytics service: progression events queued in the player's database for a later upload.
#include "engine/platform/analytics.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/platform/database.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <ostream>

namespace engine {

namespace {

// Service-wide like the SDK it stands in for: the bound database, the default queue, the initialised flag.
Database* boundDatabase = nullptr;
std::unique_ptr<Database> defaultDatabase;
bool initialized = false;

const char* StatusText(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "Start";
}

double WallClockSeconds() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

}  // namespace

void Analytics::Initialize() {
    initialized = true;
    Log::Debug("analytics initialised");
}

bool Analytics::IsInitialized() { return initialized; }

void Analytics::NewProgressionEvent(ProgressionStatus status, std::string_view name) {
    const char* text = StatusText(status);
    Trace::Emit("analytics", {{"status", text}, {"name", name}});
    Database& database = CurrentDatabase();
    const auto queue = [&] {
        Query query = database.Prepare("INSERT INTO analytics_queue (status, name, created) VALUES (?1, ?2, ?3)");
        query.BindText(1, text).BindText(2, name).BindReal(3, WallClockSeconds()).Run();
        return query.error();
    };
    int code = queue();
    // A file found damaged is replaced by a fresh one, where the event is queued after all.
    if (code != 0 && database.RecoverFromDamage(code)) code = queue();
    database.ReportFailure("queue an analytics event", code);
}

Database& Analytics::CurrentDatabase() {
    if (boundDatabase) return *boundDatabase;
    if (!defaultDatabase) defaultDatabase = std::make_unique<Database>(":memory:");
    return *defaultDatabase;
}

void Analytics::Reset() {
    initialized = false;
    defaultDatabase.reset();
}

std::vector<QueuedEvent> Analytics::ReadQueue(const Database& database) {
    std::vector<QueuedEvent> events;
    Query query = database.Prepare("SELECT id, status, name, created FROM analytics_queue ORDER BY id");
    while (query.Next()) events.push_back({query.Int(0), query.Text(1), query.Text(2), query.Real(3)});
    database.ReportFailure("read the analytics queue", query.error());
    return events;
}

void Analytics::PrintQueue(const Database& database, std::ostream& out) {
    for (const QueuedEvent& event : ReadQueue(database)) {
        const nlohmann::ordered_json line{{"id", event.id}, {"status", event.status}, {"name", event.name}};
        // Names come from files and players: invalid UTF-8 is shown replaced rather than failing the listing.
        out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    }
}

Analytics::Binding::Binding(Database& database) : previous(boundDatabase) { boundDatabase = &database; }
Analytics::Binding::~Binding() { boundDatabase = previous; }

}  // namespace engine
