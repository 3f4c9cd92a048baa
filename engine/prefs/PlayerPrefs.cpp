/*
 * Holds the single preference store of the process and forwards the game's static calls to it.
 * Opening replaces the store, closing drops it, and an access that finds none starts an in-memory
 * one, so no call needs set-up first. Results of writes are discarded here, so callers don't learn
 * of a failed commit. Static initialisers also hook the store up to state dumps and scene changes.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/harness/StateDump.h"
#include "engine/prefs/StoreFiles.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Setting.h"

namespace engine {
namespace {

const Setting<std::string> kStoreFile{
    "store.file", "",
    "file of the preference store; empty: $XDG_DATA_HOME/ironway/prefs.db, else "
    "~/.local/share/ironway/prefs.db"};

// A null pointer means no store is open. Being a function-local static, it is built on first use,
// whichever static initialiser asks first.
std::unique_ptr<PrefStore>& Current() {
    static std::unique_ptr<PrefStore> store;
    return store;
}

const bool kDumpSection = RegisterDumpSection("prefs", [] { return PlayerPrefs::Entries(); });

// A scene change is the moment to fold the store's journal back, never inside a write.
const bool kCheckpointAtSceneChange = SceneManager::AddSceneChangeListener([] {
    // Asking persistent() first keeps a scene change from creating an in-memory store through
    // store().
    if (PlayerPrefs::persistent()) PlayerPrefs::Checkpoint();
});

}  // namespace

Result<void> PlayerPrefs::Open(const std::string& path) {
    Current().reset();  // releases the lock of a store opened before
    PrefStore::OpenFailure failure;
    Result<std::unique_ptr<PrefStore>> opened = PrefStore::Open(path, &failure);
    if (opened) {
        Current() = std::move(opened.value());
        return {};
    }
    // Current() stays empty here, so a caller that carries on regardless gets an in-memory store
    // at its next access.
    if (failure == PrefStore::OpenFailure::InUse) return Error{opened.error()};
    LogError(fmt::format("prefs: {}; progress of this run will not be kept in {}: it is kept in "
                         "memory only, until the game closes",
                         opened.error(), path));
    Current() = PrefStore::OpenInMemory();
    return {};
}

Result<void> PlayerPrefs::OpenConfigured(const std::string& option) {
    std::string path = option;
    if (path.empty()) path = kStoreFile.value();
    if (path.empty()) path = PlatformStorePath();
    return Open(path);
}

void PlayerPrefs::OpenInMemory() {
    Current() = PrefStore::OpenInMemory();
}
// Destroying the store commits its queued writes first. Anything set afterwards lands in a new
// in-memory store and is lost at exit.
void PlayerPrefs::Close() {
    Current().reset();
}
bool PlayerPrefs::persistent() {
    return Current() && !Current()->inMemory();
}

// The reference dies with the next open or close, so don't keep it across one.
PrefStore& PlayerPrefs::store() {
    if (!Current()) Current() = PrefStore::OpenInMemory();
    return *Current();
}

// The kind must match, as nothing is converted: a key holding the float 2.0 yields defaultValue
// here.
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return store().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return store().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return store().GetString(key, defaultValue);
}
// A failed commit has already been logged by the store, and the value holds for this run.
void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    (void)store().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    (void)store().SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    (void)store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    (void)store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    (void)store().DeleteAll();
}
void PlayerPrefs::Save() {
    (void)store().Save();
}
void PlayerPrefs::Checkpoint() {
    store().QueueCheckpoint();
}

nlohmann::json PlayerPrefs::Entries() {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : store().entries()) {
        nlohmann::json v;
        if (auto* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
            // NaN is tested first because NaN > 0 is false and would come out as "-inf".
            v = std::isnan(*f) ? "nan" : (*f > 0 ? "inf" : "-inf");
        } else if (f) {
            // The shortest text that reads back as the same float: 0.1f dumps as 0.1.
            v = std::stod(fmt::format("{}", *f));
        } else {
            std::visit([&](const auto& x) { v = x; }, value);
        }
        out[key] = {{"kind", KindName(KindOf(value))}, {"value", std::move(v)}};
    }
    return out;
}

}  // namespace engine
