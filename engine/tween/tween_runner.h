// Tweens: move, rotate, scale and value tweens over scaled time, with eases and completion callbacks.
#pragma once

#include "engine/core/object.h"
#include "engine/core/world_service.h"
#include "engine/tween/ease.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Transform;

class Tween {
public:
    Tween& SetEase(Ease value) {
        ease = value;
        return *this;
    }
    // Called once at the end, unless `owner` (the object whose state the callback touches) is gone by then.
    Tween& OnComplete(Object& owner, std::function<void()> callback) {
        callbackOwner = Ref<Object>(owner);
        onComplete = std::move(callback);
        return *this;
    }
    // Stops at once; with `complete` it jumps to the end value and calls the completion callback.
    void Kill(bool complete = false);
    bool IsActive() const { return !finished; }

private:
    friend class TweenRunner;
    Ref<Object> target;
    std::function<void(float eased)> apply;
    std::function<void()> onComplete;
    Ref<Object> callbackOwner;
    float duration = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool finished = false;
};

class TweenRunner final : public WorldService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Tweens;

    TweenRunner() = default;

    // World position of the transform to `end`.
    Tween& Move(Transform& transform, glm::vec3 end, float duration);
    Tween& LocalMove(Transform& transform, glm::vec3 end, float duration);
    // World rotation, the shortest way.
    Tween& Rotate(Transform& transform, glm::quat end, float duration);
    Tween& LocalRotate(Transform& transform, glm::quat end, float duration);
    Tween& Scale(Transform& transform, glm::vec3 end, float duration);
    // A value read once through the getter now and written through the setter every step; dies with `owner`.
    Tween& Value(Object& owner, const std::function<float()>& getter, std::function<void(float)> setter, float end,
                 float duration);

    // Every tween on this target stops (see Tween::Kill).
    void Kill(const Object& target, bool complete = false);
    void Clear() { tweens.clear(); }

    // Advances every tween by `deltaTime` seconds of scaled time; the world calls it once a frame.
    void Update(float deltaTime);
    void Advance(float deltaTime) override { Update(deltaTime); }
    // The callbacks of tweens left when the world ends are dropped with them, never called.
    void WorldEnding() override { Clear(); }
    std::size_t activeCount() const;

private:
    Tween& Add(Object& target, std::function<void(float)> apply, float duration);

    std::vector<std::unique_ptr<Tween>> tweens;
};

}  // namespace engine
