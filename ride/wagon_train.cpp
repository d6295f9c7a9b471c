/*
 * Grows a wagon's train from a template car, collects the seats into one list and clones
 * passengers onto them. Build and AddNextPart both take the car count from the WagonCount level
 * and leave the cloning to AddPart, which extends the seat list and the car list together. Lookups
 * that can fail go through Has, which reports the lack and lets the caller return early.
 */
#include "ride/wagon_train.h"

#include "data/upgrade_manager.h"
#include "engine/core/world.h"
#include "ride/actor_manager.h"
#include "ride/npc.h"
#include "ride/wagon_part.h"

#include <algorithm>
#include <string>

namespace {
// What the scene data may lack, after the wagon's kind.
constexpr std::string_view NoWagonCount = "has no WagonCount upgrade to read (UpgradeManager missing or without it)";
constexpr std::string_view NoCarTemplate = "has no WagonPartTemplate";
constexpr std::string_view NoActors = "has no ActorManager in the scene to seat passengers";
constexpr std::string_view NoPassenger = "has no passenger template to clone; the seat stays empty";
constexpr std::string_view NoSeat = "has no seat at one of its seat positions";
}  // namespace

// A template, so that a raw pointer and an engine::Ref pass through the same test; either needs
// only a conversion to bool.
template <class Reference>
bool WagonTrain::Has(const engine::Component& wagon, const Reference& reference, std::string_view lack) {
    const bool present = static_cast<bool>(reference);
    if (!present) missing.Report(wagon, std::string(kind) + " " + std::string(lack));
    return present;
}

void WagonTrain::Build(const engine::Component& wagon, const std::vector<engine::Ref<engine::Transform>>& firstSeats,
                       const engine::Ref<WagonPart>& partTemplate) {
    seatList.insert(seatList.end(), firstSeats.begin(), firstSeats.end());
    // Level 5 gives 5 cars and level 45 gives 30; at level 0 the loop never runs and only the
    // wagon's own seats remain.
    const int cars = std::min(WagonCountLevel(wagon), MaxCars);
    for (int k = 0; k < cars; ++k) {
        if (!AddPart(wagon, partTemplate, k)) break;
    }
}

WagonPart* WagonTrain::AddNextPart(const engine::Component& wagon, const engine::Ref<WagonPart>& partTemplate) {
    // The level has already been raised here, so the new car's index is one below it: level 3
    // gives k = 2, behind cars 0 and 1.
    const int k = WagonCountLevel(wagon) - 1;
    if (k >= MaxCars || partList.size() >= static_cast<std::size_t>(MaxCars)) return nullptr;
    return AddPart(wagon, partTemplate, k);
}

int WagonTrain::WagonCountLevel(const engine::Component& wagon) {
    UpgradeBase* const upgrade =
        UpgradeManager::Instance ? UpgradeManager::Instance->FindUpgrade(UpgradeTypes::WagonCount) : nullptr;
    if (!Has(wagon, upgrade, NoWagonCount)) return 0;
    return upgrade->Level();
}

// The index alone sets the place: k = 0 sits at z = -3.2, k = 1 at -5.0, k = 2 at -6.8. The wagon
// is the clone's parent, so the car moves with it.
WagonPart* WagonTrain::AddPart(const engine::Component& wagon, const engine::Ref<WagonPart>& partTemplate, int k) {
    if (!Has(wagon, partTemplate, NoCarTemplate)) return nullptr;
    WagonPart& part = wagon.world().Clone(*partTemplate, &wagon.transform());
    // Cars line up along the wagon's fixed local z, whatever the template's own pose.
    part.transform().SetLocalPosition(partInitial + glm::vec3(0, 0, 1) * (partOffset * static_cast<float>(k)));
    // Appending keeps the index of each earlier seat, but may move the elements, so don't hold a
    // pointer into the list across this call.
    seatList.insert(seatList.end(), part.Seats.begin(), part.Seats.end());
    partList.emplace_back(part);
    return &part;
}

Npc* WagonTrain::SeatPassenger(const engine::Component& wagon, const engine::Ref<engine::Transform>& seat) {
    if (!Has(wagon, seat, NoSeat)) return nullptr;
    if (!Has(wagon, ActorManager::Instance, NoActors)) return nullptr;
    const engine::Ref<Npc> chosen = ActorManager::Instance->GetRandomNpc();
    if (!Has(wagon, chosen, NoPassenger)) return nullptr;
    Npc& npc = wagon.world().Clone(*chosen);
    engine::Transform& body = npc.transform();
    body.SetParent(seat.get(), true);
    // Zeroed after the parenting, because local values are relative to the parent: the passenger
    // ends on the seat's origin, turned as the seat is.
    body.SetLocalPosition({0, 0, 0});
    body.SetLocalEulerAngles({0, 0, 0});
    return &npc;
}
