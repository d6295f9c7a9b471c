#include "flow/ui_game_end.h"

#include "flow/game_play_manager.h"

namespace {
constexpr const char* NoGamePlay = "UIGameEnd finds no GamePlayManager in the scene";
constexpr const char* NoSuccess = "UIGameEnd has no SuccessUI object";
constexpr const char* NoFail = "UIGameEnd has no FailUI object";
}  // namespace

void UIGameEnd::OnNextButtonTap() {
    if (missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) GamePlayManager::Instance->LoadMainMenu(true);
}

void UIGameEnd::OnRetryButtonTap() {
    if (missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) GamePlayManager::Instance->LoadMainMenu(false);
}

void UIGameEnd::Initialize(bool isWin) {
    // The shown variant goes on first, so the page is never empty in between.
    if (isWin) {
        if (missing.Check(*this, SuccessUI, NoSuccess)) SuccessUI->SetActive(true);
        if (missing.Check(*this, FailUI, NoFail)) FailUI->SetActive(false);
    } else {
        if (missing.Check(*this, FailUI, NoFail)) FailUI->SetActive(true);
        if (missing.Check(*this, SuccessUI, NoSuccess)) SuccessUI->SetActive(false);
    }
}
