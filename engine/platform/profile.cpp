// One player's data file: found or created in the data folder, set aside and started afresh when damaged.
#include "engine/platform/profile.h"

#include "engine/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <optional>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// SQLite names these files by appending to the whole database name, so "player-a.db" goes with
// "player-a.db-wal" and "player-a.db-shm".
constexpr const char* Companions[] = {"-wal", "-shm"};

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Looks at the name itself without following a link, so a dangling link counts as existing. So
// does a name whose status cannot be read: only a definite "not found" gives false.
bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

// Appends to the last name part; the path's / operator would put a separator in between and name a
// file inside a folder.
fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

bool IsValidName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the set; built from the bare literal, the view would
    // end before it.
    constexpr std::string_view separators("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(separators) == std::string_view::npos;
}

// Creates the folder and proves it takes a new file, so a read-only folder is named now, not at the first write.
bool PrepareFolder(const fs::path& dataDir, std::string& error) {
    std::error_code failure;
    fs::create_directories(dataDir, failure);
    // The second look at `failure` is for is_directory's own error, which must not be overwritten
    // by "not a directory".
    if (!failure && !fs::is_directory(dataDir, failure) && !failure) {
        failure = std::make_error_code(std::errc::not_a_directory);
    }
    if (failure) {
        error = "cannot create the player-data folder " + Quoted(dataDir) + ": " + failure.message();
        return false;
    }
    // The process id keeps two processes that start together off each other's probe. A probe left
    // by a run that died is simply truncated and removed.
    const fs::path probe = dataDir / (".write-test-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write in the player-data folder " + Quoted(dataDir) + ": " +
                std::error_code(errno, std::generic_category()).message();
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

struct OpenFailure {
    std::string reason;
    bool damaged = false;
};

// Turns a DatabaseError into an empty result and fills `failure`, so Open can choose between
// giving up and setting the file aside. `failure` is left alone on success, and other exceptions
// pass through.
std::optional<Database> OpenChecked(const fs::path& file, OpenFailure& failure) {
    try {
        return Database(file.string());
    } catch (const DatabaseError& e) {
        failure = {e.what(), e.damaged()};
    }
    return std::nullopt;
}

// UTC to the second, so two files set aside within one second get the same stamp; AsideName's
// counter tells them apart.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// The first "<file>.corrupt-STAMP[-N]" that neither it nor its companions use yet.
fs::path AsideName(const fs::path& file) {
    const fs::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
    for (int counter = 1;; ++counter) {
        // The plain name counts as the first, so the sequence is STAMP, STAMP-2, STAMP-3 with no
        // "-1".
        const fs::path candidate = counter == 1 ? base : WithSuffix(base, "-" + std::to_string(counter));
        bool taken = Exists(candidate);
        for (const char* companion : Companions) taken = taken || Exists(WithSuffix(candidate, companion));
        if (!taken) return candidate;
    }
}

// Moves the file and its -wal and -shm aside together: a stale -wal left behind would be replayed into the new file.
bool MoveAside(const fs::path& file, const fs::path& aside, std::string& error) {
    std::error_code failure;
    // The main file goes first: when this fails, the loop skips both companions and nothing has
    // moved. When a companion fails, the main file is already at its new name and the caller still
    // gets false.
    fs::rename(file, aside, failure);
    for (const char* companion : Companions) {
        const fs::path from = WithSuffix(file, companion);
        // Skipping after a failure also keeps the first error for the message, since a later
        // successful rename would clear it. A missing companion is normal and no failure.
        if (failure || !Exists(from)) continue;
        fs::rename(from, WithSuffix(aside, companion), failure);
    }
    if (failure) {
        error = "cannot move the damaged player-data file " + Quoted(file) + " aside to " + Quoted(aside) + ": " +
                failure.message();
        return false;
    }
    return true;
}

}  // namespace

// Public so that make_unique can reach it, yet only Profile can name a Key, so profiles come from
// Open or InMemory. The store keeps a reference to playerDatabase, so that member must stay
// declared before playerPrefs.
Profile::Profile(Key, Database database, fs::path path)
    : filePath(std::move(path)), playerDatabase(std::move(database)), playerPrefs(playerDatabase) {
    // An empty path marks the in-memory profile. It gets no handler, so RecoverFromDamage does
    // nothing for it.
    if (filePath.empty()) return;
    // Damage found by a later read or write is handled as damage found at open: the file goes aside with one
    // line and the player goes on with a fresh one.
    playerDatabase.OnDamage([](const std::string& path, const std::string& reason) {
        const fs::path file = path;
        const fs::path aside = AsideName(file);
        std::string error;
        if (!MoveAside(file, aside, error)) {
            Log::Error(error);
            // False tells the database that the file is still in its place, so no fresh one may be
            // opened there.
            return false;
        }
        Log::Error("player-data file " + Quoted(file) + " is damaged (" + reason + "); moved it to " + Quoted(aside) +
                   " and the player goes on afresh");
        return true;
    });
}

// Returns null with one message in `error`, or a profile with `error` empty. The file is opened at
// most twice: as found, and once more after a damaged one was moved aside.
std::unique_ptr<Profile> Profile::Open(const fs::path& dataDir, std::string_view profileName, std::string& error) {
    error.clear();
    if (!IsValidName(profileName)) {
        error = "invalid profile name '" + std::string(profileName) + "': it must be a plain file name part";
        return nullptr;
    }
    if (!PrepareFolder(dataDir, error)) return nullptr;
    const fs::path file = dataDir / ("player-" + std::string(profileName) + ".db");

    OpenFailure failure;
    // Must be asked before the first open, which may itself create the file.
    const bool existed = Exists(file);
    if (auto database = OpenChecked(file, failure)) return std::make_unique<Profile>(Key{}, std::move(*database), file);
    // Only an existing, damaged file is moved. A busy file or a full disk says nothing against the
    // player's data, so the file stays where it is and the caller gets the reason.
    if (!existed || !failure.damaged) {
        error = "cannot open the player-data file " + Quoted(file) + ": " + failure.reason;
        return nullptr;
    }

    const fs::path aside = AsideName(file);
    if (!MoveAside(file, aside, error)) return nullptr;
    Log::Error("player-data file " + Quoted(file) + " is unreadable (" + failure.reason + "); moved it to " +
               Quoted(aside) + " and the player starts afresh");
    // `failure` now takes the reason of this second attempt. If it fails too, the damaged file
    // stays under its aside name.
    if (auto database = OpenChecked(file, failure)) return std::make_unique<Profile>(Key{}, std::move(*database), file);
    error = "cannot create the player-data file " + Quoted(file) + ": " + failure.reason;
    return nullptr;
}

// A DatabaseError is not caught here and reaches the caller, unlike in Open.
std::unique_ptr<Profile> Profile::InMemory() {
    return std::make_unique<Profile>(Key{}, Database(":memory:"), fs::path());
}

// The profile must outlive its binding, which points into it. Nested bindings must end in reverse
// order, because each puts back the store that was bound when it began.
Profile::Binding::Binding(Profile& profile) : prefsBinding(profile.prefs()), analyticsBinding(profile.database()) {}

}  // namespace engine
