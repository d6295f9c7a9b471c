/*
 * Debug, Info and Error all pass through Write, which flattens the text and offers it to two
 * outputs: standard error, which skips debug lines and falls silent while the shared quiet flag is
 * set, and the trace, when it is enabled.
 */
#include "engine/core/log.h"

#include "engine/core/trace.h"

#include <iostream>
#include <string>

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

std::string Log::OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    bool inBreak = false;
    for (const char c : text) {
        const bool isBreak = c == '\n' || c == '\r';
        // Only the first break of a run adds a separator, so "a\r\n\nb" becomes "a / b".
        if (isBreak && !inBreak) line += " / ";
        if (!isBreak) line += c;
        inBreak = isBreak;
    }
    // A break at either end separates nothing.
    if (line.starts_with(" / ")) line.erase(0, 3);
    if (line.ends_with(" / ")) line.erase(line.size() - 3);
    return line;
}

void Log::Write(LogLevel level, std::string_view text) {
    // Log lines are rare: only a text that holds a break pays for the copy.
    std::string flattened;
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        // `text` will view this copy, so the string is declared outside the block to outlive both
        // writes below.
        flattened = OneLine(text);
        text = flattened;
    }
    if (level != LogLevel::Debug && !quiet) std::cerr << "coaster: " << LevelName(level) << ": " << text << '\n';
    if (Trace::Enabled()) Trace::Emit("log", {{"level", LevelName(level)}, {"text", text}});
}

// Keeping the earlier value lets these nest: an inner one puts back true, and output returns when
// the outermost ends.
Log::Quiet::Quiet() : previous(quiet) { quiet = true; }
Log::Quiet::~Quiet() { quiet = previous; }

}  // namespace engine
