// The scene's "UpgradeManager": every game's upgrades, loaded from the shipped upgrade files.
#pragma once

class UpgradeManager;

namespace engine {
class World;
}

namespace scenes {

// A missing or broken upgrade file is logged (naming the file) and leaves the manager without upgrades; the
// wagons and buttons that need one report it themselves.
UpgradeManager& BuildUpgradeManager(engine::World& world);

}  // namespace scenes
