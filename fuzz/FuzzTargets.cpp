/*
 * Feeds raw fuzzer bytes to the readers of outside data: scenes, settings, scenario scripts, field
 * values, preference stores and sound clips. The targets share one world that lives as long as the
 * process; scene roots are destroyed and settings reset after an input, while the object SetValue
 * works on stays. Readers that take a path get the bytes through a temporary file. A rejected
 * input is a normal outcome, so results are dropped, and only a crash or a sanitizer report
 * counts.
 */
#include "fuzz/FuzzTargets.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "app/runner/Scenario.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideData.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/settings/Settings.h"

namespace fuzz {
namespace {

std::string_view Text(const uint8_t* data, size_t size) {
    // Only a view: the bytes belong to the fuzzer, so targets copy them into a string where a
    // reader wants one.
    return {reinterpret_cast<const char*>(data), size};
}

// One quiet world for every input: the log would otherwise grow without end.
engine::World& QuietWorld() {
    // Built on the first call and never deleted, so no world teardown runs at process exit.
    static engine::World* world = [] {
        engine::SetLogEcho(false);
        engine::SetLogLineLimit(1000);
        return new engine::World();
    }();
    return *world;
}

std::string TempFile(const char* name) {
    // The process id keeps fuzzers running side by side off each other's files: process 4321 gets
    // ironway_fuzz_4321_store.db.
    return (std::filesystem::temp_directory_path() /
            ("ironway_fuzz_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

void WriteFile(const std::string& path, std::string_view bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before a
    // reader opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

}  // namespace

void SceneLoader(const uint8_t* data, size_t size) {
    engine::World& world = QuietWorld();
    auto roots = engine::SceneLoader(world).LoadSceneText(std::string(Text(data, size)), "fuzz");
    if (roots) {
        // Without this, the objects of every input that loads would pile up in the shared world.
        for (engine::GameObject* root : roots.value()) world.DestroyImmediate(root);
    }
}

void SettingsFile(const uint8_t* data, size_t size) {
    QuietWorld();
    (void)engine::Settings::LoadText(std::string(Text(data, size)), "fuzz");
    // Settings outlive the call, so a later input would otherwise start from this one's values and
    // a crash might not repeat from its input alone.
    engine::Settings::ResetToDefaults();
}

void ScenarioParser(const uint8_t* data, size_t size) {
    std::string_view text = Text(data, size);
    size_t start = 0;
    // With <=, a text that ends in a newline still yields its last, empty line: "a\n" gives "a" at
    // 0, then "" at 2, where find returns npos and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line(text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (engine::IsValidUtf8(line)) {
            auto words = runner::SplitWords(line);
            if (words) {
                for (const runner::Word& word : words.value()) {
                    (void)engine::ParseJsonText(word.text, "fuzz");
                }
            }
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

void SetValue(const uint8_t* data, size_t size) {
    // The first byte picks the field, so there must be one.
    if (size == 0) return;
    static const char* const kFields[] = {
        "mass",        "drag",        "angularDrag", "useGravity",
        "isKinematic", "constraints", "velocity",    "collisionDetectionMode",
        "enabled"};
    engine::World& world = QuietWorld();
    engine::GameObject* target = world.FindByPath("FuzzTarget");
    if (!target) {
        // Created held, so that the Rigidbody is already in place when the object is activated.
        target = world.CreateHeld("FuzzTarget", nullptr);
        target->AddComponent<engine::Rigidbody>();
        world.ActivateLoaded({target});
    }
    runner::ScenarioRunner scenario(world, 1.0 / 60.0);
    // Nine fields, so a first byte of 10 gives 10 % 9 = 1, "drag".
    const char* field = kFields[data[0] % (sizeof kFields / sizeof kFields[0])];
    std::string value(Text(data + 1, size - 1));
    // A script line could not carry such a value: lines end at a newline, and ScenarioParser also
    // passes on valid UTF-8 only.
    if (!engine::IsValidUtf8(value) || value.find('\n') != std::string::npos) return;
    (void)scenario.RunLine({{"set", false},
                            {"FuzzTarget", true},
                            {std::string("Rigidbody.") + field, false},
                            {value, false}});
}

void StoreOpen(const uint8_t* data, size_t size) {
    QuietWorld();
    static const std::string path = TempFile("store.db");
    std::error_code ec;
    // The empty suffix is the store itself. The side files go too, or what the last input left in
    // them could be read together with the new bytes.
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) {
        std::filesystem::remove(path + suffix, ec);
    }
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(path).parent_path(), ec)) {
        // rfind from position 0 can match only at the start, so this is a prefix test: it takes
        // any name that begins with the store's own name plus ".damaged".
        if (entry.path().filename().string().rfind(
                std::filesystem::path(path).filename().string() + ".damaged", 0) == 0) {
            std::filesystem::remove_all(entry.path(), ec);
        }
    }
    WriteFile(path, Text(data, size));
    auto store = engine::PrefStore::Open(path);
    // An input that opens is also written to, so damage that opening does not notice can still
    // show.
    if (store) (void)store.value()->SetInt("FuzzWrite", 1);
}

void SoundClip(const uint8_t* data, size_t size) {
    QuietWorld();
    static const std::string path = TempFile("clip.wav");
    WriteFile(path, Text(data, size));
    (void)engine::AudioClip::LoadWav(path, "fuzz");
}

const std::vector<NamedTarget>& AllTargets() {
    // Naming GltfModel here means that whatever links this table also needs GltfFuzzTarget.cpp.
    static const std::vector<NamedTarget> targets = {
        {"scene", SceneLoader}, {"settings", SettingsFile}, {"scenario", ScenarioParser},
        {"set", SetValue},      {"store", StoreOpen},       {"clip", SoundClip},
        {"gltf", GltfModel},
    };
    return targets;
}

}  // namespace fuzz
