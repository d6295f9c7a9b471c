// The kill test's writer: counts on in the player's file through the game's own player-data code, and after each
// commit writes the value it committed to standard output (4 bytes), until it is killed.
#include "engine/platform/profile.h"

#include <unistd.h>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: coaster_kill_writer DATA_DIR\n";
        return 2;
    }
    std::string error;
    const auto profile = engine::Profile::Open(argv[1], "kill", error);
    if (!profile) {
        std::cerr << "coaster_kill_writer: " << error << '\n';
        return 2;
    }
    engine::PrefsStore& prefs = profile->prefs();
    for (int value = prefs.GetInt("counter") + 1; value < 2'000'000'000; ++value) {
        prefs.SetInt("counter", value);
        if (::write(STDOUT_FILENO, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) return 3;
    }
    return 0;
}
