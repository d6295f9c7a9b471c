// The check every asset fuzz target makes: any bytes load or give one line; a loaded asset written back loads
// again to the same asset (the same text a second time).
#pragma once

#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

template <class Parse, class Write>
void AssetRoundTrip(const std::uint8_t* data, std::size_t size, Parse parse, Write write) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto loaded = parse(text, std::string("fuzz.json"));
    if (!loaded.ok()) {
        FUZZ_CHECK(IsOneLine(loaded.error));
        FUZZ_CHECK(loaded.error.starts_with("fuzz.json"));
        return;
    }
    const std::string written = write(*loaded.asset);
    const auto again = parse(written, std::string("written.json"));
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(write(*again.asset) == written);
}

}  // namespace fuzz
