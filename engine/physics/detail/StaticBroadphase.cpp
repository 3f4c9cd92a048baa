#include "engine/physics/detail/StaticBroadphase.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "engine/physics/detail/PhysicsPool.h"

namespace engine::detail {
namespace {

void ShapeBox(const btCollisionObject& object, btVector3& lo, btVector3& hi) {
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
}

// The filter Bullet's dynamics world gives static objects it adds: queries and sweeps of
// kinematic bodies pass them by, as before they lived here.
constexpr int kGroup = btBroadphaseProxy::StaticFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

// Nodes come from Bullet's aligned allocator, as its own do: the tree frees them.
btDbvtNode* NewNode() {
    auto* node = static_cast<btDbvtNode*>(btAlignedAlloc(sizeof(btDbvtNode), 16));
    std::memset(static_cast<void*>(node), 0, sizeof(btDbvtNode));
    return node;
}

// Adds the pairs a new object makes with the leaves it overlaps.
class PairAdder final : public btDbvt::ICollide {
public:
    PairAdder(btOverlappingPairCache& pairs, btDbvtProxy* mover) : mPairs(pairs), mMover(mover) {}
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btDbvtProxy*>(leaf->data);
        btDbvtProxy* a = mMover;
        btDbvtProxy* b = other;
        if (a->m_uniqueId > b->m_uniqueId) std::swap(a, b);
        mPairs.addOverlappingPair(a, b);
    }

private:
    btOverlappingPairCache& mPairs;
    btDbvtProxy* mMover;
};

}  // namespace

void StaticBroadphase::Insert(btCollisionObject& object) {
    btVector3 lo, hi;
    ShapeBox(object, lo, hi);
    object.setBroadphaseHandle(
        mBroadphase.createProxy(lo, hi, object.getCollisionShape()->getShapeType(), &object, kGroup,
                                kMask, mWorld.getDispatcher()));
}

void StaticBroadphase::Remove(btCollisionObject& object, bool batched) {
    btBroadphaseProxy* handle = object.getBroadphaseHandle();
    if (!handle) return;
    btDispatcher* dispatcher = mWorld.getDispatcher();
    mBroadphase.getOverlappingPairCache()->cleanProxyFromPairs(handle, dispatcher);
    object.setBroadphaseHandle(nullptr);
    if (!batched) {
        mBroadphase.destroyProxy(handle, dispatcher);
        return;
    }
    // As Bullet's destroyProxy does, except that the memory goes back to the pool.
    auto* proxy = static_cast<btDbvtProxy*>(handle);
    mBroadphase.m_sets[proxy->stage == btDbvtBroadphase::STAGECOUNT ? 1 : 0].remove(proxy->leaf);
    btDbvtProxy*& list = mBroadphase.m_stageRoots[proxy->stage];
    if (proxy->links[0])
        proxy->links[0]->links[1] = proxy->links[1];
    else
        list = proxy->links[1];
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
    mBroadphase.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    mBroadphase.m_needcleanup = true;
    proxy->~btDbvtProxy();
    PhysicsPool::Get().Free(proxy, sizeof(btDbvtProxy));
}

void StaticBroadphase::InsertMany(std::span<btCollisionObject* const> objects) {
    if (objects.empty()) return;
    std::vector<Leaf> leaves;
    leaves.reserve(objects.size());
    btDbvtProxy*& fixedList = mBroadphase.m_stageRoots[btDbvtBroadphase::STAGECOUNT];
    for (btCollisionObject* object : objects) {
        btVector3 lo, hi;
        ShapeBox(*object, lo, hi);
        void* memory = PhysicsPool::Get().Allocate(sizeof(btDbvtProxy));
        auto* proxy = new (memory) btDbvtProxy(lo, hi, object, kGroup, kMask);
        proxy->m_uniqueId = ++mBroadphase.m_gid;
        // Straight into the set of unmoving objects, where Bullet would move them two steps on.
        proxy->stage = btDbvtBroadphase::STAGECOUNT;
        proxy->links[0] = nullptr;
        proxy->links[1] = fixedList;
        if (fixedList) fixedList->links[0] = proxy;
        fixedList = proxy;
        btDbvtNode* leaf = NewNode();
        leaf->volume = btDbvtVolume::FromMM(lo, hi);
        leaf->data = proxy;
        proxy->leaf = leaf;
        object->setBroadphaseHandle(proxy);
        leaves.push_back({leaf->volume.Center(), leaf});
    }
    btDbvtNode* tree = BuildTree(leaves);
    btDbvt& fixed = mBroadphase.m_sets[1];
    if (!fixed.m_root) {
        fixed.m_root = tree;
    } else {
        btDbvtNode* root = NewNode();
        Merge(fixed.m_root->volume, tree->volume, root->volume);
        root->childs[0] = fixed.m_root;
        root->childs[1] = tree;
        fixed.m_root->parent = root;
        tree->parent = root;
        fixed.m_root = root;
    }
    fixed.m_leaves += static_cast<int>(leaves.size());
    PairWithMovers(tree);
}

// Top down, halving at the median along the widest spread of the boxes' centres (kept
// beside the nodes, so the partitioning reads memory in order).
btDbvtNode* StaticBroadphase::BuildTree(std::span<Leaf> leaves) {
    if (leaves.size() == 1) return leaves[0].node;
    btVector3 lo = leaves[0].centre, hi = lo;
    for (const Leaf& leaf : leaves) {
        lo.setMin(leaf.centre);
        hi.setMax(leaf.centre);
    }
    const int axis = (hi - lo).maxAxis();
    const size_t half = leaves.size() / 2;
    std::nth_element(
        leaves.begin(), leaves.begin() + half, leaves.end(),
        [axis](const Leaf& a, const Leaf& b) { return a.centre[axis] < b.centre[axis]; });
    btDbvtNode* node = NewNode();
    btDbvtNode* left = BuildTree(leaves.first(half));
    btDbvtNode* right = BuildTree(leaves.subspan(half));
    node->childs[0] = left;
    node->childs[1] = right;
    left->parent = node;
    right->parent = node;
    Merge(left->volume, right->volume, node->volume);
    return node;
}

// Whatever moves is in Bullet's list of objects (unmoving ones never are): each gets the pairs
// it makes with the new tree, as each would have got them had the objects come one by one.
void StaticBroadphase::PairWithMovers(btDbvtNode* tree) {
    btOverlappingPairCache& pairs = *mBroadphase.getOverlappingPairCache();
    const btCollisionObjectArray& movers = mWorld.getCollisionObjectArray();
    for (int i = 0; i < movers.size(); ++i) {
        auto* proxy = static_cast<btDbvtProxy*>(movers[i]->getBroadphaseHandle());
        if (!proxy || !proxy->leaf) continue;
        PairAdder adder(pairs, proxy);
        mBroadphase.m_sets[1].collideTV(tree, proxy->leaf->volume, adder);
    }
}

}  // namespace engine::detail
