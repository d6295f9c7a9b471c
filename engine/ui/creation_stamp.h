// Creation order of UI components, so look-ups and ties between widgets go to the one made first.
#pragma once

#include <cstdint>

namespace engine {

// A number that grows with every component made, copies included: a clone is newer than its original.
// Process-wide because a component gets it in its constructor, before it knows its world.
class CreationStamp {
public:
    CreationStamp() : stamp(Next()) {}
    CreationStamp(const CreationStamp&) : stamp(Next()) {}
    CreationStamp& operator=(const CreationStamp&) { return *this; }

    std::uint64_t value() const { return stamp; }

private:
    static std::uint64_t Next();
    std::uint64_t stamp;
};

}  // namespace engine
