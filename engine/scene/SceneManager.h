// The build table of scenes and the loading of one scene at a time, by index or name,
// synchronously (applied at the end of the frame) or asynchronously with held activation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/WorldSystem.h"
#include "engine/scene/AsyncOperation.h"

namespace engine {

class World;

struct SceneInfo {
    int index = -1;
    std::string name;
    std::string file;  // relative to the content folder
};

class SceneManager final : public WorldSystem {
public:
    explicit SceneManager(World& world);
    // The running world's scene manager.
    static SceneManager& current();

    // The build table: content/scenes/build.json unless another is loaded.
    Result<void> LoadBuildTable(const std::string& path);
    const std::vector<SceneInfo>& buildTable() const { return mTable; }
    int sceneCountInBuildSettings() const;
    const SceneInfo* Find(int index) const;
    const SceneInfo* Find(std::string_view name) const;

    // The loaded scene (index -1 and an empty name before any load).
    const SceneInfo& activeScene() const { return mActive; }

    // Requested loads happen at the end of the frame; an unknown scene is an error line.
    void LoadScene(int index);
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Loads at once (outside the frame: the runner, the client's first scene).
    Result<void> LoadSceneNow(const SceneInfo& scene);
    Result<void> LoadSceneNow(int index);

    void EndFrame() override;

    // Called in every world at each scene change, once the old scene is gone and before the
    // new one wakes: the moment for what lives outside the scenes to act (the preference
    // store folds its journal back then).
    static bool AddSceneChangeListener(std::function<void()> listener);

    // Called after each scene is loaded and woken.
    void AddLoadedListener(std::function<void(const SceneInfo&)> listener) {
        mLoadedListeners.push_back(std::move(listener));
    }

private:
    struct Pending {
        SceneInfo scene;
        std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
    };
    std::shared_ptr<AsyncOperation> Queue(const SceneInfo* scene, bool async, const std::string& what);
    Result<void> Replace(const SceneInfo& scene);

    World& mWorld;
    std::vector<SceneInfo> mTable;
    SceneInfo mActive;
    std::vector<Pending> mPending;
    int mNextHandle = 1;
    std::vector<std::function<void(const SceneInfo&)>> mLoadedListeners;
};

}  // namespace engine
