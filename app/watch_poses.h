// The end of a run's trace: where each live object of a watched name stands, so a test can read the poses.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// One line {"frame":..,"t":..,"type":"pose","name":NAME,"position":[x,y,z]} (world position) per live scene
// object named in `names`, name by name in the order given (a repeated name once), objects in creation order.
// Templates are not in the scene and are left out.
void WritePoses(engine::World& world, const std::vector<std::string>& names, std::ostream& out);

}  // namespace app
