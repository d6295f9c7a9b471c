/*
 * The static PlayerPrefs calls are forwarded to a current store: a default one, or whichever a
 * Binding has set for its scope. The tests check plain reads and writes, then the routing through
 * nested bindings. The default store outlives a single test, so the fixture resets it before and
 * after each.
 */
#include "engine/platform/database.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/prefs_store.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    PlayerPrefsTest() { PlayerPrefs::ResetDefaultStore(); }
    ~PlayerPrefsTest() override { PlayerPrefs::ResetDefaultStore(); }
};

TEST_F(PlayerPrefsTest, WithNothingBoundTheDefaultStoreAnswersUntilReset) {
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 5), 5);
    PlayerPrefs::SetInt("coins", 10);
    PlayerPrefs::SetString("name", "Rider");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Rider");
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::DeleteKey("name");
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));

    PlayerPrefs::ResetDefaultStore();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 5), 5);
}

// One key gets a different value in each store, so a call that reached the wrong one would show.
TEST_F(PlayerPrefsTest, BindingRoutesCallsAndRestoresThePreviousStore) {
    Database outerDatabase(":memory:");
    Database innerDatabase(":memory:");
    PrefsStore outer(outerDatabase);
    PrefsStore inner(innerDatabase);
    PlayerPrefs::SetInt("where", 0);
    {
        const PlayerPrefs::Binding outerBinding(outer);
        PlayerPrefs::SetInt("where", 1);
        {
            const PlayerPrefs::Binding innerBinding(inner);
            EXPECT_EQ(&PlayerPrefs::CurrentStore(), &inner);
            // A bound store does not fall back to the outer one for keys it lacks.
            EXPECT_FALSE(PlayerPrefs::HasKey("where"));
            PlayerPrefs::SetInt("where", 2);
        }
        EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
    }
    // Read after both bindings have ended: each store still holds just its own write.
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 0);
    EXPECT_EQ(outer.GetInt("where"), 1);
    EXPECT_EQ(inner.GetInt("where"), 2);
}

}  // namespace
}  // namespace engine
