// The names of the player's persisted values; each constant's value is its own name.
#pragma once

#include <string_view>

// Gathers the keys of the player's stored values in one place, so that readers and writers spell
// them alike. DataManager uses six of them, each with a default for a missing key. Changing a
// string orphans what was saved under the old one: with a new Currency string,
// DataManager::Currency would return DefaultCurrencyAmount until the next write. Market choices,
// unlock flags and upgrade levels build their keys elsewhere, from a prefix and a name.
struct PlayerPrefKeys {
    static constexpr std::string_view Version = "Version";
    static constexpr std::string_view Vibration = "Vibration";
    static constexpr std::string_view PlayerName = "PlayerName";
    static constexpr std::string_view Currency = "Currency";
    static constexpr std::string_view UnlockCost = "UnlockCost";
    static constexpr std::string_view SelectedGameMode = "SelectedGameMode";
    static constexpr std::string_view Tutorial = "Tutorial";
    static constexpr std::string_view PlayerLevel = "PlayerLevel";
    static constexpr std::string_view PlayerZone = "PlayerZone";
    static constexpr std::string_view PlayerPlayCount = "PlayerPlayCount";
    static constexpr std::string_view PlayerLeague = "PlayerLeague";
    static constexpr std::string_view PlayerDivision = "PlayerDivision";
    static constexpr std::string_view PlayerLeaguePoints = "PlayerLeaguePoints";
    static constexpr std::string_view FollowerNumber = "FollowerNumber";
    static constexpr std::string_view PlayerId = "PlayerId";
    static constexpr std::string_view HashtagTutorial = "HashtagTutorial";
    static constexpr std::string_view GiftBoxPopup = "GiftBoxPopup";
    static constexpr std::string_view NewEnviPopup = "NewEnviPopup";
    static constexpr std::string_view DayNo = "DayNo";
    static constexpr std::string_view Nexttime = "Nexttime";
    static constexpr std::string_view PlayerBadge = "PlayerBadge";
};
