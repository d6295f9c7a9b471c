/*
 * Checks the values DataManager reads and writes through the bound PlayerPrefs store, and the two
 * static lists, OnCurrencyUpdate and OnLevelUpdate, that its setters raise. Listener components
 * subscribe to those lists and, when called, read the value back through DataManager and append a
 * line to the fixture's shared vector. Comparing that vector shows who was called, in which order,
 * and what the store held at that moment. Store and lists are class-wide state, so tests that loop
 * over cases must set up their own starting point in each round.
 */
#include "data/data_manager.h"

#include "data/player_pref_keys.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/profile.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;

// The keys behind the six properties, as the store must hold them.
const char* const propertyKeys[] = {"Vibration", "Version", "Currency", "UnlockCost", "PlayerLevel", "PlayerPlayCount"};

// A menu label stand-in: refreshes from the store whenever the currency or the level changes.
class DataListener : public engine::Component {
public:
    // Not owned, and used without a null check by both callbacks, so it has to be set before the
    // first raise that reaches this listener.
    std::vector<std::string>* heard = nullptr;

    void ListenToCurrency() { DataManager::OnCurrencyUpdate.Subscribe(this, &DataListener::CurrencyChanged); }
    void ListenToLevel() { DataManager::OnLevelUpdate.Subscribe(this, &DataListener::LevelChanged); }
    // Set after AddComponent has returned and read in Start, which works because Start runs later,
    // in the component's first frame.
    bool subscribeBeforeFirstFrame = false;

protected:
    void Start() override {
        if (subscribeBeforeFirstFrame) ListenToCurrency();
    }

private:
    // The list passes no value, so the callback reads it itself. A setter that raised before
    // storing would log the old number here.
    void CurrencyChanged() { heard->push_back(name() + " currency " + std::to_string(DataManager::Currency())); }
    void LevelChanged() { heard->push_back(name() + " level " + std::to_string(DataManager::CurrentLevel())); }
};

class DataManagerTest : public coaster_test::WorldTest {
protected:
    DataListener& Listener(const std::string& name) {
        DataListener& listener = world.CreateObject(name).AddComponent<DataListener>();
        listener.heard = &heard;
        return listener;
    }

    // One vector for all listeners of a test, so it also keeps the order between them. It is
    // destroyed before the base part of the fixture, so no list may be raised after that point.
    std::vector<std::string> heard;
};

TEST_F(DataManagerTest, FreshInstallReadsTheDefaultsAndLeavesTheKeysMissing) {
    // Capturing starts before the first getter, so a getter that stored its own default would
    // leave a line.
    const coaster_test::TraceCapture trace;
    EXPECT_EQ(DataManager::Currency(), 10);
    EXPECT_EQ(DataManager::CurrentLevel(), 0);
    EXPECT_EQ(DataManager::PlayerPlayCount(), 0);
    EXPECT_EQ(DataManager::UnlockCost(), 100);
    EXPECT_EQ(DataManager::Version(), "");
    EXPECT_TRUE(DataManager::Vibration());

    for (const char* key : propertyKeys) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(trace.Lines("prefs").empty());
}

