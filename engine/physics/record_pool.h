// Storage for the physics world's records of one kind, side by side in blocks: a step walks its bodies and
// colliders in the order they were made, and so reads memory in order rather than a separate allocation each.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class RecordPool {
public:
    // Gives the record back to its pool when it goes.
    struct Release {
        RecordPool* pool = nullptr;
        void operator()(T* record) const { pool->Free(record); }
    };
    using Owned = std::unique_ptr<T, Release>;

    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    Owned Make() {
        if (free.empty()) Grow();
        void* slot = free.back();
        free.pop_back();
        return Owned(new (slot) T(), Release{this});
    }

private:
    static constexpr std::size_t BlockRecords = 32;
    struct Slot {
        alignas(T) std::byte bytes[sizeof(T)];
    };

    void Grow() {
        blocks.push_back(std::make_unique<Slot[]>(BlockRecords));
        Slot* block = blocks.back().get();
        // Taken from the back: the first record made goes first in the block.
        for (std::size_t i = BlockRecords; i > 0; --i) free.push_back(&block[i - 1]);
    }
    void Free(T* record) {
        record->~T();
        free.push_back(record);
    }

    std::vector<std::unique_ptr<Slot[]>> blocks;  // never move while records live in them
    std::vector<void*> free;
};

}  // namespace engine
