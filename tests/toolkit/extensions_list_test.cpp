/*
 * Checks shuffling, reordering by a given permutation, and picking a random or the last element.
 * Where a generator is passed in, a twin with the same seed repeats the expected draws, and
 * comparing the next number from both shows that no draw was added or left out. A permutation
 * returned by one shuffle is fed to the reordering function to keep parallel lists in step. Error
 * cases look at the exception and also at what the list holds afterwards.
 */
#include "toolkit/extensions/list_extentions.h"

#include "engine/core/random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using VelkTools::Extentions::ListExtentions;

// A fixed seed makes each run repeat the same draws. The checks that the shuffle moves something
// and that the counts are even depend on it, so a new value has to satisfy them too.
constexpr std::uint64_t Seed = 20240611;

// The identity permutation: Iota(4) is 0, 1, 2, 3 and Iota(0) is empty.
std::vector<int> Iota(int count) {
    std::vector<int> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 0);
    return values;
}

// The same Fisher-Yates done by hand on a twin generator: the draws (count and bounds) and the swaps
// that ShuffleInt must make.
std::vector<int> ExpectedPermutation(int count, engine::Random& twin) {
    std::vector<int> p = Iota(count);
    // The upper bound of Range is excluded, so k can be any index up to n - 1, including the last
    // one itself. For count 3 with draws 0 and 1, [0, 1, 2] becomes [2, 1, 0] and the second swap
    // changes nothing: two draws for three elements.
    for (int n = count; n > 1; --n) {
        const int k = twin.Range(0, n);
        std::swap(p[static_cast<std::size_t>(k)], p[static_cast<std::size_t>(n - 1)]);
    }
    return p;
}

TEST(ListExtentionsTest, ShuffleIntDrawsCountMinusOneIntegersAndReturnsThePermutation) {
    for (const int count : {0, 1, 2, 3, 7, 50}) {
        SCOPED_TRACE(count);
        engine::Random random(Seed);
        engine::Random twin(Seed);
        std::vector<std::string> list;
        for (int i = 0; i < count; ++i) list.push_back("item" + std::to_string(i));
        const std::vector<std::string> before = list;

        const std::vector<int> p = ListExtentions::ShuffleInt(list, random);

        EXPECT_EQ(p, ExpectedPermutation(count, twin));
        // Same generator state afterwards: exactly the draws above, no more.
        EXPECT_EQ(random.Range(0, 1 << 30), twin.Range(0, 1 << 30));
        ASSERT_EQ(list.size(), before.size());
        // p[j] is the old index of the element now at j. With p = [2, 0, 1] the list reads item2,
        // item0, item1.
        for (std::size_t j = 0; j < list.size(); ++j) EXPECT_EQ(list[j], before[static_cast<std::size_t>(p[j])]);
    }
}

TEST(ListExtentionsTest, ShuffleIntOnZeroOrOneElementDrawsNothing) {
    engine::Random random(Seed);
    engine::Random fresh(Seed);
    std::vector<int> empty;
    std::vector<int> single{42};
    EXPECT_TRUE(ListExtentions::ShuffleInt(empty, random).empty());
    EXPECT_EQ(ListExtentions::ShuffleInt(single, random), std::vector<int>{0});
    EXPECT_EQ(single, std::vector<int>{42});
    // The next numbers agree only if the calls above left the generator untouched.
    EXPECT_EQ(random.Range(0, 1 << 30), fresh.Range(0, 1 << 30));
}

TEST(ListExtentionsTest, ShuffleWithGivenArrayKeepsAParallelListAligned) {
    engine::Random random(Seed);
    std::vector<int> ids = Iota(12);
    std::vector<std::string> names;
    for (const int id : ids) names.push_back("name" + std::to_string(id));
    // std::vector<bool> hands out proxy objects instead of bool references, so this list also
    // checks that the template copes with them.
    std::vector<bool> flags;
    for (const int id : ids) flags.push_back(id % 3 == 0);

    const std::vector<int> p = ListExtentions::ShuffleInt(ids, random);
    ListExtentions::ShuffleWithGivenArray(names, p);
    ListExtentions::ShuffleWithGivenArray(flags, p);

    // With the identity permutation the lists would stay aligned even if the reordering did
    // nothing, so the test insists on a real change.
    EXPECT_NE(ids, Iota(12)) << "this seed should move something";
    for (std::size_t j = 0; j < ids.size(); ++j) {
        EXPECT_EQ(names[j], "name" + std::to_string(ids[j]));
        EXPECT_EQ(flags[j], ids[j] % 3 == 0);
    }
}

