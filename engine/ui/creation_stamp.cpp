#include "engine/ui/creation_stamp.h"

namespace engine {

std::uint64_t CreationStamp::Next() {
    // The game runs on one thread; only the order matters, never the numbers themselves.
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace engine
