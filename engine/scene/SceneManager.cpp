/*
 * Keeps the table of loadable scenes and swaps the running scene for another. LoadScene and
 * LoadSceneAsync look the scene up with Find and pass it to Queue, which stores the request in
 * mPending; EndFrame later puts at most one request per call through Replace. LoadSceneNow skips
 * the queue and returns the error to its caller, whereas queued loads log theirs. Change listeners
 * are shared by the whole process, while loaded listeners belong to one manager.
 */
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideData.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {

const bool kRegistered = RegisterSystem(100, [](World& world) {
    return std::make_unique<SceneManager>(world);
});

// An operation starting at progress 0 reads 0.3, 0.6, then 0.9 after successive EndFrame calls, so
// it can activate on the third at the earliest. The value 1 is kept for a finished load.
constexpr float kAsyncProgressPerFrame = 0.3f;
constexpr float kHeldProgress = 0.9f;

// A function-local static is built on first use, so static initializers in other source files can
// add listeners whatever order they run in.
std::vector<std::function<void()>>& SceneChangeListeners() {
    static std::vector<std::function<void()>> listeners;
    return listeners;
}

// Looks at the text only: "levels/one.json" passes, while "/one.json", "../one.json" and even
// "a..b.json" are refused.
bool IsSafeRelativePath(const std::string& path) {
    return !path.empty() && path[0] != '/' && path.find("..") == std::string::npos &&
           path.find('\\') == std::string::npos;
}

}  // namespace

// The constant result lets a namespace-scope variable make the registration as its initializer.
bool SceneManager::AddSceneChangeListener(std::function<void()> listener) {
    SceneChangeListeners().push_back(std::move(listener));
    return true;
}

// A table that can't be read is logged and leaves mTable empty; LoadBuildTable can still fill it
// later.
SceneManager::SceneManager(World& world) : mWorld(world) {
    Result<void> table = LoadBuildTable(ContentPath("scenes/build.json"));
    if (!table) LogError(table.error());
}

SceneManager& SceneManager::current() {
    SceneManager* manager = World::current().system<SceneManager>();
    if (!manager) {
        FlushLog();
        std::fprintf(stderr, "fatal: the world has no scene manager\n");
        std::abort();
    }
    return *manager;
}

Result<void> SceneManager::LoadBuildTable(const std::string& path) {
    Result<json> parsed = ReadJsonFile(path, kSettingsFileMaxBytes);
    if (!parsed) return Error{parsed.error()};
    const json& doc = parsed.value();
    if (!doc.is_array())
        return Error{fmt::format("{}: the build table is an array of scenes", path)};
    // Filled on the side and moved into mTable only after the last entry passes, so an error keeps
    // the previous table.
    std::vector<SceneInfo> table;
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& e = doc[i];
        std::string where = fmt::format("{}: /{}", path, i);
        if (!e.is_object() || !e.contains("index") || !e["index"].is_number_integer() ||
            !e.contains("name") || !e["name"].is_string() || !e.contains("file") || !e["file"].is_string()) {
            return Error{where + ": a scene needs \"index\" (whole number), \"name\" and \"file\""};
        }
        // Negative numbers are refused, which leaves -1 to mean that no scene is loaded.
        std::optional<int> index = JsonInteger<int>(e["index"]);
        if (!index || *index < 0)
            return Error{where + ": \"index\" must be a whole number from 0 to 2147483647"};
        SceneInfo info{*index, e["name"].get<std::string>(), e["file"].get<std::string>()};
        if (!IsSafeRelativePath(info.file)) {
            return Error{where + ": \"file\" must be a path inside the content folder"};
        }
        // Both keys must be unique because Find returns the first match.
        for (const SceneInfo& other : table) {
            if (other.index == info.index || other.name == info.name) {
                return Error{where + fmt::format(": index {} or name \"{}\" appears twice", info.index, info.name)};
            }
        }
        table.push_back(std::move(info));
    }
    mTable = std::move(table);
    return {};
}

// One past the highest index, not the number of entries: indices 0 and 5 give 6, and an empty
// table gives 0.
int SceneManager::sceneCountInBuildSettings() const {
    int highest = -1;
    for (const SceneInfo& s : mTable) highest = std::max(highest, s.index);
    return highest + 1;
}

