/*
 * Backs the list templates with the parts that need no element type: sort keys, index draws and
 * the shared checks that throw.
 */
#include "toolkit/extensions/list_extentions.h"

#include <uuid/uuid.h>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace VelkTools::Extentions {

ListExtentions::Key ListExtentions::NewKey() {
    uuid_t uuid;
    uuid_generate_random(uuid);
    Key key;
    std::memcpy(key.data(), uuid, key.size());
    return key;
}

// The index is signed so that LastItem can report -1 for an empty list.
void ListExtentions::OutOfRange(const char* operation, long long index, std::size_t count) {
    throw std::out_of_range(std::string(operation) + ": index " + std::to_string(index) + " is out of range for a list of " +
                            std::to_string(count) + (count == 1 ? " element" : " elements"));
}

void ListExtentions::CheckIndexable(const char* operation, std::size_t count) {
    // Positions are ints, as in the permutation a shuffle hands back.
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error(std::string(operation) + ": a list of more than 2^31 - 1 elements cannot be indexed by int");
    }
}

int ListExtentions::RandomIndex(const char* operation, std::size_t count, engine::Random& random) {
    // The empty check comes first because a range from 0 to 0 holds no index to draw; the size
    // check must precede the cast to int, which could not hold a larger count.
    if (count == 0) OutOfRange(operation, 0, 0);
    CheckIndexable(operation, count);
    return random.Range(0, static_cast<int>(count));
}

}  // namespace VelkTools::Extentions
