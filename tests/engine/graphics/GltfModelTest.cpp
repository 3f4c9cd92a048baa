// Model files: the game's own models survive a trip out to .glb and back, a file's nodes are
// flattened into one mesh in the game's axes, damaged files are refused with their reason,
// and a scene naming a file falls back to the built-in model with one error.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/OutsideData.h"
#include "engine/graphics/GlbWriter.h"
#include "engine/graphics/GltfModel.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/ModelFiles.h"
#include "engine/graphics/ModelLibrary.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A .glb put together by hand, so each test can spoil exactly one thing.
std::string Glb(const json& document, const std::string& bin) {
    std::string text = document.dump();
    while (text.size() % 4) text.push_back(' ');
    std::string body = bin;
    while (body.size() % 4) body.push_back('\0');
    auto u32 = [](std::string& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string out = "glTF";
    u32(out, 2);
    u32(out, static_cast<uint32_t>(12 + 8 + text.size() + (body.empty() ? 0 : 8 + body.size())));
    u32(out, static_cast<uint32_t>(text.size()));
    out += "JSON" + text;
    if (!body.empty()) {
        u32(out, static_cast<uint32_t>(body.size()));
        out += std::string("BIN\0", 4) + body;
    }
    return out;
}

template <class T>
std::string Bytes(std::initializer_list<T> values) {
    std::string out(values.size() * sizeof(T), '\0');
    std::memcpy(out.data(), values.begin(), out.size());
    return out;
}

// One triangle facing +Z in glTF's axes, its second corner on the model's left (glTF's +X):
// positions, then indices.
struct Triangle {
    json document = json::parse(R"({
        "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
            {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
        "bufferViews": [
            {"buffer": 0, "byteOffset": 0, "byteLength": 36},
            {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
        "buffers": [{"byteLength": 44}]})");
    std::string bin = Bytes<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}) + Bytes<uint16_t>({0, 1, 2, 0});
};

Result<MeshPtr> ReadGlb(const std::string& bytes) {
    return ReadGltfModel(bytes, "test.glb", "");
}

void ExpectSameMesh(const Mesh& a, const Mesh& b) {
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    ASSERT_EQ(a.indices, b.indices);  // same triangles, wound the same way
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        ASSERT_NEAR(glm::distance(a.vertices[i], b.vertices[i]), 0.0f, 1e-6f) << i;
        ASSERT_NEAR(glm::distance(a.normals[i], b.normals[i]), 0.0f, 1e-5f) << i;
        if (!a.uvs.empty()) {
            ASSERT_NEAR(glm::distance(a.uvs[i], b.uvs[i]), 0.0f, 1e-6f) << i;
        }
        if (!a.colors.empty()) {
            ASSERT_EQ(a.colors[i], b.colors[i]) << i;
        }
    }
}

struct Bounds {
    Vector3 lo{1e30f}, hi{-1e30f};
};
Bounds BoundsOf(const Mesh& mesh) {
    Bounds b;
    for (const Vector3& v : mesh.vertices) {
        b.lo = glm::min(b.lo, v);
        b.hi = glm::max(b.hi, v);
    }
    return b;
}

TEST(GltfModel, TheGamesOwnModelsComeBackFromAGlbAsTheyWent) {
    for (const char* name : {"SignalPost", "PineTree", "Railbus", "SteamEngine"}) {
        SCOPED_TRACE(name);
        MeshPtr built = ModelMesh(name);
        ASSERT_TRUE(built);
        auto read = ReadGlb(EncodeGlb(*built));
        ASSERT_TRUE(read) << read.error();
        ExpectSameMesh(*read.value(), *built);
        Bounds a = BoundsOf(*read.value()), b = BoundsOf(*built);
        EXPECT_EQ(a.lo, b.lo);
        EXPECT_EQ(a.hi, b.hi);
    }
    // A binary file is known by its magic as well as by its name.
    for (const char* name : {"SHOUTING.GLB", "misnamed.gltf"}) {
        auto read = ReadGltfModel(EncodeGlb(*ModelMesh("Bush")), name, "");
        EXPECT_TRUE(read) << read.error();
    }
    // And through a file, as the exporter writes it and the game reads it.
    auto path = std::filesystem::temp_directory_path() / "ironway_gltf_signal.glb";
    ASSERT_TRUE(WriteGlbFile(*ModelMesh("SignalPost"), path.string()));
    auto loaded = LoadGltfModel(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded) << loaded.error();
    ExpectSameMesh(*loaded.value(), *ModelMesh("SignalPost"));
}

