// Which of two UI widgets the player sees on top: the one order shared by drawing and by pointer hits.
#pragma once

namespace engine {

class Canvas;
class Transform;

// Root canvases by sorting order (equal orders: the newer canvas on top); within one root canvas the tree is
// drawn depth first, a parent before its children and siblings in order, so later siblings and children lie
// over what came before. `aRoot` and `bRoot` are the root canvases the two widgets are drawn on. Two widgets
// on one scene object are neither above the other.
bool DrawnOver(const Transform& a, const Canvas& aRoot, const Transform& b, const Canvas& bRoot);

}  // namespace engine
