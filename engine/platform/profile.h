// One player's data file: found or created in the data folder, set aside and started afresh when damaged.
#pragma once

#include "engine/core/result.h"
#include "engine/platform/analytics.h"
#include "engine/platform/database.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/prefs_store.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Profile {
    struct Key {
        explicit Key() = default;
    };

public:
    // Opens dataDir / "player-<profileName>.db", creating the folder and the file as needed. A file that cannot
    // be used (not a database, corrupt, tables of the wrong shape) is moved to "<file>.corrupt-YYYYMMDD-HHMMSS"
    // (UTC) with its -wal and -shm, one error line says so, and a fresh file takes its place; damage that a
    // later read or write finds is handled the same way, and that read or write goes to the fresh file. Fails with
    // one message naming the folder or file when that is not possible.
    static Result<std::unique_ptr<Profile>> Open(const std::filesystem::path& dataDir, std::string_view profileName);
    // A profile kept in memory only (tests, runs that must not touch the player's files); path() is empty.
    static std::unique_ptr<Profile> InMemory();

    Profile(Key, Database database, std::filesystem::path path);
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    Database& database() { return playerDatabase; }
    const Database& database() const { return playerDatabase; }
    PrefsStore& prefs() { return playerPrefs; }
    const PrefsStore& prefs() const { return playerPrefs; }
    const std::filesystem::path& path() const { return filePath; }

    // Binds PlayerPrefs and Analytics to this profile while it lives.
    class Binding {
    public:
        explicit Binding(Profile& profile);

    private:
        PlayerPrefs::Binding prefsBinding;
        Analytics::Binding analyticsBinding;
    };

private:
    std::filesystem::path filePath;
    Database playerDatabase;
    PrefsStore playerPrefs;
};

}  // namespace engine
