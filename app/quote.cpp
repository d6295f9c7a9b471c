/*
 * Copies the text byte by byte between single quotes: a tab becomes \x09, while bytes from 0x80 up
 * pass unchanged, so UTF-8 stays readable.
 */
#include "app/quote.h"

namespace app {

std::string Quote(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string quoted = "'";
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control
        // character.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            quoted += "\\x";
            quoted += hex[byte >> 4];
            quoted += hex[byte & 0xf];
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

}  // namespace app
