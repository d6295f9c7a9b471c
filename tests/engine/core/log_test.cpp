/*
 * Checks that an error message whose text contains line breaks reaches both std::cerr and the
 * trace as a single line.
 */
#include "engine/core/log.h"

#include "tests/engine/platform/trace_capture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

namespace {

TEST(Log, EveryMessageIsOneLineWhateverBreaksItsTextHolds) {
    struct Case {
        std::string text, line;
    };
    // A run of breaks becomes one " / " and breaks at either end vanish, so "a\r\n\nb\n" gives "a
    // / b".
    for (const Case& c : {Case{"plain", "plain"}, Case{"*** in database main ***\nPage 9: never used", "*** in database main *** / Page 9: never used"},
                          Case{"a\r\n\nb\n", "a / b"}, Case{"\nlead", "lead"}}) {
        SCOPED_TRACE(c.text);
        const coaster_test::TraceCapture trace;
        std::ostringstream err;
        std::streambuf* const previous = std::cerr.rdbuf(err.rdbuf());
        engine::Log::Error(c.text);
        // Put back before err goes out of scope, or std::cerr would write to a dead buffer.
        std::cerr.rdbuf(previous);
        EXPECT_EQ(err.str(), "coaster: error: " + c.line + "\n");
        EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{c.line});
    }
}

}  // namespace
