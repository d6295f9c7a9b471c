// Random picks and shuffles of lists: uniformly random items, key-sorted shuffles and Fisher-Yates with its permutation.
#pragma once

#include "engine/core/random.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace VelkTools::Extentions {

// An empty list or an index outside the list throws std::out_of_range naming the operation; nothing is
// read or written out of bounds.
class ListExtentions {
public:
    // A new list with the elements in random order: each gets a fresh random version-4 UUID as key and
    // the elements are stably sorted by their 16 bytes. `list` is left as it was. The keys come from the
    // system's UUID generator, not the engine's seeded one.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list);

    // Fisher-Yates in place, drawing exactly count - 1 integers from `random` (none for 0 or 1 elements).
    // Returns the permutation p: the element now at j was at p[j] before.
    template <class T>
    static std::vector<int> ShuffleInt(std::vector<T>& list, engine::Random& random);

    // list[i] = (the list as it was)[shuffleList[i]] for every i: with ShuffleInt's result this repeats that
    // shuffle on a parallel list. A short `shuffleList` or a bad entry throws; entries written before stay.
    template <class T>
    static void ShuffleWithGivenArray(std::vector<T>& list, const std::vector<int>& shuffleList);

    // The element at a uniformly random index in [0, count).
    template <class T>
    static typename std::vector<T>::const_reference RandomItem(const std::vector<T>& list, engine::Random& random);
    template <class T>
    static typename std::vector<T>::reference RandomItem(std::vector<T>& list, engine::Random& random);

    // The element at count - 1.
    template <class T>
    static typename std::vector<T>::const_reference LastItem(const std::vector<T>& list);
    template <class T>
    static typename std::vector<T>::reference LastItem(std::vector<T>& list);

private:
    using Key = std::array<unsigned char, 16>;
    static Key NewKey();
    [[noreturn]] static void OutOfRange(const char* operation, long long index, std::size_t count);
    static void CheckIndexable(const char* operation, std::size_t count);
    static int RandomIndex(const char* operation, std::size_t count, engine::Random& random);
};

template <class T>
std::vector<T> ListExtentions::Shuffle(const std::vector<T>& list) {
    std::vector<std::pair<Key, std::size_t>> keyed;
    keyed.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) keyed.emplace_back(NewKey(), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> shuffled;
    shuffled.reserve(list.size());
    for (const auto& entry : keyed) shuffled.push_back(list[entry.second]);
    return shuffled;
}

template <class T>
std::vector<int> ListExtentions::ShuffleInt(std::vector<T>& list, engine::Random& random) {
    CheckIndexable("ShuffleInt", list.size());
    const int count = static_cast<int>(list.size());
    std::vector<int> permutation(list.size());
    for (int i = 0; i < count; ++i) permutation[static_cast<std::size_t>(i)] = i;
    for (int n = count; n > 1;) {
        const auto k = static_cast<std::size_t>(random.Range(0, n));
        const auto m = static_cast<std::size_t>(n - 1);
        std::iter_swap(list.begin() + static_cast<std::ptrdiff_t>(k), list.begin() + static_cast<std::ptrdiff_t>(m));
        std::swap(permutation[k], permutation[m]);
        n = static_cast<int>(m);
    }
    return permutation;
}

template <class T>
void ListExtentions::ShuffleWithGivenArray(std::vector<T>& list, const std::vector<int>& shuffleList) {
    const std::vector<T> copy = list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i >= shuffleList.size()) OutOfRange("ShuffleWithGivenArray (shuffleList)", static_cast<long long>(i), shuffleList.size());
        const int from = shuffleList[i];
        if (from < 0 || static_cast<std::size_t>(from) >= copy.size()) OutOfRange("ShuffleWithGivenArray", from, copy.size());
        list[i] = copy[static_cast<std::size_t>(from)];
    }
}

template <class T>
typename std::vector<T>::const_reference ListExtentions::RandomItem(const std::vector<T>& list, engine::Random& random) {
    return list[static_cast<std::size_t>(RandomIndex("RandomItem", list.size(), random))];
}

template <class T>
typename std::vector<T>::reference ListExtentions::RandomItem(std::vector<T>& list, engine::Random& random) {
    return list[static_cast<std::size_t>(RandomIndex("RandomItem", list.size(), random))];
}

template <class T>
typename std::vector<T>::const_reference ListExtentions::LastItem(const std::vector<T>& list) {
    if (list.empty()) OutOfRange("LastItem", -1, 0);
    return list.back();
}

template <class T>
typename std::vector<T>::reference ListExtentions::LastItem(std::vector<T>& list) {
    if (list.empty()) OutOfRange("LastItem", -1, 0);
    return list.back();
}

}  // namespace VelkTools::Extentions
