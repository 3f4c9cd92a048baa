// The game's preference operations over the process-wide store, in the style game code is
// written in: `engine::PlayerPrefs::SetInt("TotalCoins", 450)`.
//
// Until a store is opened the operations use an in-memory one, so tests and tools that never
// open a file keep nothing on disk.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/prefs/PrefStore.h"

namespace engine {

class PlayerPrefs {
public:
    // Opens the store file (":memory:" for none). Refused when another running game holds it;
    // when no store can be made there, the run goes on with an in-memory store and an error line.
    static Result<void> Open(const std::string& path);
    // The store named by `option` (the --store option) if not empty, else the "store.file"
    // setting, else the platform's data folder.
    static Result<void> OpenConfigured(const std::string& option);
    static void OpenInMemory();
    static void Close();
    // False while the store keeps nothing on disk.
    static bool persistent();
    static PrefStore& store();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
    // Moves the write-ahead log into the file; done at scene changes, off the writes and off
    // the frame (the store's writer thread does it; the scene change does not wait).
    static void Checkpoint();

    // Every entry with its kind: {"TotalCoins": {"kind": "int", "value": 450}}. A NaN or
    // infinite float, which JSON cannot hold, is written as the string "nan", "inf" or "-inf".
    static nlohmann::json Entries();
};

}  // namespace engine
