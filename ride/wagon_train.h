// A wagon's train: the cars the wagon-count upgrade puts behind it, the seats they bring and the passengers
// cloned onto them. Both kinds of wagon build theirs with it, each naming its kind in what it reports missing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

class Npc;
class WagonPart;

class WagonTrain {
public:
    // `wagonKind` ("Wagon", ...) starts each text it logs about missing scene data; it must outlive the train.
    explicit WagonTrain(const char* wagonKind) : kind(wagonKind) {}

    // The most cars a wagon pulls, whatever the WagonCount level says: the coaster game's ten million coins
    // buy 27 levels on one start page, and two trains of 30 cars (about 55 m each) still fit its track and
    // look like trains. A hand-edited level of 100000 builds these 30 and starts as fast as any.
    static constexpr int MaxCars = 30;

    // The wagon's own seats first, then one car behind it per WagonCount level, at most MaxCars. Stops at the
    // first car the template cannot give.
    void Build(const engine::Component& wagon, const std::vector<engine::Ref<engine::Transform>>& firstSeats,
               const engine::Ref<WagonPart>& partTemplate);
    // The car a raised WagonCount level adds; null when the level or the template is missing, or the train
    // has MaxCars already.
    WagonPart* AddNextPart(const engine::Component& wagon, const engine::Ref<WagonPart>& partTemplate);
    // Clones a random passenger onto `seat`; null (logged once) without a seat, an ActorManager or a passenger.
    Npc* SeatPassenger(const engine::Component& wagon, const engine::Ref<engine::Transform>& seat);

    // All seats: the wagon's own, then each car's, in the order the cars were added.
    const std::vector<engine::Ref<engine::Transform>>& seats() const { return seatList; }
    // The cars cloned so far, in the order they were added.
    const std::vector<engine::Ref<WagonPart>>& parts() const { return partList; }

private:
    int WagonCountLevel(const engine::Component& wagon);
    // Whether `reference` is there; logs "<kind> <lack>" once for this wagon when it is not.
    template <class Reference>
    bool Has(const engine::Component& wagon, const Reference& reference, std::string_view lack);
    // Clones car number k behind the wagon and appends its seats; null when the template is missing.
    WagonPart* AddPart(const engine::Component& wagon, const engine::Ref<WagonPart>& partTemplate, int k);

    const char* kind;
    glm::vec3 partInitial{0, 0, -3.2f};
    float partOffset = -1.8f;
    std::vector<engine::Ref<engine::Transform>> seatList;
    std::vector<engine::Ref<WagonPart>> partList;
    engine::MissingReference missing;
};
