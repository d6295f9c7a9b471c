/*
 * Loops a hand through press, pull, fade and pause, driven by one elapsed time. Enabling restarts
 * the loop and places the hint at once, and each Update places it again before posing the hand.
 */
#include "scenes/screens/drag_hint.h"

#include "engine/core/camera.h"
#include "engine/core/world.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace scenes {

namespace {
constexpr float PressEnd = 0.25f;  // the hand appears and presses
constexpr float PullEnd = 1.15f;   // it pulls down
constexpr float FadeEnd = 1.5f;    // it lets go and fades; then a short pause

float SmoothStep(float t) {
    // The clamp holds a phase at 0 before it begins and at 1 after it ends, so the phases can all
    // be evaluated every frame.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

void DragHint::OnEnable() {
    elapsed = 0;
    FollowAnchor();
}

void DragHint::FollowAnchor() {
    if (!missing.Check(*this, Anchor, "DragHint has no Anchor")) return;
    const engine::Camera* const camera = world().mainCamera();
    const engine::Transform* const parent = transform().parent();
    const engine::RectTransform* const area =
        parent ? parent->sceneObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!camera || !area) return;
    const glm::vec3 viewport = camera->WorldToViewportPoint(Anchor->position());
    const glm::vec2 screen = glm::vec2(viewport.x, viewport.y) * world().screenSize();
    // When no local point comes back, the hint stays where it was.
    if (const auto local = area->ScreenToLocalPoint(screen)) transform().SetLocalPosition({local->x, local->y, 0});
}

void DragHint::Update() {
    elapsed = std::fmod(elapsed + time().deltaTime, LoopSeconds);
    FollowAnchor();
    // Checked on its own line so that a missing Hand is reported even when HandImage is missing
    // too.
    const bool hasHand = missing.Check(*this, Hand, "DragHint has no Hand");
    if (!missing.Check(*this, HandImage, "DragHint has no HandImage") || !hasHand) return;
    const float press = SmoothStep(elapsed / PressEnd);
    // At 0.7 s this is halfway, 0.5, so a Travel of 420 puts the hand 210 down.
    const float pull = SmoothStep((elapsed - PressEnd) / (PullEnd - PressEnd));
    const float fade = SmoothStep((elapsed - PullEnd) / (FadeEnd - PullEnd));
    const float alpha = elapsed < FadeEnd ? press * (1 - fade) : 0.0f;
    // Pressing, the hand settles from a little large to its size.
    const float scale = 1.15f - 0.15f * press;
    Hand->transform().SetLocalPosition({0, -Travel * pull, 0});
    Hand->transform().SetLocalScale({scale, scale, 1});
    HandImage->color.a = alpha;
    if (Trail) {
        Trail->SetFillAmount(pull);
        Trail->color.a = 0.6f * alpha;
    }
}

}  // namespace scenes
