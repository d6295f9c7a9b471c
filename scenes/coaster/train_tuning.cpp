/*
 * Scales the train's speeds from a snapshot: Awake stores each wagon's configured pair, Start
 * subscribes to the game start, and the handler sets the stored speeds times the upgrade factor.
 * Since the stored pairs stay as they were, a repeated start does not compound the factor.
 */
#include "scenes/coaster/train_tuning.h"

#include "data/upgrade_manager.h"
#include "flow/game_play_manager.h"
#include "ride/wagon.h"
#include "scenes/shared/upgrade_effects.h"

namespace scenes {

void TrainTuning::Awake() {
    for (const engine::Ref<Wagon>& wagon : Wagons) {
        // An empty place still gets a zero pair, so bases keeps the same indices as Wagons.
        bases.push_back(wagon ? Base{wagon->StartSpeed, wagon->MaxSpeed} : Base{0, 0});
    }
}

void TrainTuning::Start() {
    if (!missing.Check(*this, GamePlayManager::Instance, "TrainTuning has no GamePlayManager in the scene")) return;
    GamePlayManager::Instance->OnGameStart.Subscribe(this, &TrainTuning::OnGameStart);
}

void TrainTuning::OnGameStart() {
    const float factor = SpeedFactor(UpgradeManager::Instance.get());
    for (std::size_t i = 0; i < Wagons.size() && i < bases.size(); ++i) {
        if (!missing.Check(*this, Wagons[i], "TrainTuning has an empty place in Wagons")) continue;
        Wagons[i]->SetCruise(bases[i].start * factor, bases[i].max * factor);
    }
}

}  // namespace scenes
