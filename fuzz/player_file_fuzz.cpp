// Fuzzes opening and using a player file made of the input bytes; built twice: alone, and (PLAYER_FILE_WAL) with a
// -wal beside it, the first two bytes giving the length of the file's part. Any bytes open (a damaged file is set
// aside for a fresh one); a value written then reads back, also after the file is closed and opened again.
#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/platform/profile.h"
#include "fuzz/fuzz_check.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Memory-backed where the system has it: every commit syncs, and a disk's syncs would cost most of the time.
fs::path TempRoot() {
    std::error_code ignored;
    return fs::is_directory("/dev/shm", ignored) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// One folder for the whole run, emptied before each input and removed at exit.
class Folder {
public:
    Folder() : folder(TempRoot() / ("coaster-fuzz-" + std::to_string(::getpid()))) {}
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const fs::path& Empty() const {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        fs::create_directories(folder);
        return folder;
    }

private:
    fs::path folder;
};

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::size_t AsideCount(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        count += name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm");
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    static const engine::Log::Quiet quiet;
    const fs::path& dir = folder.Empty();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = dir / "player-fuzz.db";
#ifdef PLAYER_FILE_WAL
    if (bytes.size() < 2) return 0;
    const std::size_t fileLength = (static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8);
    bytes.remove_prefix(2);
    const std::string_view filePart = bytes.substr(0, std::min(fileLength, bytes.size()));
    Write(file, filePart);
    Write(dir / "player-fuzz.db-wal", bytes.substr(filePart.size()));
#else
    Write(file, bytes);
#endif

    std::size_t asideAfterUse = 0;
    {
        const auto opened = engine::Profile::Open(dir, "fuzz");
        // The folder is fine, so any file opens: as it is, or set aside for a fresh one.
        FUZZ_CHECK(opened.ok());
        const auto& profile = *opened;
        engine::PrefsStore& prefs = profile->prefs();
        prefs.GetInt("PlayerLevel");
        prefs.GetString("Version");
        prefs.SetInt("Currency", 2147483647);
        prefs.SetString("Version", "fuzz");
        FUZZ_CHECK(prefs.GetInt("Currency") == 2147483647);
        FUZZ_CHECK(prefs.GetString("Version") == "fuzz");
        const engine::Profile::Binding bound(*profile);
        engine::Analytics::NewProgressionEvent(engine::ProgressionStatus::Start, "Level 0");
        // Damage found by a write is set aside too, with the values written so far carried over.
        asideAfterUse = AsideCount(dir);
    }
    // What was written is there the next time, and the file it went to is not damaged.
    const auto opened = engine::Profile::Open(dir, "fuzz");
    FUZZ_CHECK(opened.ok());
    const auto& profile = *opened;
    FUZZ_CHECK(AsideCount(dir) == asideAfterUse);
    FUZZ_CHECK(profile->prefs().GetInt("Currency") == 2147483647);
    FUZZ_CHECK(profile->prefs().GetString("Version") == "fuzz");
    return 0;
}
