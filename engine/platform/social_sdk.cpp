// Social SDK stand-in of this machine: no network, so its calls go to the run's trace and Init succeeds at once.
#include "engine/platform/social_sdk.h"

#include "engine/core/trace.h"

#include <utility>

namespace engine {

namespace {

struct SdkState {
    bool initialized = false;
    bool failNextInit = false;
    Ref<Object> hideGameOwner;
    SocialSdk::HideGameCallback onHideGame;
};

// The one SDK of the process.
SdkState& State() {
    static SdkState state;
    return state;
}

void TraceCall(const char* call) { Trace::Emit("social", {{"social", call}}); }

}  // namespace

bool SocialSdk::IsInitialized() { return State().initialized; }

void SocialSdk::Init(const Ref<Object>& owner, InitCompleteCallback onComplete, HideGameCallback onHideGame) {
    TraceCall("Init");
    SdkState& state = State();
    const bool succeeded = !state.failNextInit;
    state.failNextInit = false;
    if (succeeded) {
        state.initialized = true;
        state.hideGameOwner = owner;
        state.onHideGame = std::move(onHideGame);
    }
    if (onComplete && owner) onComplete();
}

void SocialSdk::ActivateApp() { TraceCall("ActivateApp"); }

void SocialSdk::SetHideGameCallback(const Ref<Object>& owner, HideGameCallback onHideGame) {
    SdkState& state = State();
    if (!state.initialized) return;
    state.hideGameOwner = owner;
    state.onHideGame = std::move(onHideGame);
}

void SocialSdk::Reset() { State() = SdkState{}; }

void SocialSdk::FailNextInit() { State().failNextInit = true; }

void SocialSdk::SimulateHideGame(bool isGameShown) {
    const SdkState& state = State();
    if (!state.onHideGame || !state.hideGameOwner) return;
    // A copy: the callback may re-initialise or reset the SDK while it runs.
    const HideGameCallback callback = state.onHideGame;
    callback(isGameShown);
}

}  // namespace engine
