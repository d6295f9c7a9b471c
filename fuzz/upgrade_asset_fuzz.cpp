// Fuzzes the upgrade asset parser and its write-back: see asset_round_trip.h.
#include "data/asset_file.h"
#include "fuzz/asset_round_trip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::AssetRoundTrip(data, size, ParseUpgradeAsset, [](const auto& asset) { return UpgradeAssetText(asset); });
    return 0;
}
