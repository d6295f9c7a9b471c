/*
 * Shows one of two result variants and leaves the level through GamePlayManager::LoadMainMenu. The
 * result recorded comes from the button tapped, not from the value given to Initialize, so each
 * button belongs in its matching variant.
 */
#include "flow/ui_game_end.h"

#include "flow/game_play_manager.h"

namespace {
constexpr const char* NoGamePlay = "UIGameEnd finds no GamePlayManager in the scene";
}  // namespace

void UIGameEnd::Awake() {
    engine::RequireConfigured(*this, "UIGameEnd", {{SuccessUI, "SuccessUI object"}, {FailUI, "FailUI object"}});
}

void UIGameEnd::OnNextButtonTap() {
    if (missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) GamePlayManager::Instance->LoadMainMenu(true);
}

void UIGameEnd::OnRetryButtonTap() {
    if (missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) GamePlayManager::Instance->LoadMainMenu(false);
}

void UIGameEnd::Initialize(bool isWin) {
    // The shown variant goes on first, so the page is never empty in between.
    if (isWin) {
        // Each reference is tested separately, so an unset variant does not keep the other from
        // being switched.
        if (SuccessUI) SuccessUI->SetActive(true);
        if (FailUI) FailUI->SetActive(false);
    } else {
        if (FailUI) FailUI->SetActive(true);
        if (SuccessUI) SuccessUI->SetActive(false);
    }
}
