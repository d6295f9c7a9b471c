// Runs a program as a child process without a shell and collects its exit code, standard output and standard error.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace coaster_test {

struct ProcessResult {
    int exitCode = -1;  // the exit status; minus the signal number when a signal ended it
    std::string out;
    std::string err;
    bool timedOut = false;
    std::string failure;  // set when the child could not be started

    // For assertion messages: everything needed to see why a run went wrong.
    std::string Describe() const {
        return "exit " + std::to_string(exitCode) + (timedOut ? " (timed out)" : "") + failure + "\n--- stderr:\n" +
               err + "--- stdout:\n" + out.substr(0, 4000);
    }
};

namespace detail {

class FileDescriptor {
public:
    FileDescriptor() = default;
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd; }
    void Reset(int newFd) {
        Close();
        fd = newFd;
    }
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

private:
    int fd = -1;
};

// Both ends close on exec; the child gets its copies through dup2, which clears the flag on the copy only.
inline bool MakePipe(FileDescriptor& readEnd, FileDescriptor& writeEnd) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    readEnd.Reset(ends[0]);
    writeEnd.Reset(ends[1]);
    return true;
}

class SpawnActions {
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    posix_spawn_file_actions_t* get() { return &actions; }

private:
    posix_spawn_file_actions_t actions;
};

// Reads what is there; false once the writer has closed its end.
inline bool Drain(int fd, std::string& into) {
    char buffer[4096];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) into.append(buffer, static_cast<std::size_t>(got));
    return got > 0 || (got < 0 && errno == EINTR);
}

}  // namespace detail

// Standard input is /dev/null. A child still running at the timeout is killed, and timedOut is set.
inline ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                                std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    ProcessResult result;
    detail::FileDescriptor outRead, outWrite, errRead, errWrite;
    if (!detail::MakePipe(outRead, outWrite) || !detail::MakePipe(errRead, errWrite)) {
        result.failure = std::string(" pipe: ") + std::strerror(errno);
        return result;
    }
    detail::SpawnActions actions;
    ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(actions.get(), outWrite.get(), STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(actions.get(), errWrite.get(), STDERR_FILENO);

    std::vector<std::string> argvStrings;
    argvStrings.push_back(program);
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvStrings) argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawnError = ::posix_spawn(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
    outWrite.Close();
    errWrite.Close();
    if (spawnError != 0) {
        result.failure = " spawn " + program + ": " + std::strerror(spawnError);
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd watched[2] = {{outOpen ? outRead.get() : -1, POLLIN, 0}, {errOpen ? errRead.get() : -1, POLLIN, 0}};
        const int ready = ::poll(watched, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) {
            result.failure = std::string(" poll: ") + std::strerror(errno);
            ::kill(pid, SIGKILL);
            break;
        }
        if (ready <= 0) continue;
        if (watched[0].revents != 0) outOpen = detail::Drain(outRead.get(), result.out);
        if (watched[1].revents != 0) errOpen = detail::Drain(errRead.get(), result.err);
    }

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.exitCode = -WTERMSIG(status);
    return result;
}

}  // namespace coaster_test
