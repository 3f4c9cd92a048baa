// Model files under content/, each read once.
#include "engine/graphics/ModelFiles.h"

#include <cctype>
#include <filesystem>
#include <map>

#include "engine/core/Content.h"
#include "engine/graphics/GltfModel.h"

namespace engine {

namespace {

// Keeps the outcome of reading each model file in one map keyed by the name as given, failures
// included, so a broken file is not read again on the next ask. ModelFileMesh returns references
// into this map, which stay valid as other files are added but not past ForgetModelFiles.
std::map<std::string, ModelFile, std::less<>>& Files() {
    static std::map<std::string, ModelFile, std::less<>> files;
    return files;
}

// Artists' tools write ".GLB" as often as ".glb".
bool EndsWith(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    std::string_view tail = text.substr(text.size() - end.size());
    return std::equal(tail.begin(), tail.end(), end.begin(), [](char a, char b) {
        // Only the text is lowered, so the ending must be passed in lower case.
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

ModelFile Read(const std::string& relative) {
    namespace fs = std::filesystem;
    fs::path path(relative);
    // Compares whole path parts, so "models/../a.glb" is refused but "a..b.glb" is not. The root
    // name catches a Windows drive without a slash, which is not absolute.
    bool climbs =
        path.is_absolute() || path.has_root_name() ||
        std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
    ModelFile file;
    if (climbs) {
        file.error = "model file \"" + relative + "\": outside the content folder";
        return file;
    }
    Result<MeshPtr> mesh = LoadGltfModel(ContentPath(relative), &file.problems);
    if (mesh) {
        file.mesh = mesh.value();
        file.mesh->name = relative;
    } else {
        file.error = "model file \"" + relative + "\": " + mesh.error();
    }
    return file;
}

}  // namespace

bool IsModelFileName(std::string_view name) {
    return EndsWith(name, ".glb") || EndsWith(name, ".gltf");
}

std::string BuiltInModelFor(std::string_view fileName) {
    return std::filesystem::path(fileName).stem().string();
}

ModelFile& ModelFileMesh(const std::string& relative) {
    auto it = Files().find(relative);
    if (it == Files().end()) it = Files().emplace(relative, Read(relative)).first;
    return it->second;
}

void ForgetModelFiles() {
    // Meshes already handed out live on with their holders, but the reported flags go too, so
    // errors are logged again.
    Files().clear();
}

}  // namespace engine
