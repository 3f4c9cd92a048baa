// Position, rotation and scale of an object, relative to its parent; the object hierarchy.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TransformWatcher.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : mGameObject(&owner), mPoseVersion(NextPoseVersion()) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *mGameObject; }
    LifeToken* lifeToken();

    // Changes whenever the world pose or scale may have changed (this object or one above it
    // moved, or it changed parent), and differs between any two transforms: whoever read the
    // pose can tell, from an unchanged value, that reading it again would give the same.
    uint64_t poseVersion() const { return mPoseVersion; }
    // The one watcher told of changes (the physics, when a static collider follows this
    // transform); null for none, which costs nothing when the pose changes.
    TransformWatcher* watcher() const { return mWatcher; }
    void SetWatcher(TransformWatcher* watcher) { mWatcher = watcher; }
    // Tells the watcher of a change outside the pose (the object's layer).
    void NotifyWatcher() {
        if (mWatcher) mWatcher->TransformChanged();
    }

    Vector3 localPosition() const { return mLocalPosition; }
    void SetLocalPosition(const Vector3& p) {
        mLocalPosition = p;
        Invalidate();
    }
    Quaternion localRotation() const { return mLocalRotation; }
    void SetLocalRotation(const Quaternion& r) {
        mLocalRotation = glm::normalize(r);
        Invalidate();
    }
    Vector3 localScale() const { return mLocalScale; }
    void SetLocalScale(const Vector3& s) {
        mLocalScale = s;
        Invalidate();
    }
    Vector3 localEulerAngles() const { return math::EulerAngles(mLocalRotation); }
    void SetLocalEulerAngles(const Vector3& e) {
        mLocalRotation = math::Euler(e);
        Invalidate();
    }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& r);
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

    Vector3 forward() const { return rotation() * math::kForward; }
    Vector3 right() const { return rotation() * math::kRight; }
    Vector3 up() const { return rotation() * math::kUp; }
    void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f)); }

    Matrix4 localToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& up = math::kUp);
    void LookAt(const Transform& target, const Vector3& up = math::kUp) {
        LookAt(target.position(), up);
    }

    Transform* parent() const { return mParent; }
    Transform* root();
    // Re-parents; keeps the world pose when asked, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(mChildren.size()); }
    // Null (and an error line) for an index outside the children.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return mChildren; }
    // A descendant by a relative path of names ("Arm/Hand"), or null.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    // World pose, remembered until this object or one above it moves. A stale object's
    // descendants are all stale, so marking stops at the first one already marked.
    void Invalidate() {
        if (mWorldValid) InvalidateTree();
    }
    void InvalidateTree();
    void RefreshWorld() const;
    static uint64_t NextPoseVersion();
    // Inverses that cost divisions, kept with the exact values they were computed from, so
    // that what they give is what computing them again would.
    struct InverseLocal {
        bool valid = false;
        Quaternion rotationOf{1, 0, 0, 0};
        Vector3 scaleOf{1.0f};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1.0f};
    };
    struct InverseWorldRotation {
        bool valid = false;
        Quaternion of{1, 0, 0, 0};
        Quaternion inverse{1, 0, 0, 0};
    };
    const InverseLocal& inverseLocal() const;
    const Quaternion& inverseRotation() const;

    // What a frame's moves read and write comes first, together.
    GameObject* mGameObject;
    Transform* mParent = nullptr;
    Vector3 mLocalPosition{0.0f};
    Quaternion mLocalRotation{1, 0, 0, 0};
    Vector3 mLocalScale{1.0f};
    mutable bool mWorldValid = false;
    // A stale pose has had a new version since it was last read: marking stale gives one.
    uint64_t mPoseVersion;
    TransformWatcher* mWatcher = nullptr;
    std::vector<Transform*> mChildren;
    mutable Vector3 mWorldPosition{0.0f};
    mutable Quaternion mWorldRotation{1, 0, 0, 0};
    mutable Vector3 mWorldScale{1.0f};
    mutable InverseLocal mInverseLocal;
    mutable InverseWorldRotation mInverseWorldRotation;
};

}  // namespace engine