TEST_F(DataManagerTest, VibrationIsOnOnlyForAStoredOne) {
    const struct {
        int stored;
        bool reads;
    } cases[] = {{1, true}, {2, false}, {0, false}, {-1, false}};
    // Only a stored 1 reads as on. A plain non-zero test would turn 2 and -1 into true.
    for (const auto& c : cases) {
        PlayerPrefs::SetInt(PlayerPrefKeys::Vibration, c.stored);
        EXPECT_EQ(DataManager::Vibration(), c.reads) << "stored " << c.stored;
    }

    DataManager::SetVibration(true);
    // The fallback -7 is a value neither setter call stores, so a missing key fails here instead
    // of passing for a 0 or a 1.
    EXPECT_EQ(PlayerPrefs::GetInt("Vibration", -7), 1);
    DataManager::SetVibration(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Vibration", -7), 0);
}

// Each setter writes its own key only, stores the value unchecked, and raises only the list it owns.
TEST_F(DataManagerTest, EachWriteStoresItsKeyAndRaisesOnlyItsList) {
    // The lambdas capture nothing and so convert to plain function pointers. Each written value
    // differs from the property's default (-5 against 10, 0 against 100, false against true), so
    // readsBack cannot succeed when the write was lost.
    const struct {
        const char* property;
        void (*write)();
        bool (*readsBack)();
        const char* key;
        int currencyRaises;
        int levelRaises;
    } cases[] = {
        {"Currency", [] { DataManager::SetCurrency(-5); },  //
         [] { return DataManager::Currency() == -5; }, "Currency", 1, 0},
        {"CurrentLevel", [] { DataManager::SetCurrentLevel(-3); },  //
         [] { return DataManager::CurrentLevel() == -3; }, "PlayerLevel", 0, 1},
        {"PlayerPlayCount", [] { DataManager::SetPlayerPlayCount(7); },  //
         [] { return DataManager::PlayerPlayCount() == 7; }, "PlayerPlayCount", 0, 0},
        {"UnlockCost", [] { DataManager::SetUnlockCost(0); },  //
         [] { return DataManager::UnlockCost() == 0; }, "UnlockCost", 0, 0},
        {"Version", [] { DataManager::SetVersion("1.2 \xC3\xBC"); },  //
         [] { return DataManager::Version() == "1.2 \xC3\xBC"; }, "Version", 0, 0},
        {"Vibration", [] { DataManager::SetVibration(false); },  //
         [] { return !DataManager::Vibration(); }, "Vibration", 0, 0},
    };
    // Subscribed once for all the cases. Emptying the store does not drop subscriptions: the
    // CurrentLevel case runs after a reset and still expects its raise.
    DataListener& listener = Listener("label");
    listener.ListenToCurrency();
    listener.ListenToLevel();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        // Keys left by the previous case would break the check below that exactly one key exists.
        PlayerPrefs::ResetDefaultStore();
        heard.clear();

        c.write();

        EXPECT_TRUE(c.readsBack());
        // Checks both directions: the setter's own key must be there and the other five must not.
        for (const char* key : propertyKeys) EXPECT_EQ(PlayerPrefs::HasKey(key), std::string(key) == c.key) << key;
        // The spaces around the word matter: "label currency -5" counts for " currency " only, and
        // the listener's name "label" matches neither list.
        const auto raises = [this](const char* list) {
            const auto mentions = [list](const std::string& line) { return line.find(list) != std::string::npos; };
            return std::count_if(heard.begin(), heard.end(), mentions);
        };
        EXPECT_EQ(raises(" currency "), c.currencyRaises);
        EXPECT_EQ(raises(" level "), c.levelRaises);
    }
}

TEST_F(DataManagerTest, CurrencySetToItsCurrentValueStillWritesAndRaises) {
    const coaster_test::TraceCapture trace;
    Listener("label").ListenToCurrency();

    DataManager::SetCurrency(DataManager::Currency());  // the default: nothing stored yet
    DataManager::SetCurrency(10);

    EXPECT_TRUE(PlayerPrefs::HasKey("Currency"));
    const auto writes = trace.Lines("prefs");
    // Two equal sets give two trace lines, so the setter does not compare with the old value and
    // return early. The size is asserted first because the loop would pass on an empty trace.
    ASSERT_EQ(writes.size(), 2u);
    for (const auto& write : writes) {
        EXPECT_EQ(write["key"], "Currency");
        EXPECT_EQ(write["value"], 10);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"label currency 10", "label currency 10"}));
}

