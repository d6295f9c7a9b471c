/*
 * Polls the first wagon of each group every frame and calls LevelCompleted once the last group is
 * in. FinishGroup latches a group in `finished`, and `ended` stops the polling for good, whether
 * Update or the manager's OnLevelEnd sets it.
 */
#include "scenes/coaster/level_end.h"

#include "flow/game_play_manager.h"
#include "ride/roller_coaster.h"
#include "ride/wagon.h"

namespace scenes {

namespace {
constexpr const char* NoCoaster = "CoasterLevelEnd has no Coaster";
constexpr const char* NoWagons = "CoasterLevelEnd: the Coaster has no wagons in LevelWagons";
constexpr const char* NoLeader = "CoasterLevelEnd: a group of LevelWagons has no first wagon";
constexpr const char* NoGamePlay = "CoasterLevelEnd has no GamePlayManager in the scene";
}  // namespace

// The flag alone would not do: FinishGroup clears it on followers that stand short of the path's
// end.
bool CoasterLevelEnd::HasFinished(const Wagon& wagon) {
    return !wagon.isWagonOnRoad && wagon.ReachedPathEnd();
}

void CoasterLevelEnd::Start() {
    if (missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) {
        GamePlayManager::Instance->OnLevelEnd.Subscribe(this, &CoasterLevelEnd::OnLevelEnd);
    }
}

void CoasterLevelEnd::OnLevelEnd(bool) { ended = true; }

void CoasterLevelEnd::Update() {
    if (ended || !missing.Check(*this, Coaster, NoCoaster)) return;
    const std::vector<WagonList>& groups = Coaster->LevelWagons;
    if (!missing.Check(*this, !groups.empty(), NoWagons)) return;
    finished.resize(groups.size(), false);
    bool all = true;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (finished[i]) continue;
        const std::vector<engine::Ref<Wagon>>& wagons = groups[i].Wagons;
        // A group without a leader keeps `all` false, so the level cannot complete around it,
        // while the groups after it are still checked.
        if (!missing.Check(*this, !wagons.empty() && wagons.front(), NoLeader)) {
            all = false;
            continue;
        }
        if (HasFinished(*wagons.front())) {
            FinishGroup(i);
        } else {
            all = false;
        }
    }
    if (!all) return;
    ended = true;
    if (missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) GamePlayManager::Instance->LevelCompleted();
}

// Runs once per group, since Update skips latched ones, so the coaster gets one
// OnWagonFinishedPath per wagon: three for a train of three.
void CoasterLevelEnd::FinishGroup(std::size_t group) {
    finished[group] = true;
    for (const engine::Ref<Wagon>& wagon : Coaster->LevelWagons[group].Wagons) {
        if (!wagon) continue;
        // The train stops as one: the wagons behind the first stay where they are, clear of it.
        wagon->isWagonOnRoad = false;
        Coaster->OnWagonFinishedPath();
    }
}

}  // namespace scenes
