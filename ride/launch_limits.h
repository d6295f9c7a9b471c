// How the sling's release decides a launch, the same for both kinds of wagon.
#pragma once

namespace launch_limits {

// Pulled sideways by more than this share of the sling's reach, the wagon is thrown off.
inline constexpr float SidewaysLimit = 0.2f;
// Pulled back by less than this share, the launch is too weak to ride.
inline constexpr float WeakPullLimit = 0.6f;
// A sideways throw ends the level this long after the release.
inline constexpr float SidewaysFailSeconds = 2;

}  // namespace launch_limits
