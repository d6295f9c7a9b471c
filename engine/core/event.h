// Callback lists: subscribers in subscription order, raised on a snapshot, dead owners skipped.
#pragma once

#include "engine/core/object.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    Event() = default;
    // Subscriptions are run-time wiring, not data: a copy (a clone's field) starts empty.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Subscribes owner's member function; the same pair may be subscribed more than once.
    template <class C>
    void Subscribe(C* owner, void (C::*method)(Args...)) {
        Entry entry{Ref<Object>(static_cast<Object*>(owner)), std::make_shared<const Method<C>>(owner, method)};
        Change([&](List& list) { list.push_back(std::move(entry)); });
    }

    // Removes one subscription of the pair (the last one made), if any.
    template <class C>
    void Unsubscribe(C* owner, void (C::*method)(Args...)) {
        const Method<C> key(owner, method);
        Change([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                const auto* subscribed = dynamic_cast<const Method<C>*>(it->call.get());
                if (subscribed && *subscribed == key) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    // A function that lives as long as `owner` does (tests and engine wiring).
    void Subscribe(Object& owner, std::function<void(Args...)> function) {
        Entry entry{Ref<Object>(owner), std::make_shared<const Function>(std::move(function))};
        Change([&](List& list) { list.push_back(std::move(entry)); });
    }

    // Calls every live subscriber in order. Changes made meanwhile take effect from the next raise.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = entries;
        if (!snapshot) return;
        for (const Entry& entry : *snapshot) {
            if (entry.owner) entry.call->Invoke(args...);
        }
    }

    bool HasSubscribers() const { return entries && !entries->empty(); }
    std::size_t SubscriberCount() const { return entries ? entries->size() : 0; }
    void Clear() { entries.reset(); }

private:
    struct Callable {
        virtual ~Callable() = default;
        virtual void Invoke(Args... args) const = 0;
    };
    // An owner's member function, compared by owner and function for Unsubscribe.
    template <class C>
    struct Method final : Callable {
        Method(C* target, void (C::*method)(Args...)) : target(target), method(method) {}
        void Invoke(Args... args) const override { (target->*method)(args...); }
        bool operator==(const Method& other) const { return target == other.target && method == other.method; }
        C* target;
        void (C::*method)(Args...);
    };
    struct Function final : Callable {
        explicit Function(std::function<void(Args...)> function) : function(std::move(function)) {}
        void Invoke(Args... args) const override { function(args...); }
        std::function<void(Args...)> function;
    };

    struct Entry {
        Ref<Object> owner;
        std::shared_ptr<const Callable> call;  // shared: the list is copied on every change
    };
    using List = std::vector<Entry>;

    // Copy on write: a raise in progress keeps the list it started with.
    template <class F>
    void Change(F&& change) {
        auto next = std::make_shared<List>();
        if (entries) {
            next->reserve(entries->size() + 1);
            for (const Entry& entry : *entries) {
                if (entry.owner) next->push_back(entry);  // drop subscribers whose owner is gone
            }
        }
        change(*next);
        entries = std::move(next);
    }

    std::shared_ptr<const List> entries;
};

}  // namespace engine
