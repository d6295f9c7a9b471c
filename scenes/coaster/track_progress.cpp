#include "scenes/coaster/track_progress.h"

#include "engine/path/path_creator.h"
#include "ride/wagon.h"

namespace scenes {

void TrackProgress::LateUpdate() {
    // A bar is only a display: missing pieces leave it as it is (the wagon reports its own).
    if (!Player || !Bar || !Player->pathCreator) return;
    // The ride ends at the wagon's EndShare of the track: that is the full bar.
    const float rideLength = Wagon::EndShare * Player->pathCreator->path.length();
    Bar->SetFillAmount(rideLength > 0 ? Player->distanceTravelled / rideLength : 0);
}

}  // namespace scenes
