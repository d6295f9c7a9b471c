/*
 * Fills both labels when the object is enabled and not again while it stays up, so the landing
 * must be recorded before the page shows.
 */
#include "scenes/screens/end_stats.h"

#include "engine/core/scene_object.h"

#include <cmath>
#include <string>

namespace scenes {

void EndStats::OnEnable() {
    if (!missing.Check(*this, Record, "EndStats has no Record")) return;
    const bool flew = Record->landed();
    if (missing.Check(*this, Distance, "EndStats has no Distance label")) {
        Distance->sceneObject().SetActive(flew);
        if (flew) Distance->text = "DISTANCE " + std::to_string(static_cast<int>(std::floor(Record->distance()))) + " m";
    }
    if (missing.Check(*this, Best, "EndStats has no Best label")) {
        const int best = FlightRecord::BestDistance();
        // Without a flight, an earlier best still shows; with neither, the label hides.
        Best->sceneObject().SetActive(flew || best > 0);
        Best->text = Record->isNewBest() ? "NEW BEST!" : "BEST " + std::to_string(best) + " m";
    }
}

}  // namespace scenes
