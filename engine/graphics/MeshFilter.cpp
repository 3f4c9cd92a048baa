// Which mesh an object has.
#include "engine/graphics/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/graphics/ModelFiles.h"
#include "engine/graphics/ModelLibrary.h"
#include "engine/graphics/PrimitiveMeshes.h"

namespace engine {

// Settles which mesh an object draws, taking a generated mesh first, then the model, then the
// primitive. Scene names arrive through the two setters here: a primitive name is merely stored
// and looked up on each ask, while SetModel resolves the near and far meshes at once and keeps
// them. A name nobody knows raises a FieldError, but a model file that cannot be read is accepted,
// logged and replaced where possible.
IRONWAY_COMPONENT(MeshFilter) {
    // Checked on the way in, so a misspelt primitive is a scene error rather than a hole.
    r.property<std::string>(
        "primitive", [](const MeshFilter& f) { return f.primitive; },
        [](MeshFilter& f, const std::string& name) {
            if (!name.empty() && !IsPrimitiveName(name)) {
                throw FieldError("unknown primitive \"" + name +
                                 "\" (cube, sphere, cylinder, capsule, plane, quad)");
            }
            f.primitive = name;
        });
    r.property<std::string>(
        "model", [](const MeshFilter& f) { return f.model; },
        [](MeshFilter& f, const std::string& name) {
            if (!f.SetModel(name)) throw FieldError("unknown model \"" + name + "\"");
        });
}

bool MeshFilter::SetModel(const std::string& name) {
    if (IsModelFileName(name)) {
        model = name;
        // This refers to the shared cache entry, so marking it reported silences the other filters
        // that name the same file.
        ModelFile& file = ModelFileMesh(name);
        std::string builtIn = BuiltInModelFor(name);
        bool fallback = !file.mesh && IsModelName(builtIn);
        if (!file.mesh && !file.reported) {
            file.reported = true;
            LogError("MeshFilter on \"" + World::PathOf(gameObject()) + "\": " + file.error +
                     (fallback ? "; drawing the built-in \"" + builtIn + "\" instead" : ""));
        }
        // An unreadable file was marked as reported just above, so this block runs for files that
        // were read.
        if (file.mesh && !file.reported) {
            file.reported = true;
            for (const std::string& problem : file.problems) {
                LogError("MeshFilter on \"" + World::PathOf(gameObject()) + "\": model file \"" +
                         name + "\": " + problem + "; drawing it untextured there");
            }
        }
        // With neither a file mesh nor a fallback this is null, and sharedMesh goes on to the
        // primitive.
        mModelMesh = file.mesh ? file.mesh : fallback ? ModelMesh(builtIn) : nullptr;
        mFarMesh = fallback ? ModelMesh(builtIn + "@far") : nullptr;
        return true;
    }
    // Refusing before anything is assigned leaves the previous model in place.
    if (!name.empty() && !IsModelName(name)) return false;
    model = name;
    mModelMesh = name.empty() ? nullptr : ModelMesh(name);
    mFarMesh = name.empty() ? nullptr : ModelMesh(name + "@far");
    return true;
}

MeshPtr MeshFilter::farMesh() const {
    if (mMesh) return nullptr;
    // Returned even when null, so a model without a far twin is never swapped for the primitive's
    // twin.
    if (mModelMesh) return mFarMesh;
    return primitive.empty() ? nullptr : PrimitiveFarMesh(primitive);
}

MeshPtr MeshFilter::sharedMesh() const {
    if (mMesh) return mMesh;
    if (mModelMesh) return mModelMesh;
    if (primitive.empty()) return nullptr;
    return PrimitiveMesh(primitive);
}

}  // namespace engine
