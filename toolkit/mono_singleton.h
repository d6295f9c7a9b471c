// Base for a component of which one instance exists: found from anywhere, kept across scene loads, set up once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

// Derive as `class Music : public MonoSingleton<Music>`. State is class-wide and separate for every T.
//
// The first T to be created becomes the instance, is kept across scene loads and gets Init(); a later T
// logs an error and removes its component (its scene object stays). A destroyed instance reads as absent.
// A derived class that overrides Awake or OnDestroy must call the base's first.
template <class T>
class MonoSingleton : public engine::Component {
public:
    // The instance, or null when there is none. When none is set (or it was destroyed) the first active
    // T in `world` is taken, and Init() runs on it if it has not run yet. Nothing is ever created.
    // The world is named because the engine has no single global one.
    static T* Instance(engine::World& world) {
        static_assert(std::is_base_of_v<MonoSingleton<T>, T>, "T must derive from MonoSingleton<T>");
        if (!m_Instance) {
            m_Instance = engine::Ref<T>(world.FindObjectOfType<T>());
            if (!m_Instance) return nullptr;
            if (!_isInitialized) {
                _isInitialized = true;
                m_Instance->Init();
            }
        }
        return m_Instance.get();
    }

    // Never set by this base: it reads false.
    static bool isTemporaryInstance() { return temporaryInstance; }

    // One-time set-up of the instance; empty here.
    virtual void Init() {}

    // For the application's quit: forgets the instance, so a later read looks it up again.
    void OnApplicationQuit() { m_Instance.Reset(); }

protected:
    MonoSingleton() = default;
    MonoSingleton(const MonoSingleton&) = default;

    void Awake() override {
        static_assert(std::is_base_of_v<MonoSingleton<T>, T>, "T must derive from MonoSingleton<T>");
        if (!m_Instance) {
            m_Instance = engine::Ref<T>(static_cast<T*>(this));
        } else if (m_Instance.get() != this) {
            engine::Log::Error("Another instance of " + TypeName() + " is already exist! Destroying self...");
            world().Destroy(*this);  // the component only
            return;
        }
        // Already set up through a look-up before this creation step: not marked to survive loads either.
        if (_isInitialized) return;
        world().DontDestroyOnLoad(sceneObject());
        _isInitialized = true;
        m_Instance->Init();
    }

    // Any T going away (the instance or a removed duplicate) clears the set-up flag; the instance is
    // left in place and reads as absent once destroyed.
    void OnDestroy() override { _isInitialized = false; }

private:
    // The full (demangled) name of this component's own type, with its namespaces.
    std::string TypeName() const {
        const char* mangled = typeid(*this).name();
        int status = 0;
        const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                                    &std::free);
        return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
    }

    static inline engine::Ref<T> m_Instance;
    static inline bool temporaryInstance = false;
    static inline bool _isInitialized = false;
};
