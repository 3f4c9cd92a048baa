// The world's drawable things, kept as lists by the components themselves (added when they
// become active and enabled, dropped when they stop), so cameras and the renderer never walk
// the whole hierarchy.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class RenderSettings;
class TrailRenderer;
class ParticleBurst;
class SmokePlume;
class SceneryScatter;

// Weak entries in the order they were enabled; freed ones read as null and are skipped.
template <class T>
class EnabledList {
public:
    void Add(T* item) {
        Remove(item);
        mItems.emplace_back(item);
    }
    void Remove(T* item) {
        mItems.erase(std::remove_if(mItems.begin(), mItems.end(),
                                    [item](const Ref<T>& r) { return r.get() == item || !r; }),
                     mItems.end());
    }
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const Ref<T>& r : mItems) {
            if (T* item = r.get()) fn(*item);
        }
    }
    // The first live entry for which `fn` holds, or null.
    template <class Fn>
    T* FindFirst(Fn&& fn) const {
        for (const Ref<T>& r : mItems) {
            T* item = r.get();
            if (item && fn(*item)) return item;
        }
        return nullptr;
    }
    size_t size() const { return mItems.size(); }

private:
    std::vector<Ref<T>> mItems;
};

class SceneGraphics : public WorldSystem {
public:
    // The running world's lists; null when no world runs.
    static SceneGraphics* current();

    EnabledList<Camera> cameras;
    EnabledList<Light> lights;
    EnabledList<MeshRenderer> renderers;
    EnabledList<RenderSettings> renderSettings;
    EnabledList<TrailRenderer> trails;
    EnabledList<ParticleBurst> particles;
    EnabledList<SmokePlume> plumes;
    EnabledList<SceneryScatter> scatters;
};

}  // namespace engine
