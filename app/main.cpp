// coaster: runs one game's "GameScene", or one of the tool commands.
#include "app/asset_command.h"
#include "app/options.h"
#include "app/run.h"

#include <iostream>
#include <string_view>
#include <vector>

// The chosen command's return value becomes the exit code. Wrong arguments give 2, with the
// message and usage on standard error. Help is tested before the command, because parsing stops at
// --help and may leave the command's own arguments unread.
int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const engine::Result<app::Options> parsed = app::ParseOptions(args);
    if (!parsed) {
        std::cerr << "coaster: " << parsed.error() << "\n\n" << app::Usage();
        return 2;
    }
    const app::Options& options = *parsed;
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    switch (options.command) {
        case app::Command::Play: return app::RunGame(options);
        case app::Command::Analytics: return app::PrintAnalytics(options);
        case app::Command::AssetNew: return app::RunAssetNew(options);
    }
    return 2;
}
