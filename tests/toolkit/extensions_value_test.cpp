/*
 * Pins down the exact results of the value helpers: tolerant float comparison, short text for
 * large integers, English ordinals and the stripping of diacritics. The tests share no state, so
 * their order does not matter. Most of them loop over a local table of inputs and expected
 * results, and a failure names its row, so a new case is a new row. The rows sit around the points
 * where a result changes form, such as 999 against 1000 or 3 against 13.
 */
#include "toolkit/extensions/float_extensions.h"
#include "toolkit/extensions/integer_extensions.h"
#include "toolkit/extensions/string_extensions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

using VelkTools::Extentions::FloatExtensions;
using VelkTools::Extentions::IntegerExtensions;
using VelkTools::Extentions::StringExtensions;

// ---- float comparisons -------------------------------------------------------------------------

TEST(FloatExtensionsTest, EpsilonIsTheSmallestValueTheProcessorKeepsApartFromZero) {
    // Volatile forces a real load, so the comparison with zero below follows the processor's
    // current floating-point mode and is not folded at build time.
    volatile float subnormal = std::numeric_limits<float>::denorm_min();
    const float read = subnormal;
    // When subnormals are flushed to zero, the smallest one compares equal to zero and the
    // smallest normal value is expected instead.
    const float expected = read == 0.0f ? std::numeric_limits<float>::min() : std::numeric_limits<float>::denorm_min();
    EXPECT_EQ(FloatExtensions::Epsilon(), expected);
    EXPECT_GT(FloatExtensions::Epsilon(), 0.0f);
}

// The three answers are separate columns because they do not exclude one another: a pair of equal
// values is both equal and less.
struct FloatCase {
    float a;
    float b;
    bool equal;
    bool greater;
    bool less;
};

TEST(FloatExtensionsTest, ComparisonsUseTheToleranceAndCountEqualValuesAsLess) {
    // One step above 1 is about 1.00000012, which is also what the literal 1.0000001f rounds to,
    // so a gap of a single step must already count as a difference.
    const float nextAfterOne = std::nextafter(1.0f, 2.0f);
    const FloatCase cases[] = {
        {1.0f, 1.0f, true, false, true},
        {1.0f, 1.0000001f, false, false, true},
        {1.0000001f, 1.0f, false, true, false},
        {1.0f, nextAfterOne, false, false, true},
        {2.0f, 1.0f, false, true, false},
        {1.0f, 2.0f, false, false, true},
        {0.0f, -0.0f, true, false, true},
        {-3.5f, -3.5f, true, false, true},
        {-1.0f, 1.0f, false, false, true},
    };
    for (const FloatCase& c : cases) {
        // std::to_string prints six decimals, so the rows that compare 1 with its neighbour read
        // 1.000000 vs 1.000000 in a failure message.
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        EXPECT_EQ(FloatExtensions::EqualTo(c.a, c.b), c.equal);
        EXPECT_EQ(FloatExtensions::GreaterThan(c.a, c.b), c.greater);
        EXPECT_EQ(FloatExtensions::LessThan(c.a, c.b), c.less);
    }
}

TEST(FloatExtensionsTest, ADifferenceOfExactlyEpsilonIsNotEqual) {
    // The limits are strict: at a gap of exactly one epsilon none of the three comparisons holds,
    // so a negated comparison cannot stand in for its opposite.
    const float epsilon = FloatExtensions::Epsilon();
    EXPECT_FALSE(FloatExtensions::EqualTo(epsilon, 0.0f));
    EXPECT_FALSE(FloatExtensions::GreaterThan(epsilon, 0.0f));
    EXPECT_FALSE(FloatExtensions::LessThan(epsilon, 0.0f));
    EXPECT_TRUE(FloatExtensions::GreaterThan(2 * epsilon, 0.0f));
}

// ---- large numbers -------------------------------------------------------------------------------

