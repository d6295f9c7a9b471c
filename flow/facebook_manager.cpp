#include "flow/facebook_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/social_sdk.h"

void FacebookManager::Awake() {
    if (engine::SocialSdk::IsInitialized()) {
        engine::SocialSdk::ActivateApp();
        return;
    }
    // The SDK drops both callbacks once this manager is gone (a reloaded scene).
    engine::SocialSdk::Init(
        engine::Ref<engine::Object>(this), [this] { InitCallback(); },
        [this](bool isGameShown) { OnHideGame(isGameShown); });
}

void FacebookManager::InitCallback() {
    if (engine::SocialSdk::IsInitialized()) {
        engine::SocialSdk::ActivateApp();
        engine::Log::Debug("social SDK initialised");
    } else {
        engine::Log::Debug("social SDK failed to initialise");
    }
}

void FacebookManager::OnHideGame(bool isGameShown) { world().time().timeScale = isGameShown ? 1.0f : 0.0f; }
