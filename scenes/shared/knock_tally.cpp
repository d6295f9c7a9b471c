/*
 * Counts props and knocks by kind and logs the totals when the level ends. AddProp and Knocked
 * both go through KindOf, which finds or creates the entry, so they may come in either order.
 */
#include "scenes/shared/knock_tally.h"

#include "engine/core/log.h"
#include "flow/game_play_manager.h"

namespace scenes {

void KnockTally::AddProp(std::string_view name) { ++KindOf(name).count; }

void KnockTally::Knocked(std::string_view name) { ++KindOf(name).knocked; }

// A kind is the props' name without its number: "Crate12" is a "Crate".
KnockTally::Kind& KnockTally::KindOf(std::string_view propName) {
    std::string_view name = propName;
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);
    for (Kind& kind : kinds) {
        if (kind.name == name) return kind;
    }
    // The reference points into a vector that may move when it grows, so use it before the next
    // KindOf call.
    return kinds.emplace_back(Kind{std::string(name)});
}

void KnockTally::Start() {
    if (!missing.Check(*this, GamePlayManager::Instance, "KnockTally has no GamePlayManager in the scene")) return;
    GamePlayManager::Instance->OnLevelEnd.Subscribe(this, &KnockTally::OnLevelEnd);
}

void KnockTally::OnLevelEnd(bool) {
    for (const Kind& kind : kinds) {
        engine::Log::Debug("knocked " + kind.name + " " + std::to_string(kind.knocked) + " of " +
                           std::to_string(kind.count));
    }
}

}  // namespace scenes