TEST(IntegerExtensionsTest, LargeIntToStringTruncatesToOneDigitAfterThePoint) {
    // The tenth is cut, not rounded: 1099 gives 1.0K where rounding would give 1.1K, and 999999
    // stays at 999.9K.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1.0K"},
        {1099, "1.0K"},
        {1234, "1.2K"},
        {9999, "9.9K"},
        {12345, "12.3K"},
        {100000, "100.0K"},
        {999999, "999.9K"},
        {1000000, "1.0M"},
        {1999999, "1.9M"},
        {123456789, "123.4M"},
        {999999999, "999.9M"},
        {1000000000, "1.0B"},
        {2147483647, "2.1B"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(IntegerExtensions::LargeIntToString(value), text) << value;
}

TEST(IntegerExtensionsTest, ANegativeValueShowsItsMagnitudeWithALeadingMinus) {
    // INT_MIN is the hard row: its magnitude 2147483648 does not fit in an int, so negating the
    // value as an int would overflow.
    const std::pair<int, const char*> cases[] = {
        {-1, "-1"},
        {-999, "-999"},
        {-1000, "-1.0K"},
        {-1500, "-1.5K"},
        {-999999, "-999.9K"},
        {-1000000, "-1.0M"},
        {INT_MIN, "-2.1B"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(IntegerExtensions::LargeIntToString(value), text) << value;
}

// ---- ordinals ------------------------------------------------------------------------------------

TEST(StringExtensionsTest, GetOrdinalSuffixAppendsTheEnglishSuffix) {
    // The last two digits go before the last one: 11 and 1011 take th, while 21 and 101 take st. A
    // negative number is judged by its magnitude, so -102 ends like 102.
    const std::pair<int, const char*> cases[] = {
        {0, "0th"},       {1, "1st"},       {2, "2nd"},       {3, "3rd"},         {4, "4th"},
        {11, "11th"},     {12, "12th"},     {13, "13th"},     {21, "21st"},       {22, "22nd"},
        {23, "23rd"},     {101, "101st"},   {111, "111th"},   {112, "112th"},     {113, "113th"},
        {123, "123rd"},   {1011, "1011th"}, {-1, "-1st"},     {-11, "-11th"},     {-102, "-102nd"},
        {INT_MAX, "2147483647th"},          {INT_MIN, "-2147483648th"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(StringExtensions::GetOrdinalSuffix(number), text) << number;
}

// ---- diacritics ----------------------------------------------------------------------------------

struct TextCase {
    const char* what;
    std::u16string text;
    std::u16string expected;
};

TEST(StringExtensionsTest, RemoveDiacriticsDropsNonSpacingMarksOfTheDecomposition) {
    // The result can be shorter or longer than the input: e plus U+0301 shrinks to one unit, and
    // one Hangul syllable grows to three. Dotless ı comes out as i, while ø and Ł stay.
    const TextCase cases[] = {
        {"Turkish word", u"ağaçlı", u"agacli"},
        {"dotted capital I", u"İstanbul", u"Istanbul"},
        {"precomposed e acute", u"é", u"e"},
        {"already decomposed e acute", u"e\u0301", u"e"},
        {"several marks on one letter", u"Tiếng Việt", u"Tieng Viet"},
        {"capitals", u"ÇĞÖŞÜ ÀÉÎÕÑ", u"CGOSU AEION"},
        {"no marks", u"Coaster 2000!", u"Coaster 2000!"},
        {"empty", u"", u""},
        {"letters without a decomposition stay", u"Straße ø Łódź", u"Straße ø Łodz"},
        {"no recomposition", u"한", u"\u1112\u1161\u11AB"},
        {"surrogate pair kept", u"a\U0001F600b", u"a\U0001F600b"},
        // Unit by unit: a mark outside the basic plane is two surrogate units, and those are kept.
        {"astral mark kept", u"a\U0001D167", u"a\U0001D167"},
        {"lone surrogate kept", std::u16string(1, u'\xD800') + u"é", std::u16string(1, u'\xD800') + u"e"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(StringExtensions::RemoveDiacritics(std::u16string_view(c.text)), c.expected) << c.what;
    }
}

TEST(StringExtensionsTest, RemoveDiacriticsOnUtf8Text) {
    EXPECT_EQ(StringExtensions::RemoveDiacritics(std::string_view("ağaçlı")), "agacli");
    EXPECT_EQ(StringExtensions::RemoveDiacritics(std::string_view("José Müller")), "Jose Muller");
    EXPECT_EQ(StringExtensions::RemoveDiacritics(std::string_view("plain")), "plain");
    // A malformed byte is replaced, never read past.
    EXPECT_EQ(StringExtensions::RemoveDiacritics(std::string_view("a\xff")), "a\xEF\xBF\xBD");
}

}  // namespace
