/*
 * Traces a watched label's text on its first LateUpdate and again whenever it differs from the
 * last one traced.
 */
#include "engine/ui/text.h"

#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace engine {

void Text::Awake() { watched = world().IsWatched(name()); }

void Text::LateUpdate() {
    // Without the traced flag an empty first text would equal the empty tracedText and go
    // untraced.
    if (!watched || (traced && tracedText == text)) return;
    traced = true;
    tracedText = text;
    Trace::Emit("text", {{"name", name()}, {"text", text}});
}

}  // namespace engine
