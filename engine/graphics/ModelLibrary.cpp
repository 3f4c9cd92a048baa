// The models built in code, by name.
#include "engine/graphics/ModelLibrary.h"

#include <map>

#include "engine/graphics/CoarseShapes.h"

namespace engine {

namespace {

// Holds generators by name and builds a mesh when it is first asked for. The map sits inside a
// function so that it exists even for registrations made while statics are being initialised. A
// far twin is an ordinary entry under its own name.
struct Entry {
    ModelGenerator generator;
    MeshPtr mesh;
};

std::map<std::string, Entry, std::less<>>& Models() {
    static std::map<std::string, Entry, std::less<>> models;
    return models;
}

}  // namespace

bool RegisterModel(std::string name, ModelGenerator generator) {
    // Registering a name again replaces its generator and drops the mesh built before.
    Models()[std::move(name)] = {std::move(generator), nullptr};
    return true;
}

bool RegisterModelWithFarTwin(std::string name, ModelGenerator generator) {
    // The generator is captured by copy because the original is moved away below.
    RegisterModel(name + "@far", [generator] {
        // Stays in scope until the generator returns, so the whole build is coarse.
        CoarseShapes coarse;
        return generator();
    });
    return RegisterModel(std::move(name), std::move(generator));
}

MeshPtr ModelMesh(std::string_view name) {
    auto it = Models().find(name);
    if (it == Models().end()) return nullptr;
    if (!it->second.mesh) {
        it->second.mesh = it->second.generator();
        if (it->second.mesh) it->second.mesh->name = std::string(name);
    }
    return it->second.mesh;
}

bool IsModelName(std::string_view name) {
    return Models().count(name) > 0;
}

std::vector<std::string> ModelNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Models()) names.push_back(name);
    return names;
}

}  // namespace engine
