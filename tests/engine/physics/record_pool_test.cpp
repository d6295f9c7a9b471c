#include "engine/physics/record_pool.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Counts the records alive, so a record that is never destroyed or destroyed twice shows.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() { --alive; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    int value = 7;
};

TEST(RecordPool, GivesEachLiveRecordItsOwnPlaceReusesFreedOnesAndDestroysThem) {
    {
        engine::RecordPool<Counted> pool;
        std::vector<engine::RecordPool<Counted>::Owned> records;
        std::set<const Counted*> places;
        for (int i = 0; i < 100; ++i) {  // past one block
            records.push_back(pool.Make());
            records.back()->value = i;
            places.insert(records.back().get());
        }
        EXPECT_EQ(places.size(), 100u);
        EXPECT_EQ(Counted::alive, 100);
        for (int i = 0; i < 100; ++i) EXPECT_EQ(records[static_cast<std::size_t>(i)]->value, i);

        const Counted* freed = records[40].get();
        records.erase(records.begin() + 40);
        EXPECT_EQ(Counted::alive, 99);
        const auto again = pool.Make();  // a fresh record in the freed place, the others untouched
        EXPECT_EQ(again.get(), freed);
        EXPECT_EQ(again->value, 7);
        EXPECT_EQ(records[40]->value, 41);
        records.clear();
    }
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
