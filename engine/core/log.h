// Developer log lines (debug, info, error): info and error go to standard error, all three to the trace.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Error };

class Log {
public:
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    // Every line is written as one line: line breaks inside `text` (a library's message) read as " / ".
    static void Write(LogLevel level, std::string_view text);
    // `text` with each run of line breaks replaced by " / ", so a message of many lines prints as one.
    static std::string OneLine(std::string_view text);

    // Silences standard error while it lives (tests that provoke errors on purpose); the trace still gets the lines.
    class Quiet {
    public:
        Quiet();
        ~Quiet();
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        bool previous;
    };
};

}  // namespace engine
