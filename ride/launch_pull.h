// What a launcher's drag is doing, for the hint, the gauges and the end page: waiting for a drag, pulling,
// or released, with the pull's two fractions. The launchers of both wagon games offer it.
#pragma once

class LaunchPull {
public:
    enum class Phase { Idle, Waiting, Pulling, Released };

    // A launch rides from this pull on and fails weak below it.
    static constexpr float LaunchPullNeeded = 0.6f;
    // Sideways beyond this share of the way to the limit fails the launch.
    static constexpr float SidewaysAllowed = 0.2f;
    // A release with both fractions below this did not pull the sling: a tap, which launches nothing.
    static constexpr float TapShare = 0.05f;

    // Idle until the level starts; Waiting while armed with no drag going on (after a tap too).
    virtual Phase launchPhase() const = 0;
    // Sideways share of the way to the limit, -1 (left on screen) .. 1 (right).
    virtual float SignedSidewaysFraction() const = 0;
    // Pull-back share of the way to the full pull, 0 .. 1.
    virtual float PullFraction() const = 0;

    // Whether a release with these fractions is a tap rather than a launch.
    static bool IsTap(float sideways, float pull) { return sideways < TapShare && pull < TapShare; }

protected:
    LaunchPull() = default;
    LaunchPull(const LaunchPull&) = default;
    LaunchPull& operator=(const LaunchPull&) = default;
    ~LaunchPull() = default;
};
