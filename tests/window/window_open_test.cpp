// Opening the game's window leaves the process's environment as it found it.
#include "engine/platform/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Copies the value, since getenv's pointer may go stale once the environment changes; nullopt
// keeps an unset variable distinct from an empty one.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(WindowOpen, TheComposeTableVariableIsAsBeforeOnceTheWindowIsOpen) {
    // Unset first, then a value of the player's own, which must survive too.
    for (const std::optional<std::string>& before : {std::optional<std::string>(), std::optional<std::string>("/tmp/my-compose")}) {
        if (before) {
            setenv("XCOMPOSEFILE", before->c_str(), 1);
        } else {
            unsetenv("XCOMPOSEFILE");
        }
        engine::Result<std::unique_ptr<engine::Window>> opened =
            engine::Window::Open(engine::Window::Settings{{64, 64}, "coaster test", true});
        ASSERT_TRUE(opened) << opened.error();
        // The window is still open here: `opened` lives until the pass ends.
        EXPECT_EQ(Variable("XCOMPOSEFILE"), before);
    }
    // The last pass left its path set, which later tests in this process would inherit.
    unsetenv("XCOMPOSEFILE");
}

}  // namespace
