#include "flow/game_manager.h"

#include "engine/core/world.h"
#include "engine/platform/analytics.h"
#include "engine/core/device_settings.h"

void GameManager::Awake() {
    if (Instance) {
        world().Destroy(*this);  // the component only: the copy that came with a reload
        return;
    }
    Instance = engine::Ref<GameManager>(this);
    world().DontDestroyOnLoad(sceneObject());
    world().device().targetFrameRate = 60;
    world().device().sleepTimeout = engine::DeviceSettings::NeverSleep;
    engine::Analytics::Initialize();
}