// The pointer leads into mTable, so it is good only until another table is loaded.
const SceneInfo* SceneManager::Find(int index) const {
    for (const SceneInfo& s : mTable) {
        if (s.index == index) return &s;
    }
    return nullptr;
}

const SceneInfo* SceneManager::Find(std::string_view name) const {
    for (const SceneInfo& s : mTable) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// Returns null for a synchronous request. An unknown scene is never queued; an asynchronous caller
// gets an operation already marked failed.
std::shared_ptr<AsyncOperation> SceneManager::Queue(const SceneInfo* scene, bool async,
                                                    const std::string& what) {
    auto operation = async ? std::make_shared<AsyncOperation>() : nullptr;
    if (!scene) {
        LogError(fmt::format("Scene {} couldn't be loaded because it is not in the build table", what));
        if (operation) operation->failed = true;
        return operation;
    }
    // The scene is copied, so a table loaded before the end of the frame can't leave the request
    // dangling.
    mPending.push_back({*scene, operation});
    return operation;
}

void SceneManager::LoadScene(int index) { Queue(Find(index), false, std::to_string(index)); }
void SceneManager::LoadScene(std::string_view name) {
    Queue(Find(name), false, fmt::format("'{}'", name));
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    return Queue(Find(index), true, std::to_string(index));
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Queue(Find(name), true, fmt::format("'{}'", name));
}

Result<void> SceneManager::LoadSceneNow(int index) {
    const SceneInfo* scene = Find(index);
    if (!scene) return Error{fmt::format("scene {} is not in the build table", index)};
    return LoadSceneNow(*scene);
}

// Takes the scene as given, without looking it up in the build table.
Result<void> SceneManager::LoadSceneNow(const SceneInfo& scene) { return Replace(scene); }

Result<void> SceneManager::Replace(const SceneInfo& scene) {
    // The new scene is built (asleep) before the old one goes, so a refused file leaves the
    // running scene as it was.
    int previousHandle = mWorld.currentSceneHandle();
    // A handle used by a refused load is not given out again; only the world's current handle is
    // put back.
    int handle = ++mNextHandle;
    mWorld.SetCurrentSceneHandle(handle);
    SceneLoader loader(mWorld);
    Result<std::vector<GameObject*>> roots = loader.LoadScene(ContentPath(scene.file));
    if (!roots) {
        mWorld.SetCurrentSceneHandle(previousHandle);
        return Error{roots.error()};
    }
    mWorld.UnloadSceneObjects(handle);
    // These run while activeScene() still names the old scene. A listener must not add another
    // from inside the call, since growing the vector would break this loop.
    for (const auto& listener : SceneChangeListeners()) listener();
    // Set before waking, so code that runs as the new objects wake already sees the new scene as
    // active.
    mActive = scene;
    mWorld.ActivateLoaded(roots.value());
    for (const auto& listener : mLoadedListeners) listener(mActive);
    return {};
}

void SceneManager::EndFrame() {
    if (mPending.empty()) return;
    std::vector<Pending> still;
    // Emptying mPending first lets listeners and waking objects request loads during Replace
    // without disturbing this loop.
    auto pending = std::move(mPending);
    mPending.clear();
    bool loadedThisFrame = false;
    for (Pending& p : pending) {
        // Requests behind a load wait for the next frame in order, and their progress doesn't
        // advance.
        if (loadedThisFrame) {
            still.push_back(std::move(p));
            continue;
        }
        if (p.operation) {
            AsyncOperation& op = *p.operation;
            op.progress = std::min(kHeldProgress, op.progress + kAsyncProgressPerFrame);
            // A held operation stays queued at 0.9 without blocking the requests behind it, so a
            // later one can load first.
            if (op.progress < kHeldProgress || !op.allowSceneActivation) {
                still.push_back(std::move(p));
                continue;
            }
        }
        Result<void> done = Replace(p.scene);
        // A refused load also uses up this frame's turn.
        loadedThisFrame = true;
        if (!done) {
            LogError(done.error());
            if (p.operation) p.operation->failed = true;
            continue;
        }
        if (p.operation) {
            p.operation->progress = 1.0f;
            p.operation->isDone = true;
        }
    }
    // Requests made during the loop go behind the ones still waiting.
    for (Pending& p : mPending) still.push_back(std::move(p));
    mPending = std::move(still);
}

}  // namespace engine
