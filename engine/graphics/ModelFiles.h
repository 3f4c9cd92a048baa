// Model files under content/ ("models/SignalPost.glb"), each read once however many objects
// name it. A file that cannot be read is remembered as such, with its reason, so the scene
// that names it a hundred times reports it once and draws the built-in model instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Mesh.h"

namespace engine {

struct ModelFile {
    MeshPtr mesh;       // null when the file could not be read
    std::string error;  // why not, naming the file
    // What of a file that was read is drawn untextured, and why (a missing image, ...).
    std::vector<std::string> problems;
    bool reported = false;  // set by whoever has logged `error` or `problems`: logged once
};

// A name that is a model file rather than a model built in code: it ends in ".glb" or ".gltf".
bool IsModelFileName(std::string_view name);
// The model built in code that a file stands in for: its name without folder and extension
// ("models/SignalPost.glb" → "SignalPost").
std::string BuiltInModelFor(std::string_view fileName);
// The file at `relative` under the content folder, read on the first ask. Names that climb
// out of the content folder are refused.
ModelFile& ModelFileMesh(const std::string& relative);
// Forgets every file read, so the next ask reads it again (tests that change a file).
void ForgetModelFiles();

}  // namespace engine
