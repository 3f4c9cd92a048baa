// ironway-model: the bridge between the models built in code and an artist's tools.
//
//   ironway-model list                 the models built in code
//   ironway-model export NAME FILE     writes model NAME as a binary glTF file
//   ironway-model check FILE           reads a .glb or .gltf as the game would and says what
//                                      it holds, or why the game refuses it, and which of its
//                                      textures the game would leave off and why
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/graphics/GlbWriter.h"
#include "engine/graphics/GltfModel.h"
#include "engine/graphics/ModelLibrary.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: ironway-model list\n"
                 "       ironway-model export NAME FILE.glb\n"
                 "       ironway-model check FILE\n");
    return 2;
}

void Describe(const std::string& what, const engine::Mesh& mesh) {
    engine::Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const engine::Vector3& v : mesh.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    std::string textured;
    if (!mesh.surfaces.empty()) {
        size_t triangles = 0;
        for (const engine::MeshSurface& s : mesh.surfaces) triangles += s.indexCount / 3;
        textured = ", " + std::to_string(triangles) + " textured";
    }
    std::printf(
        "%s: %zu vertices, %zu triangles, from (%.3f, %.3f, %.3f) to (%.3f, %.3f, %.3f)%s%s\n",
        what.c_str(), mesh.vertices.size(), mesh.indices.size() / 3, lo.x, lo.y, lo.z, hi.x, hi.y,
        hi.z, mesh.colors.empty() ? "" : ", painted", textured.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string command = argv[1];
    if (command == "list" && argc == 2) {
        for (const std::string& name : engine::ModelNames()) std::printf("%s\n", name.c_str());
        return 0;
    }
    if (command == "export" && argc == 4) {
        engine::MeshPtr mesh = engine::ModelMesh(argv[2]);
        if (!mesh) {
            std::fprintf(stderr, "ironway-model: no model built in code is called \"%s\"\n",
                         argv[2]);
            return 1;
        }
        if (auto written = engine::WriteGlbFile(*mesh, argv[3]); !written) {
            std::fprintf(stderr, "ironway-model: %s\n", written.error().c_str());
            return 1;
        }
        Describe(argv[3], *mesh);
        return 0;
    }
    if (command == "check" && argc == 3) {
        std::vector<std::string> problems;
        auto mesh = engine::LoadGltfModel(argv[2], &problems);
        if (!mesh) {
            std::fprintf(stderr, "ironway-model: %s\n", mesh.error().c_str());
            return 1;
        }
        for (const std::string& problem : problems) {
            std::fprintf(stderr, "ironway-model: %s; drawn untextured\n", problem.c_str());
        }
        Describe(argv[2], *mesh.value());
        return 0;
    }
    return Usage();
}