TEST(GltfModel, NodesAreFlattenedIntoOneMeshInTheGamesAxes) {
    Triangle t;
    // The same triangle twice: moved 2 m to the model's left (glTF +X) and lifted, and
    // mirrored by a parent's negative scale, which must not turn it inside out.
    t.document["scenes"][0]["nodes"] = {0, 1};
    t.document["nodes"] = json::parse(R"([
        {"mesh": 0, "translation": [2, 1, 0]},
        {"scale": [-1, 1, 1], "children": [2]},
        {"mesh": 0, "rotation": [0, 0, 0, 1]}])");
    t.document["materials"] = json::parse(R"([
        {"pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0.25, 1]}}])");
    t.document["meshes"][0]["primitives"][0]["material"] = 0;
    auto read = ReadGlb(Glb(t.document, t.bin));
    ASSERT_TRUE(read) << read.error();
    const Mesh& m = *read.value();
    ASSERT_EQ(m.vertices.size(), 6u);
    ASSERT_EQ(m.indices.size(), 6u);
    // glTF's right (−X) is the game's +X; the moved copy stands on the game's left.
    EXPECT_EQ(m.vertices[1], Vector3(-1, 0, 0) + Vector3(-2, 1, 0));
    EXPECT_EQ(m.vertices[2], Vector3(0, 1, 0) + Vector3(-2, 1, 0));
    EXPECT_EQ(m.vertices[4], Vector3(1, 0, 0));
    for (size_t i = 0; i < 6; i += 3) {
        Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
                c = m.vertices[m.indices[i + 2]];
        // Facing +Z in glTF, facing +Z in the game, whichever way the node mirrored it.
        EXPECT_GT(glm::cross(b - a, c - a).z, 0.0f) << "triangle " << i / 3;
        EXPECT_GT(m.normals[m.indices[i]].z, 0.9f) << "triangle " << i / 3;
    }
    ASSERT_EQ(m.colors.size(), 6u);
    EXPECT_EQ(m.colors[0], Color(1, 0.5f, 0.25f, 1));
}

