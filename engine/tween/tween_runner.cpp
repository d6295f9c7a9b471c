/*
 * Each factory method reads the start value at the call and wraps a setter in a closure that takes
 * the eased fraction, which Add stores in a heap-allocated Tween. Update advances the elapsed
 * time, feeds the eased fraction to the closure and raises the completion callback at the end. A
 * killed tween is only marked finished and stays in the list until the erase that closes Update,
 * so indices hold while callbacks add or kill tweens.
 */
#include "engine/tween/tween_runner.h"

#include "engine/core/transform.h"

#include <algorithm>

namespace engine {

void Tween::Kill(bool complete) {
    if (finished) return;
    // Set before the calls below, so a callback that kills this tween again returns at once
    // instead of completing it twice.
    finished = true;
    if (complete && target) {
        apply(1.0f);
        if (onComplete && callbackOwner) onComplete();
    }
}

Tween& TweenRunner::Add(Object& target, std::function<void(float)> apply, float duration) {
    auto tween = std::make_unique<Tween>();
    tween->target = Ref<Object>(target);
    tween->apply = std::move(apply);
    tween->duration = duration;
    tweens.push_back(std::move(tween));
    // The list holds pointers, so this reference survives a reallocation of the vector; it ends
    // when the tween is erased.
    return *tweens.back();
}

Tween& TweenRunner::Move(Transform& transform, glm::vec3 end, float duration) {
    const glm::vec3 start = transform.position();
    // The closure keeps a plain pointer; Update and Tween::Kill call it only while the tween's
    // target, this same transform, still exists.
    Transform* t = &transform;
    return Add(transform, [t, start, end](float e) { t->SetPosition(start + (end - start) * e); }, duration);
}

Tween& TweenRunner::LocalMove(Transform& transform, glm::vec3 end, float duration) {
    const glm::vec3 start = transform.localPosition();
    Transform* t = &transform;
    return Add(transform, [t, start, end](float e) { t->SetLocalPosition(start + (end - start) * e); }, duration);
}

Tween& TweenRunner::Rotate(Transform& transform, glm::quat end, float duration) {
    const glm::quat start = transform.rotation();
    Transform* t = &transform;
    return Add(transform, [t, start, end](float e) { t->SetRotation(glm::slerp(start, end, e)); }, duration);
}

Tween& TweenRunner::LocalRotate(Transform& transform, glm::quat end, float duration) {
    const glm::quat start = transform.localRotation();
    Transform* t = &transform;
    return Add(transform, [t, start, end](float e) { t->SetLocalRotation(glm::slerp(start, end, e)); }, duration);
}

Tween& TweenRunner::Scale(Transform& transform, glm::vec3 end, float duration) {
    const glm::vec3 start = transform.localScale();
    Transform* t = &transform;
    return Add(transform, [t, start, end](float e) { t->SetLocalScale(start + (end - start) * e); }, duration);
}

Tween& TweenRunner::Value(Object& owner, const std::function<float()>& getter, std::function<void(float)> setter,
                          float end, float duration) {
    // The getter is called here and not stored, so it need not outlive this call.
    const float start = getter();
    return Add(owner, [setter = std::move(setter), start, end](float e) { setter(start + (end - start) * e); }, duration);
}

void TweenRunner::Kill(const Object& target, bool complete) {
    // The size is read again on each pass because a completion callback may add tweens; new ones
    // on the same target are killed too.
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        Tween& tween = *tweens[i];
        if (tween.target.get() == &target) tween.Kill(complete);
    }
}

void TweenRunner::Update(float deltaTime) {
    // Tweens started by a completion callback take their first step in the next frame.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens[i];
        if (tween.finished) continue;
        if (!tween.target) {  // dies with its target, silently
            tween.finished = true;
            continue;
        }
        tween.elapsed += deltaTime;
        // A zero or negative duration finishes on the first step. With duration 2 and elapsed 0.5
        // the fraction is 0.25, which OutQuad eases to 0.4375.
        const float fraction = tween.duration > 0 ? std::min(tween.elapsed / tween.duration, 1.0f) : 1.0f;
        // The last step passes exactly 1, so the end does not depend on rounding in the curve.
        tween.apply(fraction >= 1.0f ? 1.0f : Evaluate(tween.ease, fraction));
        // The setter may have killed this tween during apply, so the flag is checked again before
        // completing.
        if (fraction >= 1.0f && !tween.finished) {
            tween.finished = true;
            if (tween.onComplete && tween.callbackOwner) tween.onComplete();
        }
    }
    std::erase_if(tweens, [](const std::unique_ptr<Tween>& t) { return t->finished; });
}

std::size_t TweenRunner::activeCount() const {
    return static_cast<std::size_t>(std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return !t->finished; }));
}

}  // namespace engine
