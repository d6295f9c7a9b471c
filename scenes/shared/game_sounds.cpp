#include "scenes/shared/game_sounds.h"

#include "data/data_manager.h"
#include "data/upgrade_manager.h"
#include "engine/core/time.h"
#include "flow/game_play_manager.h"
#include "scenes/shared/play_sound.h"
#include "scenes/shared/sound_settings.h"

#include <algorithm>
#include <cmath>

using sounds::Sound;

namespace {
// A burst's chime climbs a major scale, an octave at most.
constexpr int ScaleSteps[] = {0, 2, 4, 5, 7, 9, 11, 12};
constexpr long long MaxCoinGain = 10;
}  // namespace

namespace scenes {

void GameSounds::Start() {
    SoundSettings::Apply();
    // The start page's music; already playing after a reload, it just goes on.
    engine::Audio::PlayMusic(sounds::Id(Sound::MusicStart), musicFadeSeconds);
    lastCurrency = DataManager::Currency();
    DataManager::OnCurrencyUpdate.Subscribe(this, &GameSounds::OnCurrencyUpdate);
    if (missing.Check(*this, GamePlayManager::Instance, "GameSounds has no GamePlayManager in the scene")) {
        GamePlayManager::Instance->OnGameStart.Subscribe(this, &GameSounds::OnGameStart);
        GamePlayManager::Instance->OnLevelEnd.Subscribe(this, &GameSounds::OnLevelEnd);
    }
    if (UpgradeManager::Instance) UpgradeManager::Instance->OnUpgrade.Subscribe(this, &GameSounds::OnUpgrade);
}

void GameSounds::OnGameStart() { engine::Audio::PlayMusic(sounds::Id(Sound::MusicPlay), musicFadeSeconds); }

void GameSounds::OnLevelEnd(bool completed) {
    PlaySound(completed ? Sound::Win : Sound::Lose, 0.8f);
    // Back to the start page's calm loop, slowly, under the jingle.
    engine::Audio::PlayMusic(sounds::Id(Sound::MusicStart), 2 * musicFadeSeconds);
}

void GameSounds::OnUpgrade(UpgradeTypes) { PlaySound(Sound::Purchase, 0.7f); }

void GameSounds::OnCurrencyUpdate() {
    const int currency = DataManager::Currency();
    const long long gain = static_cast<long long>(currency) - lastCurrency;
    lastCurrency = currency;
    // Coins arrive one (a knock) or ten (a win) at a time; a purchase or a level's grant of coins is no coin.
    if (gain < 1 || gain > MaxCoinGain) return;
    const float now = time().time;
    burstCount = now - lastCoinTime > burstGap ? 0 : burstCount + 1;
    lastCoinTime = now;
    const int step = ScaleSteps[std::min<std::size_t>(static_cast<std::size_t>(burstCount), std::size(ScaleSteps) - 1)];
    PlaySound(Sound::CoinArrive, 0.45f, std::exp2(static_cast<float>(step) / 12.0f));
}

}  // namespace scenes
