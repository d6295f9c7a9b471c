/*
 * Checks an event list whose subscriptions pair an owning component with a function. Listeners
 * write what they hear into one shared log, so comparing the log checks both who was called and in
 * what order. The tests cover duplicates, changes made during a raise, owners that die, and
 * copying.
 */
#include "engine/core/event.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::World;

struct Listener : engine::Component {
    std::vector<std::string>* calls = nullptr;
    engine::Event<int>* list = nullptr;
    Listener* victim = nullptr;

    void Hear(int value) { calls->push_back(name() + ":" + std::to_string(value)); }
    // Virtual, so that unsubscribing is also tried with a pointer to a virtual member function.
    virtual void Echo(int value) { calls->push_back(name() + " echo:" + std::to_string(value)); }
    // Changes the list while it is being raised: takes out its own subscription and, if a victim
    // is set, the victim's `Hear`.
    void HearAndLeave(int value) {
        Hear(value);
        list->Unsubscribe(this, &Listener::HearAndLeave);
        if (victim) list->Unsubscribe(victim, &Listener::Hear);
    }
    // Needs a victim, and adds another subscription for it on each call.
    void HearAndInvite(int value) {
        Hear(value);
        list->Subscribe(victim, &Listener::Hear);
    }
};

struct EventTest : ::testing::Test {
    World world;
    std::vector<std::string> calls;
    engine::Event<int> list;

    // Leaves `victim` null; a test that uses `HearAndInvite` must set it first.
    Listener& Make(const std::string& name) {
        Listener& listener = world.CreateObject(name).AddComponent<Listener>();
        listener.calls = &calls;
        listener.list = &list;
        return listener;
    }
};

TEST_F(EventTest, CallsInSubscriptionOrderWithDuplicates) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    list.Subscribe(&b, &Listener::Hear);
    list.Subscribe(&a, &Listener::Hear);
    list.Subscribe(&b, &Listener::Hear);
    list.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:1", "a:1", "b:1"}));

    calls.clear();
    // The log below starts with b, so the later of its two subscriptions is the one removed.
    list.Unsubscribe(&b, &Listener::Hear);  // one subscription of the pair goes
    list.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:2", "a:2"}));
}

// Subscriptions are told apart by owner and by function, virtual ones too; an unknown pair removes nothing.
TEST_F(EventTest, UnsubscribeRemovesOnlyTheSamePair) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    list.Subscribe(&a, &Listener::Hear);
    list.Subscribe(&a, &Listener::Echo);
    list.Subscribe(&b, &Listener::Echo);
    list.Unsubscribe(&a, &Listener::Echo);
    list.Unsubscribe(&b, &Listener::Hear);  // never subscribed
    list.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:3", "b echo:3"}));
}

TEST_F(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& c = Make("c");
    a.victim = &b;
    c.victim = &a;
    list.Subscribe(&a, &Listener::HearAndLeave);  // leaves and also removes b
    list.Subscribe(&b, &Listener::Hear);
    list.Subscribe(&c, &Listener::HearAndInvite);  // adds a plain Hear of a
    // b is still called although a has just removed it, and the `Hear` that c adds for a waits for
    // the next raise.
    list.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "c:1"}));

    calls.clear();
    list.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:2", "a:2"}));
}

TEST_F(EventTest, DeadOwnersAreSkippedAndPruned) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    list.Subscribe(&a, &Listener::Hear);
    list.Subscribe(&b, &Listener::Hear);
    world.Destroy(a.sceneObject());
    // Raised before a frame has run, when a is already destroyed but not yet reclaimed; the second
    // raise comes after that.
    list.Raise(1);
    world.Frame(1 / 60.f);  // memory of a is gone now
    list.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:1", "b:2"}));
    list.Subscribe(&b, &Listener::Hear);
    // Two subscriptions of b; a leftover entry for a would make it 3.
    EXPECT_EQ(list.SubscriberCount(), 2u);
}

TEST_F(EventTest, FunctionSubscriptionsLiveAsLongAsTheirOwner) {
    Listener& owner = Make("owner");
    int heard = 0;
    list.Subscribe(owner, [&](int value) { heard += value; });
    list.Raise(3);
    world.Destroy(owner);
    // No frame has passed since the owner was destroyed, yet the function must stay silent: the
    // sum stays 3 instead of 7.
    list.Raise(4);
    EXPECT_EQ(heard, 3);
}

TEST_F(EventTest, AClonedFieldStartsWithoutSubscribers) {
    Listener& a = Make("a");
    list.Subscribe(&a, &Listener::Hear);
    // A copy takes over no subscriptions, so raising it would not call the original's listeners.
    const engine::Event<int> copy = list;
    EXPECT_FALSE(copy.HasSubscribers());
    EXPECT_TRUE(list.HasSubscribers());
}

}  // namespace
