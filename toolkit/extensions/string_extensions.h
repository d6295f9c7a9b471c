// Text operations for labels: accents stripped for plain-letter display, and English ordinals ("22nd").
#pragma once

#include <string>
#include <string_view>

namespace VelkTools::Extentions {

class StringExtensions {
public:
    // Canonical decomposition (NFD), then every UTF-16 unit that is a non-spacing mark is dropped, unit by
    // unit (surrogate units are kept), without recomposing; finally dotless "ı" becomes "i".
    // "ağaçlı" gives "agacli", "İstanbul" gives "Istanbul".
    static std::u16string RemoveDiacritics(std::u16string_view text);
    // The same for UTF-8 text; malformed bytes come back as U+FFFD.
    static std::string RemoveDiacritics(std::string_view utf8Text);

    // The number followed by its English ordinal suffix: 1st, 22nd, 113th, -1st.
    static std::string GetOrdinalSuffix(int num);
};

}  // namespace VelkTools::Extentions
