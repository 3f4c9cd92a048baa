// Which mesh an object has: a built-in primitive by name, or a mesh that code generated.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    // "cube", "sphere", "cylinder", "capsule", "plane", "quad", or empty when `mesh` is set.
    std::string primitive;
    // A model built in code (see ModelLibrary), or a model file under content/ ("models/
    // SignalPost.glb", see ModelFiles); drawn instead of the primitive when set. A file that
    // cannot be read logs one error and the model built in code of the file's name
    // ("SignalPost") is drawn instead, if there is one.
    std::string model;

    // The generated mesh if one is set, else the primitive's shared mesh; null if neither.
    MeshPtr sharedMesh() const;
    // The model's far twin ("<model>@far") when it has one, or a round primitive's coarser
    // twin, for distant drawing; else null.
    MeshPtr farMesh() const;
    // Resolves `model` (built or read once, shared by every filter naming it); false if it is
    // neither a model built in code nor a model file's name.
    bool SetModel(const std::string& name);
    void SetMesh(MeshPtr mesh) { mMesh = std::move(mesh); }
    const MeshPtr& generatedMesh() const { return mMesh; }
    // A coarser twin of generated ground, for the distance where the render quality allows.
    void SetCoarseMesh(MeshPtr mesh) { mCoarseMesh = std::move(mesh); }
    const MeshPtr& coarseMesh() const { return mCoarseMesh; }
    // A ground chunk the track runs through: a coarse twin that keeps full detail next to the
    // bed, so it may be drawn nearer than a plain coarse twin.
    void SetTrackSideCoarseMesh(MeshPtr mesh) { mTrackSideCoarseMesh = std::move(mesh); }
    const MeshPtr& trackSideCoarseMesh() const { return mTrackSideCoarseMesh; }

private:
    MeshPtr mMesh;
    MeshPtr mModelMesh, mFarMesh, mCoarseMesh, mTrackSideCoarseMesh;
};

}  // namespace engine
