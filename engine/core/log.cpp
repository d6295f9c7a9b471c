#include "engine/core/log.h"

#include "engine/core/trace.h"

#include <iostream>

namespace engine {

namespace {
bool quiet = false;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Error: return "error";
    }
    return "info";
}
}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    if (level != LogLevel::Debug && !quiet) std::cerr << "coaster: " << LevelName(level) << ": " << text << '\n';
    if (Trace::Enabled()) Trace::Emit("log", {{"level", LevelName(level)}, {"text", text}});
}

Log::Quiet::Quiet() : previous(quiet) { quiet = true; }
Log::Quiet::~Quiet() { quiet = previous; }

}  // namespace engine
