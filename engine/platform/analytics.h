// The analytics service: progression events queued in the player's database for a later upload.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Database;

enum class ProgressionStatus { Start, Complete, Fail };

// One row of the queue as stored; status is the text written ("Start", "Complete", "Fail").
struct QueuedEvent {
    std::int64_t id = 0;
    std::string status;
    std::string name;
    double created = 0;  // seconds since the Unix epoch (wall clock, like a real service stamps events)
};

// Events are queued whether or not Initialize was called, as a real service queues early events.
// With nothing bound, a process-wide in-memory queue takes them.
class Analytics {
public:
    static void Initialize();
    static bool IsInitialized();
    static void NewProgressionEvent(ProgressionStatus status, std::string_view name);

    // The database events go to now: the bound one, else the in-memory default.
    static Database& CurrentDatabase();
    // Not initialised and an empty default queue (tests start clean).
    static void Reset();

    // The queue in the order the events came; a read failure is logged and gives the rows read so far.
    static std::vector<QueuedEvent> ReadQueue(const Database& database);
    // One JSON object per line: {"id":1,"status":"Start","name":"Level 0"}.
    static void PrintQueue(const Database& database, std::ostream& out);

    // Routes the events to `database` while it lives, then back to the one bound before.
    class Binding {
    public:
        explicit Binding(Database& database);
        ~Binding();
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

    private:
        Database* previous;
    };
};

}  // namespace engine
