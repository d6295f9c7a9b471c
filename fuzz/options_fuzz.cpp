// Fuzzes the command-line parser: the input's NUL-separated words are the arguments; the answer is options or one
// line naming the bad argument.
#include "app/options.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // A fixed environment, so an input means the same on every machine.
    const auto environment = [](std::string_view name) -> std::optional<std::string> {
        if (name == "HOME") return std::string("/home/fuzz");
        return std::nullopt;
    };
    const app::OptionsResult parsed = app::ParseOptions(args, environment);
    if (!parsed.ok()) {
        FUZZ_CHECK(fuzz::IsOneLine(parsed.error));
        return 0;
    }
    const app::Options& options = parsed.options;
    FUZZ_CHECK(options.help || !options.dataDir.empty());
    FUZZ_CHECK(options.fps > 0);
    FUZZ_CHECK(options.autoplayLevels >= 0);
    if (options.seconds) FUZZ_CHECK(*options.seconds >= 0);
    return 0;
}
