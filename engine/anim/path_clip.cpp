#include "engine/anim/path_clip.h"

#include "engine/path/bezier_path.h"

#include <cmath>
#include <vector>

namespace engine {

AnimationClip BakeClipFromPath(const BezierPath& path, float speed, float spacing, std::string target) {
    const float length = path.length();
    const bool usable = std::isfinite(length) && length > 0 && std::isfinite(speed) && speed > 0 &&
                        std::isfinite(spacing) && spacing > 0;
    const int steps = usable ? static_cast<int>(std::ceil(std::fmin(length / spacing, 1e6f))) : 0;
    std::vector<Pose> poses;
    poses.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        // The last pose sits exactly at the end of the road: Stop keeps a closed path from wrapping to its start.
        const float distance = steps == 0 ? 0 : length * static_cast<float>(i) / static_cast<float>(steps);
        poses.push_back({path.GetPointAtDistance(distance, EndOfPathInstruction::Stop),
                         path.GetRotationAtDistance(distance, EndOfPathInstruction::Stop)});
    }
    return AnimationClip::FromPoses(usable ? length / speed : 0, poses, std::move(target));
}

}  // namespace engine
