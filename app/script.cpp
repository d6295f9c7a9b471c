/*
 * Turns script text into a list of commands, giving up at the first bad line. LoadScript reads the
 * whole file and hands it to ParseScript, which cuts it into lines, strips comments, splits words
 * and looks up the first word in a table of shapes. LineParser then checks and converts the
 * arguments, and CheckFingerState tests the command against the finger state left by the lines
 * before it. Those two report errors without a place; ParseScript puts the file and line in front.
 */
#include "app/script.h"
#include "app/quote.h"

#include <cassert>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <system_error>

namespace app {

namespace {

// Counting '\r' as space is what makes CRLF line ends work. '\n' is not needed, since ParseScript
// has already cut the text there.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words are views into the text behind `line` and are valid only while that text lives.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t index = 0;
    while (index < line.size()) {
        while (index < line.size() && IsSpace(line[index])) ++index;
        const std::size_t start = index;
        while (index < line.size() && !IsSpace(line[index])) ++index;
        // Spaces at the end of a line leave index equal to start; without this test they would add
        // an empty word.
        if (index > start) words.push_back(line.substr(start, index - start));
    }
    return words;
}

struct CommandShape {
    std::string_view word;
    ScriptCommandKind kind;
    std::string_view arguments;  // what the arguments are, for the "expects" message
    std::size_t count;
};

// LineParser reads arguments by fixed index, so each count must cover the indexes its case uses:
// move reads 0, 1 and 2. A new command needs a row here, its cases in Parse and CheckFingerState,
// and its word in ParseScript's "unknown command" message.
constexpr CommandShape shapes[] = {
    {"wait", ScriptCommandKind::Wait, "S", 1},     {"click", ScriptCommandKind::Click, "NAME", 1},
    {"down", ScriptCommandKind::Down, "X Y", 2},   {"move", ScriptCommandKind::Move, "X Y S", 3},
    {"hold", ScriptCommandKind::Hold, "S", 1},     {"up", ScriptCommandKind::Up, "", 0},
    {"tap", ScriptCommandKind::Tap, "X Y", 2},
};

const CommandShape* FindShape(std::string_view word) {
    for (const CommandShape& shape : shapes) {
        if (shape.word == word) return &shape;
    }
    return nullptr;
}

// Where asserts are compiled out, a kind without a row gets the first one, wait.
const CommandShape& ShapeOf(ScriptCommandKind kind) {
    for (const CommandShape& shape : shapes) {
        if (shape.kind == kind) return shape;
    }
    assert(false && "every command kind has a shape");
    return shapes[0];
}

// Parses one line's words into `command`, or says what is wrong.
class LineParser {
public:
    // Keeps a reference and a view, so the shape and the words must outlive the parser.
    LineParser(const CommandShape& shape, std::span<const std::string_view> arguments)
        : shape(shape), arguments(arguments) {}

    engine::Result<void> Parse(ScriptCommand& command) {
        // This has to come first: the cases below index the arguments without checking again.
        if (arguments.size() != shape.count) {
            std::string usage = std::string(shape.word);
            if (!shape.arguments.empty()) usage += " " + std::string(shape.arguments);
            return engine::Failure{std::string(shape.word) + ": expected " + std::to_string(shape.count) + " argument" +
                                   (shape.count == 1 ? "" : "s") + " (" + usage + "), got " +
                                   std::to_string(arguments.size())};
        }
        command.kind = shape.kind;
        switch (shape.kind) {
            case ScriptCommandKind::Wait:
            case ScriptCommandKind::Hold:
                return Duration(0, command.seconds);
            case ScriptCommandKind::Click:
                // Copied into the command's own string, so the name outlives the script text.
                command.name = arguments[0];
                return {};
            case ScriptCommandKind::Down:
            case ScriptCommandKind::Tap:
                return Position(command);
            case ScriptCommandKind::Move: {
                engine::Result<void> position = Position(command);
                // The position is checked before the duration, so `move a 2 -1` complains about X
                // and not about the seconds.
                return position ? Duration(2, command.seconds) : position;
            }
            case ScriptCommandKind::Up:
                return {};
        }
        return {};
    }

private:
    std::optional<double> Number(std::size_t index) const {
        const std::string_view text = arguments[index];
        double value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // The whole word must be a number: `5px` stops early and is refused. from_chars takes no
        // leading plus, so `+5` fails too, but it does accept `inf` and `nan`, hence the finite
        // test.
        if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
        return value;
    }

    engine::Failure NotANumber(std::size_t index, std::string_view what) const {
        return {std::string(shape.word) + ": " + std::string(what) + " is not a number: " + Quote(arguments[index])};
    }