TEST(GltfModel, DamagedFilesAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        std::function<std::string(Triangle&)> spoil;
        const char* reason;
    } cases[] = {
        {"empty", [](Triangle&) { return std::string(); }, "magic"},
        {"wrong magic", [](Triangle& t) { return "glTf" + Glb(t.document, t.bin).substr(4); },
         "magic"},
        {"truncated",
         [](Triangle& t) {
             std::string whole = Glb(t.document, t.bin);
             return whole.substr(0, whole.size() / 2);
         },
         "truncated"},
        {"cut inside the header", [](Triangle& t) { return Glb(t.document, t.bin).substr(0, 9); },
         "truncated"},
        {"version 1",
         [](Triangle& t) {
             std::string whole = Glb(t.document, t.bin);
             whole[4] = 1;
             return whole;
         },
         "version 1"},
        {"chunk longer than the file",
         [](Triangle& t) {
             std::string whole = Glb(t.document, t.bin);
             whole[12] = '\xff', whole[13] = '\xff', whole[14] = '\xff';
             return whole;
         },
         "truncated: chunk 0"},
        {"JSON syntax",
         [](Triangle& t) {
             std::string whole = Glb(t.document, t.bin);
             whole[20] = '[';
             return whole;
         },
         ":1:"},
        {"no such accessor",
         [](Triangle& t) {
             t.document["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 7;
             return Glb(t.document, t.bin);
         },
         "accessor 7 does not exist"},
        {"accessor past its view",
         [](Triangle& t) {
             t.document["accessors"][0]["count"] = 4;
             return Glb(t.document, t.bin);
         },
         "run past the end of buffer view 0"},
        {"accessor offset past its view",
         [](Triangle& t) {
             t.document["accessors"][0]["byteOffset"] = 40;
             return Glb(t.document, t.bin);
         },
         "run past the end of buffer view 0"},
        {"view past its buffer",
         [](Triangle& t) {
             t.document["bufferViews"][1]["byteOffset"] = 40;
             return Glb(t.document, t.bin);
         },
         "runs past the end of its buffer"},
        {"huge count",
         [](Triangle& t) {
             t.document["accessors"][0]["count"] = 4294967295u;
             return Glb(t.document, t.bin);
         },
         "vertices a model may have"},
        {"huge index count",
         [](Triangle& t) {
             t.document["accessors"][1]["count"] = 100000000;
             return Glb(t.document, t.bin);
         },
         "a model may have"},
        {"stride narrower than an element",
         [](Triangle& t) {
             t.document["bufferViews"][0]["byteStride"] = 4;
             return Glb(t.document, t.bin);
         },
         "byte stride 4"},
        {"index past the vertices",
         [](Triangle& t) {
             return Glb(t.document, t.bin.substr(0, 36) + Bytes<uint16_t>({0, 1, 3}));
         },
         "index 3 at 2 is past the 3 vertices"},
        {"position not a number",
         [](Triangle& t) {
             float nan = std::numeric_limits<float>::quiet_NaN();
             return Glb(t.document, Bytes<float>({0, 0, 0, nan, 0, 0, 0, 1, 0}) + t.bin.substr(36));
         },
         "element 1 is not a number"},
        {"positions as matrices",
         [](Triangle& t) {
             t.document["accessors"][0]["type"] = "MAT4";
             return Glb(t.document, t.bin);
         },
         "the wrong type of element"},
        {"sparse",
         [](Triangle& t) {
             t.document["accessors"][0]["sparse"] = json::parse(
                 R"({"count": 1, "indices": {"bufferView": 1, "componentType": 5123},
                     "values": {"bufferView": 0}})");
             return Glb(t.document, t.bin);
         },
         "sparse"},
        {"a node inside itself",
         [](Triangle& t) {
             t.document["nodes"][0]["children"] = {0};
             return Glb(t.document, t.bin);
         },
         "node 0 has more than one parent"},
        {"no such material",
         [](Triangle& t) {
             t.document["meshes"][0]["primitives"][0]["material"] = 3;
             return Glb(t.document, t.bin);
         },
         "material 3 does not exist"},
        {"only points",
         [](Triangle& t) {
             t.document["meshes"][0]["primitives"][0]["mode"] = 0;
             return Glb(t.document, t.bin);
         },
         "no triangles"},
        {"a buffer file from memory",
         [](Triangle& t) {
             t.document["buffers"][0]["uri"] = "triangle.bin";
             return Glb(t.document, t.bin);
         },
         "has no folder"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Triangle t;
        auto read = ReadGlb(c.spoil(t));
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().rfind("test.glb", 0), 0u) << read.error();
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();
    }
}

