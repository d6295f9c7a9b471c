/*
 * Pins down how a fraction outside the path is brought back into it under each of three rules,
 * first by a table of worked pairs and then by values at the limits of float. Loop must give a
 * result below 1, while Stop and Reverse may return 1 itself. Outside those limits no input may
 * escape the path, not even one that is not a number.
 */
#include "engine/path/end_of_path_instruction.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::ApplyEndOfPath;
using engine::EndOfPathInstruction;

struct RuleCase {
    EndOfPathInstruction rule;
    float t;
    float expected;
};

TEST(EndOfPathInstruction, MapsEveryFractionIntoThePath) {
    // Under Loop the expected value is t minus its floor: -2.75 minus -3 is 0.25, and 1 becomes 0.
    // Reverse repeats every 2 and runs backwards in the second half, so 1.25 gives 2 - 1.25 = 0.75
    // and 2.25 gives 0.25.
    const RuleCase cases[] = {
        {EndOfPathInstruction::Loop, 0.25f, 0.25f},   {EndOfPathInstruction::Loop, 1.25f, 0.25f},
        {EndOfPathInstruction::Loop, -0.25f, 0.75f},  {EndOfPathInstruction::Loop, 1.0f, 0.0f},
        {EndOfPathInstruction::Loop, 3.5f, 0.5f},     {EndOfPathInstruction::Loop, -2.75f, 0.25f},
        {EndOfPathInstruction::Stop, 0.4f, 0.4f},     {EndOfPathInstruction::Stop, 1.25f, 1.0f},
        {EndOfPathInstruction::Stop, -0.25f, 0.0f},   {EndOfPathInstruction::Stop, 1.0f, 1.0f},
        {EndOfPathInstruction::Reverse, 0.4f, 0.4f},  {EndOfPathInstruction::Reverse, 1.25f, 0.75f},
        {EndOfPathInstruction::Reverse, 2.25f, 0.25f}, {EndOfPathInstruction::Reverse, -0.25f, 0.25f},
        {EndOfPathInstruction::Reverse, 1.0f, 1.0f},
    };
    for (const RuleCase& c : cases) {
        EXPECT_NEAR(ApplyEndOfPath(c.t, c.rule), c.expected, 1e-6f)
            << "rule " << static_cast<int>(c.rule) << " at " << c.t;
    }
}

// A fraction a hair below 0 wraps to a hair below 1, which rounds to 1 in float: it must come back as the start,
// never as 1 (outside [0, 1)). Infinite and not-a-number fractions must still land inside the path.
TEST(EndOfPathInstruction, StaysInsideThePathForExtremeFractions) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const EndOfPathInstruction rule :
         {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
        for (const float t : {-1e-9f, nan, inf, -inf, 1e9f, -1e9f}) {
            const float mapped = ApplyEndOfPath(t, rule);
            // A NaN result would fail here too, since comparisons with NaN are false.
            EXPECT_GE(mapped, 0.0f) << static_cast<int>(rule) << " " << t;
            EXPECT_LE(mapped, 1.0f) << static_cast<int>(rule) << " " << t;
            if (rule == EndOfPathInstruction::Loop) {
                EXPECT_LT(mapped, 1.0f) << t;
            }
        }
    }
    EXPECT_EQ(ApplyEndOfPath(nan, EndOfPathInstruction::Stop), 0.0f);
}

}  // namespace
