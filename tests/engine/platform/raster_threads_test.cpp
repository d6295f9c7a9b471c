/*
 * Checks the number of software raster threads chosen for a processor count, and that
 * LP_NUM_THREADS is filled in only when the user has not set it.
 */
#include "engine/platform/raster_threads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(SoftwareRasterThreads, OneMoreThanTheProcessorsWithinTheRasterisersLimits) {
    // Processors plus one, held between 2 and 32: 0 would give 1 and is raised to 2, 31 gives 32,
    // and 64 is cut to 32.
    const struct {
        int processors;
        int threads;
    } cases[] = {{0, 2}, {1, 2}, {2, 3}, {15, 16}, {31, 32}, {64, 32}};
    for (const auto& c : cases) EXPECT_EQ(engine::SoftwareRasterThreads(c.processors), c.threads) << c.processors;
}

// Puts LP_NUM_THREADS back as it was when the test ends.
class RasterThreadsVariable : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* value = std::getenv("LP_NUM_THREADS")) saved = value;
    }
    void TearDown() override {
        if (saved) {
            setenv("LP_NUM_THREADS", saved->c_str(), 1);
        } else {
            unsetenv("LP_NUM_THREADS");
        }
    }
    // Holds no value when the variable was absent, which TearDown must tell apart from a variable
    // set to an empty string.
    std::optional<std::string> saved;
};

TEST_F(RasterThreadsVariable, SetWhenAbsentAndTheUsersOwnValueKept) {
    unsetenv("LP_NUM_THREADS");
    engine::ChooseSoftwareRasterThreads();
    const char* chosen = std::getenv("LP_NUM_THREADS");
    ASSERT_NE(chosen, nullptr);
    EXPECT_GE(std::atoi(chosen), 2);

    setenv("LP_NUM_THREADS", "3", 1);
    engine::ChooseSoftwareRasterThreads();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");
}

}  // namespace
