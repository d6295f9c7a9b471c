// Callback lists: subscribers in subscription order, raised on a snapshot, dead owners skipped.
#pragma once

#include "engine/core/object.h"

#include <algorithm>
#include <array>
#include <cstring>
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
        Entry entry;
        entry.owner = Ref<Object>(static_cast<Object*>(owner));
        entry.target = owner;
        std::memcpy(entry.method.data(), &method, sizeof method);
        entry.invoke = &Invoke<C>;
        Change([&](List& list) { list.push_back(std::move(entry)); });
    }

    // Removes one subscription of the pair (the last one made), if any.
    template <class C>
    void Unsubscribe(C* owner, void (C::*method)(Args...)) {
        std::array<unsigned char, MethodSize> key{};
        std::memcpy(key.data(), &method, sizeof method);
        Change([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (it->target == owner && it->invoke == &Invoke<C> && it->method == key) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    // A function that lives as long as `owner` does (tests and engine wiring).
    void Subscribe(Object& owner, std::function<void(Args...)> function) {
        Entry entry;
        entry.owner = Ref<Object>(owner);
        entry.function = std::move(function);
        Change([&](List& list) { list.push_back(std::move(entry)); });
    }

    // Calls every live subscriber in order. Changes made meanwhile take effect from the next raise.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = entries;
        if (!snapshot) return;
        for (const Entry& entry : *snapshot) {
            if (!entry.owner) continue;
            if (entry.invoke) {
                entry.invoke(entry, args...);
            } else {
                entry.function(args...);
            }
        }
    }

    bool HasSubscribers() const { return entries && !entries->empty(); }
    std::size_t SubscriberCount() const { return entries ? entries->size() : 0; }
    void Clear() { entries.reset(); }

private:
    static constexpr std::size_t MethodSize = 2 * sizeof(void*);

    struct Entry {
        Ref<Object> owner;
        void* target = nullptr;
        std::array<unsigned char, MethodSize> method{};
        void (*invoke)(const Entry&, Args...) = nullptr;
        std::function<void(Args...)> function;
    };
    using List = std::vector<Entry>;

    template <class C>
    static void Invoke(const Entry& entry, Args... args) {
        void (C::*method)(Args...);
        static_assert(sizeof method <= MethodSize);
        std::memcpy(&method, entry.method.data(), sizeof method);
        (static_cast<C*>(entry.target)->*method)(args...);
    }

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