// A .gltf reads its buffers from files beside it, and from nowhere else.
TEST(GltfModel, ATextFileReadsItsBuffersOnlyFromItsOwnFolder) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "ironway_gltf_folder";
    fs::create_directories(root / "models");
    Triangle t;
    std::ofstream(root / "models" / "triangle.bin", std::ios::binary) << t.bin;
    std::ofstream(root / "secret.bin", std::ios::binary) << t.bin;
    struct Case {
        const char* uri;
        const char* reason;  // empty when it loads
    } cases[] = {
        {"triangle.bin", ""},
        {"../secret.bin", "outside the model's folder"},
        {"/etc/hostname", "outside the model's folder"},
        {"%2E%2E/secret.bin", "no such file beside the model"},
        {"missing.bin", "no such file beside the model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        t.document["buffers"][0]["uri"] = c.uri;
        fs::path file = root / "models" / "triangle.gltf";
        std::ofstream(file) << t.document.dump();
        auto read = LoadGltfModel(file.string());
        if (*c.reason == '\0') {
            ASSERT_TRUE(read) << read.error();
            EXPECT_EQ(read.value()->vertices.size(), 3u);
        } else {
            ASSERT_FALSE(read);
            EXPECT_NE(read.error().find(file.string()), std::string::npos) << read.error();
            EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();
        }
    }
    EXPECT_FALSE(LoadGltfModel((root / "models" / "absent.glb").string()));
    fs::remove_all(root);
}

// Content names a file where it names a built-in model; the built-in one stands in for a
// file that cannot be read, with one error however many objects name it.
TEST(GltfModel, AMeshFilterDrawsTheFileElseTheBuiltInModelWithOneError) {
    const std::string previous = ContentDir();
    SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content");
    ForgetModelFiles();
    TestWorld w;
    auto* sample = w.CreateWith<MeshFilter>("Sample");
    ASSERT_TRUE(sample->SetModel("models/SignalPost.glb"));
    ASSERT_TRUE(sample->sharedMesh());
    EXPECT_EQ(sample->sharedMesh()->name, "models/SignalPost.glb");
    EXPECT_FALSE(sample->sharedMesh()->colors.empty());

    auto* first = w.CreateWith<MeshFilter>("First");
    auto* second = w.CreateWith<MeshFilter>("Second");
    ASSERT_TRUE(first->SetModel("models/gone/SignalPost.glb"));
    ASSERT_TRUE(second->SetModel("models/gone/SignalPost.glb"));
    EXPECT_EQ(first->sharedMesh(), ModelMesh("SignalPost"));
    EXPECT_EQ(second->sharedMesh(), ModelMesh("SignalPost"));
    auto* climber = w.CreateWith<MeshFilter>("Climber");
    ASSERT_TRUE(climber->SetModel("../content/models/SignalPost.glb"));
    EXPECT_EQ(climber->sharedMesh(), ModelMesh("SignalPost"));
    auto* nothing = w.CreateWith<MeshFilter>("Nothing");
    ASSERT_TRUE(nothing->SetModel("models/NoSuchThing.glb"));
    EXPECT_EQ(nothing->sharedMesh(), nullptr);

    std::vector<std::string> errors;
    for (const std::string& line : w.LogTexts()) {
        if (line.find("model file") != std::string::npos) errors.push_back(line);
    }
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("\"First\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("models/gone/SignalPost.glb"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("drawing the built-in \"SignalPost\" instead"), std::string::npos);
    EXPECT_NE(errors[1].find("outside the content folder"), std::string::npos) << errors[1];
    ForgetModelFiles();
    SetContentDir(previous);
}

// The sample in the repository is what the weapons range draws.
TEST(GltfModel, TheWeaponsRangeDrawsTheSampleFile) {
    const std::string previous = ContentDir();
    SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content");
    {
        TestWorld w;
        Result<void> loaded = SceneManager::current().LoadSceneNow(7);
        ASSERT_TRUE(loaded) << loaded.error();
        GameObject* post = w.world().FindByPath("RangeSignalPost");
        ASSERT_NE(post, nullptr);
        auto* filter = post->GetComponent<MeshFilter>();
        ASSERT_NE(filter, nullptr);
        ASSERT_TRUE(filter->sharedMesh());
        EXPECT_EQ(filter->sharedMesh()->name, "models/SignalPost.glb");
    }
    SetContentDir(previous);
}

}  // namespace
