// Fuzzes the input-script parser: any bytes give commands or one message naming file and line, never a crash.
#include "app/script.h"
#include "fuzz/fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::Result<app::ScriptCommands> parsed = app::ParseScript(text, "fuzz.txt");
    if (!parsed.ok()) {
        FUZZ_CHECK(fuzz::IsOneLine(parsed.error()));
        FUZZ_CHECK(parsed.error().starts_with("fuzz.txt:"));
        return 0;
    }
    bool fingerDown = false;
    for (const app::ScriptCommand& command : *parsed) {
        FUZZ_CHECK(command.line >= 1);
        FUZZ_CHECK(std::isfinite(command.x) && std::isfinite(command.y) && std::isfinite(command.seconds));
        FUZZ_CHECK(command.seconds >= 0);
        // The parser promises a script whose finger states follow one from the other.
        FUZZ_CHECK(app::CheckFingerState(command.kind, fingerDown).ok());
        if (command.kind == app::ScriptCommandKind::Down) fingerDown = true;
        if (command.kind == app::ScriptCommandKind::Up) fingerDown = false;
    }
    return 0;
}
