// Whoever keeps a copy of what a transform says (the physics does, for its unmoving
// colliders): told when the world pose, scale or parent, or the object's layer, change.
#pragma once

namespace engine {

class TransformWatcher {
public:
    // Told once when the pose goes stale after it was last read: a watcher that wants the
    // next change too reads the pose (position(), say) when it takes this one up. Layer
    // changes are told every time.
    virtual void TransformChanged() = 0;

protected:
    ~TransformWatcher() = default;
};

}  // namespace engine
