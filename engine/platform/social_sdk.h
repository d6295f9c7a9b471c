// Social SDK stand-in of this machine: no network, so its calls go to the run's trace and Init succeeds at once.
#pragma once

#include "engine/core/object.h"

#include <functional>

namespace engine {

// The SDK is process-wide, so its state is class-wide and outlives scene reloads. Main thread only; its
// callbacks arrive on the main thread.
class SocialSdk {
public:
    using InitCompleteCallback = std::function<void()>;
    using HideGameCallback = std::function<void(bool isGameShown)>;

    static bool IsInitialized();
    // Traced as {"type":"social","social":"Init"}. Reports itself initialised (unless a failure was asked
    // for), then calls onComplete at once. The callbacks belong to `owner` and are never called once it is
    // destroyed; a failed init keeps no hide-game callback.
    static void Init(const Ref<Object>& owner, InitCompleteCallback onComplete, HideGameCallback onHideGame);
    // Traced as {"type":"social","social":"ActivateApp"}.
    static void ActivateApp();
    // Hands the hide-game callback to a new owner (the next scene's manager), so hiding keeps pausing the game
    // after a reload; not traced, and nothing while the SDK is not initialised.
    static void SetHideGameCallback(const Ref<Object>& owner, HideGameCallback onHideGame);

    // Tests: not initialised, no callbacks, no failure pending.
    static void Reset();
    // Tests: the next Init completes without initialising.
    static void FailNextInit();
    // Tests: the SDK shows (true) or hides (false) the game, as its overlay would.
    static void SimulateHideGame(bool isGameShown);
};

}  // namespace engine
