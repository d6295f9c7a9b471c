// The kill test's driver: starts the writer again and again on one data folder, kills it with SIGKILL at a random
// moment (during its start, between commits or inside one), and checks that the file opens as it is, is not set
// aside, and holds the last value the writer acknowledged (or the one after it, committed but not yet
// acknowledged). Exit 0 when every trial held, 1 at the first that did not.
//   coaster_kill_test [--trials N] [--seed S] [--writer PATH]
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/platform/profile.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Settings {
    int trials = 200;
    unsigned seed = 1;
    std::string writer;
};

bool ParseArgs(int argc, char** argv, Settings& settings) {
    settings.writer = (fs::path(argv[0]).parent_path() / "coaster_kill_writer").string();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        if (name == "--trials") {
            settings.trials = std::atoi(argv[i + 1]);
        } else if (name == "--seed") {
            settings.seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        } else if (name == "--writer") {
            settings.writer = argv[i + 1];
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && settings.trials > 0;
}

std::size_t AsideFiles(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        count += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    }
    return count;
}

// The writer's last acknowledged value, read until the pipe closes (the writer is dead by then).
int LastAcknowledged(int fd, int last) {
    int value = 0;
    ssize_t got = 0;
    std::size_t filled = 0;
    char* bytes = reinterpret_cast<char*>(&value);
    while ((got = ::read(fd, bytes + filled, sizeof value - filled)) > 0) {
        filled += static_cast<std::size_t>(got);
        if (filled == sizeof value) {
            last = value;
            filled = 0;
        }
    }
    return last;
}

// One trial; an empty answer when it held, else what went wrong.
std::string Trial(const Settings& settings, const fs::path& folder, std::mt19937& random, int& committed,
                  int& acknowledgedTotal) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return "cannot make a pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    const std::string dir = folder.string();
    std::vector<char*> args = {const_cast<char*>(settings.writer.c_str()), const_cast<char*>(dir.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, settings.writer.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return "cannot start " + settings.writer;
    }
    // Anywhere from the writer's start-up to some hundreds of commits in.
    std::uniform_int_distribution<int> delayUs(0, 30000);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    const int acknowledged = LastAcknowledged(pipeFds[0], committed);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) return "the writer ended by itself with status " + std::to_string(status);
    acknowledgedTotal += acknowledged - committed;

    std::string error;
    const auto profile = engine::Profile::Open(folder, "kill", error);
    if (!profile) return "the file does not open: " + error;
    if (AsideFiles(folder) != 0) return "the file was set aside as damaged";
    const int value = profile->prefs().GetInt("counter");
    // The commit in flight at the kill may have landed before its acknowledgement went out.
    if (value != acknowledged && value != acknowledged + 1) {
        return "the file holds " + std::to_string(value) + ", the writer acknowledged " + std::to_string(acknowledged);
    }
    committed = value;
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!ParseArgs(argc, argv, settings)) {
        std::cerr << "usage: coaster_kill_test [--trials N] [--seed S] [--writer PATH]\n";
        return 2;
    }
    // Any log line of the player-data code (a damaged file, a failed write) is a failure: it shows in the trace.
    std::ostringstream logs;
    const engine::Trace::Binding trace(logs, nullptr);
    const fs::path folder = fs::temp_directory_path() / ("coaster-kill-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::mt19937 random(settings.seed);
    int committed = 0;
    int acknowledged = 0;
    for (int trial = 1; trial <= settings.trials; ++trial) {
        const std::string failure = Trial(settings, folder, random, committed, acknowledged);
        if (!failure.empty() || logs.str().find("\"log\"") != std::string::npos) {
            std::cerr << "coaster_kill_test: trial " << trial << ": " << (failure.empty() ? logs.str() : failure)
                      << " (files kept in " << folder.string() << ")\n";
            return 1;
        }
    }
    fs::remove_all(folder);
    std::cout << "kill test: " << settings.trials << " trials, " << acknowledged
              << " acknowledged commits, 0 lost, 0 files set aside; the counter ends at " << committed << '\n';
    return 0;
}
