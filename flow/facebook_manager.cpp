/*
 * Awake branches on whether the SDK outlived an earlier scene: if so it only activates the app and
 * registers a new hide callback, otherwise it starts initialisation and activation waits for
 * InitCallback.
 */
#include "flow/facebook_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/social_sdk.h"

#include <utility>

void FacebookManager::Awake() {
    const engine::Ref<engine::Object> self(this);
    auto onHideGame = [this](bool isGameShown) { OnHideGame(isGameShown); };
    if (engine::SocialSdk::IsInitialized()) {
        engine::SocialSdk::ActivateApp();
        // The SDK drops the callback of the manager a reload destroyed: this one takes it over.
        engine::SocialSdk::SetHideGameCallback(self, std::move(onHideGame));
        return;
    }
    engine::SocialSdk::Init(self, [this] { InitCallback(); }, std::move(onHideGame));
}

void FacebookManager::InitCallback() {
    // The callback can also arrive after a failed start, so the state is asked for again before
    // activating.
    if (engine::SocialSdk::IsInitialized()) {
        engine::SocialSdk::ActivateApp();
        engine::Log::Debug("social SDK initialised");
    } else {
        engine::Log::Debug("social SDK failed to initialise");
    }
}

void FacebookManager::OnHideGame(bool isGameShown) { world().time().timeScale = isGameShown ? 1.0f : 0.0f; }
