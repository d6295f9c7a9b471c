/*
 * Setup goes ahead only when Publish succeeds, so a later duplicate changes neither device
 * settings nor analytics.
 */
#include "flow/game_manager.h"

#include "engine/core/world.h"
#include "engine/platform/analytics.h"
#include "engine/core/device_settings.h"

void GameManager::Awake() {
    if (!Publish()) return;
    world().DontDestroyOnLoad(sceneObject());
    world().device().targetFrameRate = 60;
    world().device().sleepTimeout = engine::DeviceSettings::NeverSleep;
    engine::Analytics::Initialize();
}
