// The world's lists of what the scene renderer draws: shape and sprite renderers join when enabled and
// leave when disabled or destroyed, so a frame walks the lists and never searches the scene.
#pragma once

#include "engine/core/world_service.h"

#include <span>
#include <vector>

namespace engine {

class ShapeRenderer;
class SpriteRenderer;

class RenderList final : public WorldService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Renderers;

    RenderList() = default;

    // Kept in creation order (Component::creationOrder), however often a renderer is disabled and enabled
    // again; adding one already listed or removing one not listed changes nothing.
    void Add(ShapeRenderer& renderer);
    void Remove(ShapeRenderer& renderer);
    void Add(SpriteRenderer& renderer);
    void Remove(SpriteRenderer& renderer);

    std::span<ShapeRenderer* const> shapes() const { return shapeList; }
    std::span<SpriteRenderer* const> sprites() const { return spriteList; }

private:
    std::vector<ShapeRenderer*> shapeList;
    std::vector<SpriteRenderer*> spriteList;
};

}  // namespace engine