// Entries are applied from the front and the list is not rolled back. With {2, 1} the first two
// places become c and b, then the missing third entry throws and the old c remains.
TEST(ListExtentionsTest, ShuffleWithGivenArrayFailsOnABadEntryAndKeepsWhatItWrote) {
    struct Case {
        const char* what;
        std::vector<int> shuffle;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"too short", {2, 1}, {"c", "b", "c"}},
        {"empty", {}, {"a", "b", "c"}},
        {"index past the end", {1, 3, 0}, {"b", "b", "c"}},
        {"negative index", {2, -1, 0}, {"c", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> list{"a", "b", "c"};
        EXPECT_THROW(ListExtentions::ShuffleWithGivenArray(list, c.shuffle), std::out_of_range);
        EXPECT_EQ(list, c.after);
    }
    std::vector<std::string> list{"a", "b"};
    ListExtentions::ShuffleWithGivenArray(list, {1, 0, 7});  // entries past the list's length are not read
    // The values have to be read from the old order: writing in place would put b at 0 and then
    // copy that same b to 1.
    EXPECT_EQ(list, (std::vector<std::string>{"b", "a"}));
}

TEST(ListExtentionsTest, ShuffleReturnsANewPermutationAndLeavesTheInputAlone) {
    const std::vector<int> input{0, 1, 2, 3};
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 2000; ++i) {
        // No generator is passed, so the draws are not fixed by the test. Four elements have 4! =
        // 24 orders, and the chance that 2000 even shuffles miss one of them is negligible.
        std::vector<int> shuffled = ListExtentions::Shuffle(input);
        ASSERT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), input.begin(), input.end()));
        orders.insert(std::move(shuffled));
    }
    EXPECT_EQ(input, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(orders.size(), 24u) << "every order of four elements should turn up";
    EXPECT_TRUE(ListExtentions::Shuffle(std::vector<int>{}).empty());
}

TEST(ListExtentionsTest, RandomItemIsTheElementAtTheDrawnIndexAndUniform) {
    const std::vector<std::string> list{"a", "b", "c", "d"};
    engine::Random random(Seed);
    engine::Random twin(Seed);
    std::map<std::string, int> seen;
    constexpr int Draws = 4000;
    for (int i = 0; i < Draws; ++i) {
        const std::string& item = ListExtentions::RandomItem(list, random);
        ASSERT_EQ(item, list[static_cast<std::size_t>(twin.Range(0, 4))]);
        ++seen[item];
    }
    // Each item is expected 1000 times with a standard deviation of about 27, so 150 is a wide
    // margin.
    for (const auto& [item, count] : seen) EXPECT_NEAR(count, Draws / 4, 150) << item;
    // The loop above visits just the items that were drawn; this line catches one that never
    // turned up.
    EXPECT_EQ(seen.size(), 4u);
}

TEST(ListExtentionsTest, RandomItemAndLastItemGiveTheElementItself) {
    engine::Random random(Seed);
    std::vector<int> single{5};
    // Assigning through the result proves that a reference into the list is returned; a copy would
    // leave the list unchanged.
    ListExtentions::RandomItem(single, random) = 6;
    EXPECT_EQ(single[0], 6);
    std::vector<int> list{1, 2, 3};
    // as_const picks the overload for constant lists; the next line uses the writable one.
    EXPECT_EQ(ListExtentions::LastItem(std::as_const(list)), 3);
    ListExtentions::LastItem(list) = 9;
    EXPECT_EQ(list.back(), 9);
}

TEST(ListExtentionsTest, AnEmptyListIsAnIndexOutOfRangeError) {
    engine::Random random(Seed);
    const std::vector<int> empty;
    EXPECT_THROW(ListExtentions::RandomItem(empty, random), std::out_of_range);
    try {
        ListExtentions::LastItem(empty);
        // Without this line a call that returns normally would skip the handler and let the test
        // pass.
        ADD_FAILURE() << "LastItem of an empty list returned";
    } catch (const std::out_of_range& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("LastItem"));
        EXPECT_THAT(error.what(), testing::HasSubstr("0 elements"));
    }
}

}  // namespace
