#include "engine/anim/animator_runner.h"

namespace engine {

void AnimatorRunner::Update(float) {}

}  // namespace engine
