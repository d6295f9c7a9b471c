#include "engine/ui/pointer_dispatcher.h"

namespace engine {

void PointerDispatcher::Dispatch(const TouchState&) {}

}  // namespace engine
