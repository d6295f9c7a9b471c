// Input scripts for headless runs: the commands that drive the first touch and UI clicks, read from a file.
#pragma once

#include "engine/core/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class ScriptCommandKind { Wait, Click, Down, Move, Hold, Up, Tap };

// The script's word for a command ("wait", "click", ...).
std::string_view ScriptCommandWord(ScriptCommandKind kind);

struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Wait;
    int line = 0;        // 1-based line in the file, for messages
    float x = 0;         // down, move, tap: screen pixels, origin at the bottom-left, y up
    float y = 0;
    double seconds = 0;  // wait, move, hold: >= 0
    std::string name;    // click: the button's scene object name
};

using ScriptCommands = std::vector<ScriptCommand>;

// Whether `kind` can run with the finger in this state, and why not: down and tap need the finger up;
// move, hold and up need it down. The parser applies it to the whole file, the player again as it runs
// (its commands may come from elsewhere).
engine::Result<void> CheckFingerState(ScriptCommandKind kind, bool fingerDown);

// One command a line: `wait S`, `click NAME`, `down X Y`, `move X Y S`, `hold S`, `up`, `tap X Y`.
// `#` starts a comment; blank lines are allowed; words are separated by spaces or tabs; CRLF line ends
// are accepted. Numbers are decimal (an exponent is allowed), finite; durations are >= 0. Names are
// one word. Because the script's finger state follows from its commands alone, a command that needs
// the finger in the other state is an error here too. The script may end with the finger down.
// Fails with one message "FILE:LINE: what is wrong".
engine::Result<ScriptCommands> ParseScript(std::string_view text, std::string_view fileName);

// Reads and parses a file; an unreadable one gives "FILE: cannot read: reason".
engine::Result<ScriptCommands> LoadScript(const std::string& fileName);

}  // namespace app
