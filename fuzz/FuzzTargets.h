// What each fuzzer feeds its input to. The same functions run the saved crash inputs in
// the normal tests (tests/fuzz), so every input the fuzzers found stays a regression case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Target = void (*)(const uint8_t* data, size_t size);

struct NamedTarget {
    const char* name;
    Target run;
};

// A scene file (templates it names come from content/).
void SceneLoader(const uint8_t* data, size_t size);
// A settings file.
void SettingsFile(const uint8_t* data, size_t size);
// A scenario script, split into words line by line, every word read as a value.
void ScenarioParser(const uint8_t* data, size_t size);
// A `set` value: the first byte picks the field of a live Rigidbody, the rest is the value.
void SetValue(const uint8_t* data, size_t size);
// A preference store file, opened and closed.
void StoreOpen(const uint8_t* data, size_t size);
// A sound clip (WAV) file.
void SoundClip(const uint8_t* data, size_t size);
// A glTF model: binary when it starts with the .glb magic, JSON otherwise
// (GltfFuzzTarget.cpp, which its fuzzer builds on its own).
void GltfModel(const uint8_t* data, size_t size);

const std::vector<NamedTarget>& AllTargets();

}  // namespace fuzz
