#include "engine/ui/draw_order.h"

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent(); t = t->parent()) ++depth;
    return depth;
}

int SiblingIndex(const Transform& t) {
    const Transform* parent = t.parent();
    if (!parent) return 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (&parent->GetChild(i) == &t) return i;
    }
    return 0;
}

// Whether `a` is drawn after `b` in one tree: depth first, a parent before its children, siblings in order.
bool DrawnAfter(const Transform& a, const Transform& b) {
    const Transform* x = &a;
    const Transform* y = &b;
    int depthX = Depth(x);
    int depthY = Depth(y);
    while (depthX > depthY) {
        x = x->parent();
        --depthX;
        if (x == y) return true;  // a lies inside b
    }
    while (depthY > depthX) {
        y = y->parent();
        --depthY;
        if (x == y) return false;  // b lies inside a
    }
    if (x == y) return false;
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return SiblingIndex(*x) > SiblingIndex(*y);
}

}  // namespace

bool DrawnOver(const Transform& a, const Canvas& aRoot, const Transform& b, const Canvas& bRoot) {
    if (&aRoot != &bRoot) {
        if (aRoot.sortingOrder != bRoot.sortingOrder) return aRoot.sortingOrder > bRoot.sortingOrder;
        return aRoot.creationOrder() > bRoot.creationOrder();
    }
    return DrawnAfter(a, b);
}

}  // namespace engine