// The currency is read from memory while nothing else changed the store: every change behind its back, and a
// store bound in its place, reads through.
TEST_F(DataManagerTest, TheCurrencyReadsWhatTheBoundStoreHoldsAfterAnyChange) {
    const struct {
        const char* change;
        void (*make)();
        int reads;
    } cases[] = {
        {"the key written directly", [] { PlayerPrefs::SetInt("Currency", 77); }, 77},
        {"the key deleted", [] { PlayerPrefs::DeleteKey("Currency"); }, 10},
        {"the key given a string", [] { PlayerPrefs::SetString("Currency", "many"); }, 10},
        {"the store emptied", [] { PlayerPrefs::ResetDefaultStore(); }, 10},
        {"another key written", [] { PlayerPrefs::SetInt("PlayerLevel", 4); }, 30},
    };
    // Every round first stores and reads 30, so there is a remembered value that could be stale.
    // After a change that removes or spoils the key, the answer must be the default 10, while
    // writing another key must leave 30.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        DataManager::SetCurrency(30);
        EXPECT_EQ(DataManager::Currency(), 30);
        c.make();
        EXPECT_EQ(DataManager::Currency(), c.reads);
        // Read again because the first read may refresh the value kept in memory, and the second
        // then shows what was kept.
        EXPECT_EQ(DataManager::Currency(), c.reads);
    }

    DataManager::SetCurrency(30);
    // The second store gets its 5 before it is bound, so DataManager has had no part in that
    // write.
    const auto other = engine::Profile::InMemory();
    other->prefs().SetInt("Currency", 5);
    {
        const engine::Profile::Binding bound(*other);
        EXPECT_EQ(DataManager::Currency(), 5);
        DataManager::SetCurrency(6);
        EXPECT_EQ(DataManager::Currency(), 6);
    }
    // The binding ended with the block. The first store still holds 30 and the 6 went to the other
    // one, so both reads and writes followed the binding.
    EXPECT_EQ(DataManager::Currency(), 30);
    EXPECT_EQ(other->prefs().GetInt("Currency"), 6);
}

TEST_F(DataManagerTest, SubscribersAreCalledInOrderAfterTheValueIsStored) {
    DataListener& hud = Listener("hud");
    DataListener& menu = Listener("menu");
    // The hud was created first but the menu subscribes first, so the expected order can only come
    // from subscribing.
    menu.ListenToCurrency();
    hud.ListenToCurrency();
    hud.ListenToLevel();

    // From the defaults: 10 + 1 gives 11 and 0 + 1 gives 1.
    DataManager::SetCurrency(DataManager::Currency() + 1);
    DataManager::SetCurrentLevel(DataManager::CurrentLevel() + 1);

    EXPECT_EQ(heard, (std::vector<std::string>{"menu currency 11", "hud currency 11", "hud level 1"}));
}

// The list is class-wide and its subscribers never unsubscribe: a reload or the end of the world
// must leave them unreachable, never called (ASan reports a call into a freed component).
TEST_F(DataManagerTest, SubscribersOfADestroyedSceneOrWorldAreNeverCalled) {
    int load = 0;
    // The counter gives each load its own label name, so a call into the first scene's label would
    // show up as "label1" after the reload.
    world.RegisterScene("GameScene", [this, &load](engine::World& w) {
        DataListener& label = w.CreateObject("label" + std::to_string(++load)).AddComponent<DataListener>();
        label.heard = &heard;
        label.subscribeBeforeFirstFrame = true;
    });
    world.LoadSceneNow("GameScene");
    // Start subscribes during this frame. Without it the write of 1 would find no listener.
    Frame();
    DataManager::SetCurrency(1);

    ASSERT_TRUE(world.LoadScene("GameScene"));
    Frame();  // the reload happens at its end
    Frame();  // the new label subscribes before its first frame
    DataManager::SetCurrency(2);

    {
        engine::World gone;
        DataListener& label = gone.CreateObject("gone").AddComponent<DataListener>();
        label.heard = &heard;
        label.ListenToCurrency();
        // Both worlds are alive here, so this one write reaches label2 and then gone, in the order
        // they subscribed.
        DataManager::SetCurrency(3);
    }
    // The inner world has been destroyed with its listener still subscribed, so only label2 may
    // hear the 4.
    DataManager::SetCurrency(4);

    EXPECT_EQ(heard, (std::vector<std::string>{"label1 currency 1", "label2 currency 2", "label2 currency 3",
                                               "gone currency 3", "label2 currency 4"}));
}

}  // namespace
