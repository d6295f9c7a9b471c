// Advances the scene's animators once a frame, after routines and tweens, and fires their clip events.
#pragma once

namespace engine {

class AnimatorRunner {
public:
    // `seconds` of scaled game time.
    void Update(float seconds);
};

}  // namespace engine
