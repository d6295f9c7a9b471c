// Identity and lifetime of engine objects, and the weak references the game keeps between them.
#pragma once

#include <memory>
#include <type_traits>

namespace engine {

class Object;

// Shared by an object and every reference to it; outlives the object so references can tell it is gone.
struct Life {
    Object* object = nullptr;
    bool alive = false;
    // Only while a CloneMap that holds this object is alive: the identity its copy takes.
    std::shared_ptr<Life> copy;
};

class Object {
public:
    virtual ~Object();

    // False from the moment the object is destroyed; memory is reclaimed at the end of the frame.
    bool IsAlive() const { return life->alive; }
    const std::shared_ptr<Life>& lifeBlock() const { return life; }

protected:
    Object();
    // A copy of an object a CloneMap holds takes the identity reserved for it; otherwise a fresh one.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

private:
    friend class Lifecycle;
    void MarkAlive();
    void MarkDead() { life->alive = false; }

    std::shared_ptr<Life> life;
};

// A weak reference: reads as empty once its target is destroyed (or was never set).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life(target ? target->lifeBlock() : nullptr) {}
    Ref(T& target) : life(target.lifeBlock()) {}
    Ref(const Ref& other) : life(Remapped(other.life)) {}
    Ref(Ref&& other) noexcept = default;
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life(Remapped(other.lifeBlock())) {}
    Ref& operator=(const Ref& other) = default;
    Ref& operator=(Ref&& other) noexcept = default;

    T* get() const { return life && life->alive ? static_cast<T*>(life->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() { life.reset(); }

    // Same target, alive or not.
    bool SameAs(const Ref& other) const { return life == other.life; }
    const std::shared_ptr<Life>& lifeBlock() const { return life; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    // Inside a clone a reference to an object of the cloned tree points at that object's copy.
    static std::shared_ptr<Life> Remapped(const std::shared_ptr<Life>& original) {
        return original && original->copy ? original->copy : original;
    }

    std::shared_ptr<Life> life;
};

}  // namespace engine
