/*
 * Stretches a box between two transforms. Start does it once; after that LateUpdate compares the
 * ends' parent chains with the snapshot in ends and calls Stretch only on a difference. Stretch
 * takes a new snapshot through NoteEnds, then sets position, rotation and z scale.
 */
#include "scenes/sling/band.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace scenes {

void SlingBand::LateUpdate() {
    if (EndsMoved()) Stretch();
}

bool SlingBand::EndsMoved() const {
    std::size_t link = 0;
    for (const engine::Transform* end : {From.get(), To.get()}) {
        for (const engine::Transform* t = end; t; t = t->parent(), ++link) {
            if (link == ends.size() || ends[link].transform != t || ends[link].changes != t->changeCount()) return true;
        }
    }
    // A chain shorter than noted counts as moved; so does an empty list, which lets Stretch run
    // and report when both ends are null.
    return link != ends.size() || ends.empty();
}

void SlingBand::NoteEnds() {
    ends.clear();
    for (const engine::Transform* end : {From.get(), To.get()}) {
        for (const engine::Transform* t = end; t; t = t->parent()) ends.push_back({t, t->changeCount()});
    }
}

void SlingBand::Stretch() {
    if (!From || !To) {
        if (!reportedEnds) {
            reportedEnds = true;
            engine::Log::Error(name() + ": SlingBand has no From or To; the band is not stretched");
        }
        return;
    }
    // Noted before the early return below, so ends that coincide are not tried again until one
    // moves.
    NoteEnds();
    const glm::vec3 from = From->position();
    const glm::vec3 to = To->position();
    const glm::vec3 span = to - from;
    const float length = glm::length(span);
    transform().SetPosition((from + to) * 0.5f);
    // Avoids dividing by zero; rotation and scale keep their last values.
    if (length < 1e-4f) return;
    const glm::vec3 direction = span / length;
    const float degrees = 180.0f / glm::pi<float>();
    // Positive x pitches the front down, so a band rising to its end pitches negative.
    const float pitch = -std::asin(glm::clamp(direction.y, -1.0f, 1.0f)) * degrees;
    const float yaw = std::atan2(direction.x, direction.z) * degrees;
    transform().SetRotation(engine::Euler(pitch, yaw, 0));
    // A span of (0, 3, 4) gives length 5, pitch about -36.9 and yaw 0.
    transform().SetLocalScale({1, 1, length});
}

}  // namespace scenes
