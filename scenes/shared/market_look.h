// What the player bought in the market, worn by the wagon: the skin's shell colour on the wagon and its cars, the
// hover's jets under it and the trail's stream behind it, both lit from the level's start.
#pragma once

#include "data/market.h"
#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "scenes/shared/shipped_assets.h"

#include <glm/vec4.hpp>

#include <optional>
#include <vector>

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace scenes {

struct MarketLook {
    std::optional<glm::vec4> shell;  // nothing keeps the game's own colour
    std::optional<glm::vec4> hover;
    std::optional<glm::vec4> trail;
};

// The items the player wears now (a broken market asset was reported by the market page and is left out).
MarketLook WornLook(const MarketCatalogue& catalogue = ShippedMarket());

// Paints the "Body" of `wagon` and of `carTemplate` (so every car cloned later matches) and gives the wagon
// the hover's "HoverJets" and the trail's "MarketTrail", off until the level starts.
void DressWagon(engine::World& world, engine::Transform& wagon, engine::Transform* carTemplate, const MarketLook& look);

// Lights the worn hover and trail when the level starts.
class MarketFittings : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> Lit;

protected:
    void Start() override;

private:
    void OnGameStart();

    engine::MissingReference missing;
};

}  // namespace scenes
