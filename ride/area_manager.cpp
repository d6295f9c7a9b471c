/*
 * Lays a straight row of randomly picked clones along -x from the start marker and lengthens it as
 * the player advances. Awake fills the first slots; after that each Update adds at most one area,
 * and only while Player->IsRoadFinish holds. placedCount is also the index of the next free slot.
 */
#include "ride/area_manager.h"

#include "engine/core/world.h"
#include "ride/wagon_anim_version.h"
#include "toolkit/extensions/list_extentions.h"

namespace {
constexpr int InitialAreaCount = 10;
}  // namespace

// Slot 0 is the marker itself; with posZGap 20, slot 3 lies 60 further along -x.
glm::vec3 AreaManager::SlotPosition(int k) const {
    const float distance = posZGap * static_cast<float>(k);
    return spawnPos + glm::vec3(-1, 0, 0) * distance;
}

void AreaManager::Awake() {
    engine::RequireConfigured(*this, "AreaManager",
                              {{StartPoint, "StartPoint; no area is placed"},
                               {Player, "Player; the row is not extended"},
                               {!AreaList.empty(), "templates in AreaList; no area is placed"}});
    if (!StartPoint) return;
    spawnPos = StartPoint->position();
    laidOut = true;
    for (int i = 0; i < InitialAreaCount; ++i) CreateNewArea();
}

void AreaManager::Update() {
    if (!Player) return;
    if (Player->IsRoadFinish) CheckNextArea();
}

void AreaManager::CheckNextArea() {
    if (!laidOut || placedCount < 2) return;
    // Measured along -x from the start marker, like the slots themselves.
    const float travelled = spawnPos.x - Player->transform().position().x;
    // With 10 areas and a gap of 20 the limit is 8 * 20 = 160, the second-last slot; past it, slot
    // 10 is filled at 200.
    if (travelled > posZGap * static_cast<float>(placedCount - 2)) CreateNewArea();
}

void AreaManager::CreateNewArea() {
    if (AreaList.empty()) return;
    const engine::Ref<engine::SceneObject>& picked =
        VelkTools::Extentions::ListExtentions::RandomItem(AreaList, world().random());
    if (!missing.Check(*this, picked, "AreaManager picked an empty or destroyed AreaList entry; that area is skipped")) {
        return;
    }
    engine::SceneObject& area = world().Clone(*picked, nullptr);
    area.transform().SetPosition(SlotPosition(placedCount));
    placed.emplace_back(area);
    // Counted only after a real placement, so a skipped pick leaves its slot to the next call and
    // no hole in the row.
    ++placedCount;
}
