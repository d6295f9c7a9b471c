/*
 * Strips accents from text and puts English ordinal endings on numbers. The UTF-8 overload
 * converts to UTF-16, hands over to the UTF-16 overload and converts back, so the stripping rules
 * live in one place. That overload decomposes letters into base and marks, then copies the units
 * that are not non-spacing marks. ICU failures surface as exceptions.
 */
#include "toolkit/extensions/string_extensions.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace VelkTools::Extentions {

namespace {

constexpr char16_t DotlessI = u'\u0131';

const icu::Normalizer2& Decomposition() {
    // The instance belongs to ICU and must not be deleted. Should the loading throw, the static
    // stays uninitialised and the next call tries again.
    static const icu::Normalizer2* const nfd = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* instance = icu::Normalizer2::getNFDInstance(status);
        if (U_FAILURE(status) || !instance) {
            throw std::runtime_error(std::string("the Unicode decomposition data cannot be loaded: ") + u_errorName(status));
        }
        return instance;
    }();
    return *nfd;
}

bool IsAscii(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; });
}

}  // namespace

std::u16string StringExtensions::RemoveDiacritics(std::u16string_view text) {
    // Plain ASCII has nothing to decompose, no marks and no dotless i.
    if (IsAscii(text)) return std::u16string(text);
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("RemoveDiacritics: the text is longer than 2^31 - 1 UTF-16 units");
    }
    // A read-only alias: the input is not copied into the library's string.
    const icu::UnicodeString source(false, text.data(), static_cast<std::int32_t>(text.size()));
    icu::UnicodeString decomposed;
    UErrorCode status = U_ZERO_ERROR;
    Decomposition().normalize(source, decomposed, status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("RemoveDiacritics: decomposition failed: ") + u_errorName(status));
    }
    // Nothing is recomposed afterwards: U+00E9 becomes e plus U+0301 and ends as e, while a Hangul
    // syllable stays split into its jamo.
    std::u16string result;
    result.reserve(static_cast<std::size_t>(decomposed.length()));
    const char16_t* units = decomposed.getBuffer();
    for (std::int32_t i = 0; i < decomposed.length(); ++i) {
        const char16_t unit = units[i];
        // Unit by unit: a lone surrogate's category is "surrogate", so surrogate pairs pass unchanged.
        if (u_charType(unit) == U_NON_SPACING_MARK) continue;
        // Dotless i has no decomposition, so it is mapped to i by hand.
        result += unit == DotlessI ? u'i' : unit;
    }
    return result;
}

std::string StringExtensions::RemoveDiacritics(std::string_view utf8Text) {
    if (utf8Text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("RemoveDiacritics: the text is longer than 2^31 - 1 bytes");
    }
    const icu::UnicodeString wide =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8Text.data(), static_cast<std::int32_t>(utf8Text.size())));
    // The view borrows wide's buffer, so wide must outlive the call, and the length is passed
    // because getBuffer does not promise a terminator.
    const std::u16string stripped =
        RemoveDiacritics(std::u16string_view(wide.getBuffer(), static_cast<std::size_t>(wide.length())));
    std::string result;
    icu::UnicodeString(false, stripped.data(), static_cast<std::int32_t>(stripped.size())).toUTF8String(result);
    return result;
}

std::string StringExtensions::GetOrdinalSuffix(int num) {
    std::string text = std::to_string(num);
    const auto endsWith = [&text](std::string_view tail) { return text.ends_with(tail); };
    // The teens are tested first, or 11 would match the 1 below and read 11st; going by the last
    // digits, 112 gives 112th and 21 gives 21st.
    if (endsWith("11") || endsWith("12") || endsWith("13")) return text + "th";
    if (endsWith("1")) return text + "st";
    if (endsWith("2")) return text + "nd";
    if (endsWith("3")) return text + "rd";
    return text + "th";
}

}  // namespace VelkTools::Extentions