    engine::Result<void> Position(ScriptCommand& command) const {
        const auto x = Number(0);
        if (!x) return NotANumber(0, "X");
        const auto y = Number(1);
        if (!y) return NotANumber(1, "Y");
        // Positions are kept as floats; a larger value would turn infinite when stored.
        constexpr double largest = std::numeric_limits<float>::max();
        // 1e39 passes Number as a double but exceeds the largest float, about 3.4e38, and is
        // refused here.
        if (std::fabs(*x) > largest || std::fabs(*y) > largest) {
            return engine::Failure{std::string(shape.word) + ": position out of range: " + Quote(arguments[0]) + " " +
                                   Quote(arguments[1])};
        }
        command.x = static_cast<float>(*x);
        command.y = static_cast<float>(*y);
        return {};
    }

    engine::Result<void> Duration(std::size_t index, double& seconds) const {
        const auto value = Number(index);
        if (!value) return NotANumber(index, "seconds");
        // Zero is allowed, so `wait 0` parses; `seconds` is written only once the value has
        // passed.
        if (*value < 0) return engine::Failure{std::string(shape.word) + ": negative duration: " + Quote(arguments[index])};
        seconds = *value;
        return {};
    }

    const CommandShape& shape;
    std::span<const std::string_view> arguments;
};

engine::Failure ReadError(const std::string& fileName) { return {fileName + ": cannot read: " + std::strerror(errno)}; }

}  // namespace

std::string_view ScriptCommandWord(ScriptCommandKind kind) { return ShapeOf(kind).word; }

engine::Result<void> CheckFingerState(ScriptCommandKind kind, bool fingerDown) {
    switch (kind) {
        case ScriptCommandKind::Down:
        case ScriptCommandKind::Tap:
            if (fingerDown) return engine::Failure{"the finger is already down"};
            return {};
        case ScriptCommandKind::Move:
        case ScriptCommandKind::Hold:
        case ScriptCommandKind::Up:
            if (!fingerDown) return engine::Failure{"no finger is down"};
            return {};
        case ScriptCommandKind::Wait:
        case ScriptCommandKind::Click:
            return {};
    }
    return {};
}

engine::Result<ScriptCommands> ParseScript(std::string_view text, std::string_view fileName) {
    ScriptCommands commands;
    bool fingerDown = false;
    int downLine = 0;  // where the finger went down, to point at it when a second down comes
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // Blank and comment lines are counted too, so messages agree with the line numbers of an
        // editor.
        ++lineNumber;
        const std::size_t newline = text.find('\n', start);
        // On a last line without a newline the length is npos, which makes substr take the rest of
        // the text.
        std::string_view line = text.substr(start, newline == std::string_view::npos ? newline : newline - start);
        start = newline == std::string_view::npos ? text.size() : newline + 1;
        // A `#` cuts the line even inside a word: `click A#B` clicks A.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);

        const std::vector<std::string_view> words = SplitWords(line);
        if (words.empty()) continue;
        const auto fail = [&](const std::string& what) {
            return engine::Failure{std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + what};
        };
        const CommandShape* shape = FindShape(words[0]);
        if (!shape) {
            return fail("unknown command " + Quote(words[0]) +
                        " (expected wait, click, down, move, hold, up or tap)");
        }
        ScriptCommand command;
        command.line = lineNumber;
        const engine::Result<void> parsed = LineParser(*shape, std::span(words).subspan(1)).Parse(command);
        if (!parsed) return fail(parsed.error());
        if (const engine::Result<void> finger = CheckFingerState(command.kind, fingerDown); !finger) {
            std::string what = std::string(shape->word) + ": " + finger.error();
            if (fingerDown) what += " (since line " + std::to_string(downLine) + ")";
            return fail(what);
        }
        // Tap changes no state: it needs the finger up and leaves it up, so a `down` may follow it
        // directly.
        if (command.kind == ScriptCommandKind::Down) {
            fingerDown = true;
            downLine = lineNumber;
        } else if (command.kind == ScriptCommandKind::Up) {
            fingerDown = false;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

engine::Result<ScriptCommands> LoadScript(const std::string& fileName) {
    // Cleared so that an error left by an earlier call is not reported as the reason this file
    // failed.
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), std::fclose);
    if (!file) return ReadError(fileName);
    std::string text;
    char buffer[4096];
    while (true) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, got);
        // A short read means the end of the file or an error. The ferror test below tells them
        // apart, so a partly read file is never parsed as if it were whole.
        if (got < sizeof buffer) break;
    }
    if (std::ferror(file.get())) return ReadError(fileName);
    return ParseScript(text, fileName);
}

}  // namespace app
