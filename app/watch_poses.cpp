/*
 * Writes poses as one JSON object a line. The whole object list is scanned again for each distinct
 * name, which is what groups the lines by name.
 */
#include "app/watch_poses.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

namespace app {

void WritePoses(engine::World& world, const std::vector<std::string>& names, std::ostream& out) {
    const engine::Time& clock = world.time();
    for (auto name = names.begin(); name != names.end(); ++name) {
        // Searches only the entries before this one: in A, B, A the third finds the first and is
        // skipped.
        if (std::find(names.begin(), name, *name) != name) continue;
        for (const auto& object : world.objects().all()) {
            if (!object->IsAlive() || object->isTemplate() || object->name() != *name) continue;
            const glm::vec3 at = object->transform().position();
            // The same field order as every other line of the trace: frame, t, type, then by name.
            nlohmann::ordered_json line;
            // ordered_json keeps the order of insertion; plain json would sort the keys.
            line["frame"] = clock.frameCount;
            line["t"] = static_cast<double>(clock.time);
            line["type"] = "pose";
            line["name"] = *name;
            line["position"] = {at.x, at.y, at.z};
            // With replace, invalid UTF-8 in a name becomes U+FFFD, where the default handler
            // would throw.
            out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        }
    }
}

}  // namespace app
