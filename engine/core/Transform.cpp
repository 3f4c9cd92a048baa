/*
 * Keeps the local position, rotation and scale as the source of truth and works out the world pose
 * from them only when it is read. Setters write local values, converting world input through the
 * parent's inverse, then mark this object and its descendants stale; readers refresh up the parent
 * chain as far as the first valid pose. Hierarchy edits keep mParent and the parent's child list
 * in step and tell the world that the hierarchy changed.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

LifeToken* Transform::lifeToken() { return mGameObject->lifeToken(); }

// Applied to a point, this scales first, then rotates, then moves, then does the same for each
// ancestor. Nothing is remembered: every call walks to the root.
Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 local = glm::translate(Matrix4(1.0f), mLocalPosition) * glm::mat4_cast(mLocalRotation) *
                    glm::scale(Matrix4(1.0f), mLocalScale);
    return mParent ? mParent->localToWorldMatrix() * local : local;
}

uint64_t Transform::NextPoseVersion() {
    static uint64_t last = 0;
    return ++last;
}

namespace {
// Compares bits, not values: 0.0 and -0.0 count as different, and an unchanged NaN still matches,
// so a kept inverse is reused only for the very same input.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
// An axis scaled to nearly zero has no inverse. Giving 0 flattens that axis in
// InverseTransformPoint instead of spreading infinities.
float SafeReciprocal(float s) { return std::fabs(s) < 1e-12f ? 0.0f : 1.0f / s; }
}  // namespace

// Setters need not clear this cache: the values it was computed from are compared on each call.
const Transform::InverseLocal& Transform::inverseLocal() const {
    InverseLocal& inv = mInverseLocal;
    if (!inv.valid || !SameBits(inv.rotationOf, mLocalRotation) ||
        !SameBits(inv.scaleOf, mLocalScale)) {
        inv.valid = true;
        inv.rotationOf = mLocalRotation;
        inv.scaleOf = mLocalScale;
        inv.rotation = glm::inverse(mLocalRotation);
        inv.scale = Vector3(SafeReciprocal(mLocalScale.x), SafeReciprocal(mLocalScale.y),
                            SafeReciprocal(mLocalScale.z));
    }
    return inv;
}

const Quaternion& Transform::inverseRotation() const {
    RefreshWorld();
    InverseWorldRotation& inv = mInverseWorldRotation;
    if (!inv.valid || !SameBits(inv.of, mWorldRotation)) {
        inv.valid = true;
        inv.of = mWorldRotation;
        inv.inverse = glm::inverse(mWorldRotation);
    }
    return inv.inverse;
}

void Transform::InvalidateTree() {
    // The pose is marked stale before the watcher is told, so a watcher that reads it straight
    // away gets the new values.
    mWorldValid = false;
    mPoseVersion = NextPoseVersion();
    if (mWatcher) mWatcher->TransformChanged();
    for (Transform* child : mChildren) child->Invalidate();
}

// The same arithmetic as walking the parent chain, so the remembered values are exact.
void Transform::RefreshWorld() const {
    // A valid pose implies valid ancestors, so the recursion can end here. World scale is a plain
    // product per axis and carries no shear from rotated, unevenly scaled parents.
    if (mWorldValid) return;
    if (mParent) {
        mParent->RefreshWorld();
        mWorldPosition = mParent->TransformPoint(mLocalPosition);
        mWorldRotation = mParent->mWorldRotation * mLocalRotation;
        mWorldScale = mParent->mWorldScale * mLocalScale;
    } else {
        mWorldPosition = mLocalPosition;
        mWorldRotation = mLocalRotation;
        mWorldScale = mLocalScale;
    }
    mWorldValid = true;
}

Vector3 Transform::position() const {
    RefreshWorld();
    return mWorldPosition;
}

void Transform::SetPosition(const Vector3& p) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = (14 -
    // 10) / 2 = 2.
    mLocalPosition = mParent ? mParent->InverseTransformPoint(p) : p;
    Invalidate();
}

Quaternion Transform::rotation() const {
    RefreshWorld();
    return mWorldRotation;
}

void Transform::SetRotation(const Quaternion& r) {
    Quaternion n = glm::normalize(r);
    // Normalized again after the product, so that rounding does not build up over repeated calls.
    mLocalRotation = mParent ? glm::normalize(mParent->inverseRotation() * n) : n;
    Invalidate();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetPosition(p);
    SetRotation(r);
}

Vector3 Transform::lossyScale() const {
    RefreshWorld();
    return mWorldScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 local = mLocalPosition + mLocalRotation * (mLocalScale * p);
    return mParent ? mParent->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes the outermost ancestor first, then this object's move, rotation and scale: the
    // reverse of TransformPoint.
    Vector3 inParent = mParent ? mParent->InverseTransformPoint(p) : p;
    const InverseLocal& inv = inverseLocal();
    Vector3 unrotated = inv.rotation * (inParent - mLocalPosition);
    return unrotated * inv.scale;
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return inverseRotation() * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 local = mLocalRotation * (mLocalScale * v);
    return mParent ? mParent->TransformVector(local) : local;
}

void Transform::Translate(const Vector3& delta, Space space) {
    // In Self space the delta is turned by the world rotation but not scaled, so a length of 1
    // moves one world unit.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = math::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; SetRotation(q * rotation())
        // below multiplies on the left, which turns about the world's.
        mLocalRotation = glm::normalize(mLocalRotation * q);
        Invalidate();
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion q = math::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        mLocalRotation = glm::normalize(mLocalRotation * q);
        Invalidate();
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = math::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 d = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left
    // alone.
    if (math::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, up));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->mParent) t = t->mParent;
    return t;
}

// Local values are untouched, so the world pose may jump; SetParent restores it afterwards when
// asked.
void Transform::DetachFromParent() {
    if (!mParent) return;
    auto& siblings = mParent->mChildren;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    mParent = nullptr;
    mGameObject->world().HierarchyChanged();
    Invalidate();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == mParent) return;
    // Starts at the new parent itself, so parenting an object to itself is refused too. A cycle
    // would make the walks up the parent chain endless.
    for (Transform* p = parent; p; p = p->mParent) {
        if (p == this) {
            LogError(fmt::format("cannot parent \"{}\" under its own descendant", mGameObject->name()));
            return;
        }
    }
    // Read before the links change, since the same local values give another world pose under the
    // new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    mGameObject->ReparentFrom(mParent, parent);
    DetachFromParent();
    mParent = parent;
    if (parent) parent->mChildren.push_back(this);
    mGameObject->world().HierarchyChanged();
    Invalidate();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f);
        // World scale 6 under a parent scale of 2 gives local 3. Where the parent's scale is
        // nearly zero no local value could restore it, so the world value is stored as is.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        mLocalScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                       div(worldScale.z, parentScale.z)};
        Invalidate();
    }
    // Called last, when the links and the pose are final.
    mGameObject->ParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        LogError(fmt::format("\"{}\" has no child {} (it has {})", mGameObject->name(), index,
                             childCount()));
        return nullptr;
    }
    return mChildren[index];
}

// An empty path gives this transform itself. Among children of the same name the first wins, with
// no going back to try the others if the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->mChildren) {
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!mParent) return 0;
    const auto& siblings = mParent->mChildren;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!mParent) return;
    auto& siblings = mParent->mChildren;
    // Taken out before the clamp, so the index counts the remaining siblings: moving A in A, B, C
    // to index 2 inserts it after B and C.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    mGameObject->world().HierarchyChanged();
}

void Transform::SetAsLastSibling() {
    if (mParent) SetSiblingIndex(static_cast<int>(mParent->mChildren.size()));
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->mParent) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::DetachChildren() {
    // Iterates over a copy, because SetParent erases each child from mChildren.
    auto children = mChildren;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

}  // namespace engine
