// Model files: the game's own models survive a trip out to .glb and back, a file's nodes are
// flattened into one mesh in the game's axes, damaged files are refused with their reason,
// and a scene naming a file falls back to the built-in model with one error. Textures come
// with their pictures and samplers; a broken texture costs only itself.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/OutsideData.h"
#include "engine/graphics/GlbWriter.h"
#include "engine/graphics/GltfModel.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshTexture.h"
#include "engine/graphics/ModelFiles.h"
#include "engine/graphics/ModelLibrary.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A .glb put together by hand, so each test can spoil exactly one thing.
std::string Glb(const json& document, const std::string& bin) {
    // Both chunks are filled up to a multiple of four bytes, as the format demands: the JSON with
    // spaces, which a parser skips, and the binary data with zeros.
    std::string text = document.dump();
    while (text.size() % 4) text.push_back(' ');
    std::string body = bin;
    while (body.size() % 4) body.push_back('\0');
    // Writes the lowest byte first, whatever the machine's own order: 300, which is 0x012C,
    // becomes 2C 01 00 00.
    auto u32 = [](std::string& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string out = "glTF";
    u32(out, 2);
    // The whole file: 12 bytes of header, 8 before each chunk, and the padded chunks. With 400
    // bytes of text and 44 of data that is 12 + 8 + 400 + 8 + 44 = 472. Without data the second
    // chunk is left out altogether.
    u32(out, static_cast<uint32_t>(12 + 8 + text.size() + (body.empty() ? 0 : 8 + body.size())));
    u32(out, static_cast<uint32_t>(text.size()));
    out += "JSON" + text;
    if (!body.empty()) {
        u32(out, static_cast<uint32_t>(body.size()));
        // The length of 4 is given because the string would otherwise end at its zero byte, and a
        // three-byte chunk type would shift all the data after it.
        out += std::string("BIN\0", 4) + body;
    }
    return out;
}

template <class T>
std::string Bytes(std::initializer_list<T> values) {
    // The values are copied in the machine's own byte order, so the bytes suit a glTF buffer on a
    // little-endian machine.
    std::string out(values.size() * sizeof(T), '\0');
    std::memcpy(out.data(), values.begin(), out.size());
    return out;
}

// One triangle facing +Z in glTF's axes, its second corner on the model's left (glTF's +X):
// positions, then indices.
struct Triangle {
    // Accessor 0 is three positions of three floats, 36 bytes; accessor 1 is three 16-bit indices,
    // 6 bytes. The buffer's 44 bytes are these and two of padding. Many cases below break just one
    // of these sums.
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
    // The fourth index is the padding: it brings the data to 44 bytes, a multiple of four, where
    // the textured triangle goes on with its floats.
    std::string bin = Bytes<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}) + Bytes<uint16_t>({0, 1, 2, 0});
};

// The empty last argument means the model has no folder, so a buffer named by a file cannot be
// found from here. The name given is what error messages begin with.
Result<MeshPtr> ReadGlb(const std::string& bytes) {
    return ReadGltfModel(bytes, "test.glb", "");
}

// Positions and texture coordinates may differ by 1e-6 and normals by 1e-5, but indices and
// colours must match exactly. The loop runs over the vertices, so every other array that is filled
// must hold one entry for each. A failure returns to the calling test, which goes on.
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
    // The box starts inside out, so the first vertex sets both corners. A mesh without vertices
    // keeps lo above hi.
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
        // The extremes must match to the last bit, which is stricter than the tolerance for single
        // vertices above.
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
    // The file is deleted before the result is checked, so a failed check leaves nothing in the
    // temporary folder.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded) << loaded.error();
    ExpectSameMesh(*loaded.value(), *ModelMesh("SignalPost"));
}

TEST(GltfModel, NodesAreFlattenedIntoOneMeshInTheGamesAxes) {
    Triangle t;
    // The same triangle twice: moved 2 m to the model's left (glTF +X) and lifted, and
    // mirrored by a parent's negative scale, which must not turn it inside out.
    t.document["scenes"][0]["nodes"] = {0, 1};
    // Node 1 has no mesh, just the mirroring scale, and node 2 draws through it. The scene lists 0
    // and 1 as roots; node 2 is reached as a child, so the mesh is drawn twice and not three
    // times.
    t.document["nodes"] = json::parse(R"([
        {"mesh": 0, "translation": [2, 1, 0]},
        {"scale": [-1, 1, 1], "children": [2]},
        {"mesh": 0, "rotation": [0, 0, 0, 1]}])");
    // A base colour without a texture has no picture to go with it, so it has to arrive as the
    // colour of each vertex.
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
    // The third corner (0, 1, 0) is moved to (2, 2, 0) in the file's axes, and turning x over
    // gives (-2, 2, 0). The second goes from (1, 0, 0) by way of (3, 1, 0) to (-3, 1, 0).
    EXPECT_EQ(m.vertices[2], Vector3(0, 1, 0) + Vector3(-2, 1, 0));
    // The second corner of the mirrored copy: the node turns (1, 0, 0) into (-1, 0, 0), and the
    // change of axes turns it back.
    EXPECT_EQ(m.vertices[4], Vector3(1, 0, 0));
    // Turning x over reverses a triangle. The first copy is turned once, so its corners must be
    // listed in the opposite order or the z below would be -1; the second is turned twice, which
    // cancels out.
    for (size_t i = 0; i < 6; i += 3) {
        Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
                c = m.vertices[m.indices[i + 2]];
        // Facing +Z in glTF, facing +Z in the game, whichever way the node mirrored it.
        EXPECT_GT(glm::cross(b - a, c - a).z, 0.0f) << "triangle " << i / 3;
        // The file holds positions and no normals, so these were worked out from the triangles and
        // must agree with the order of their corners.
        EXPECT_GT(m.normals[m.indices[i]].z, 0.9f) << "triangle " << i / 3;
    }
    ASSERT_EQ(m.colors.size(), 6u);
    EXPECT_EQ(m.colors[0], Color(1, 0.5f, 0.25f, 1));
}

TEST(GltfModel, DamagedFilesAreRefusedWithTheirReason) {
    // Each case gets a fresh triangle, spoils it and returns the finished bytes. The reason is a
    // piece of the message that the right check gives, so a refusal for some other fault fails the
    // test.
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
             // The header still states the full length, so the file is seen to be short before its
             // contents are looked at.
             return whole.substr(0, whole.size() / 2);
         },
         "truncated"},
        {"cut inside the header", [](Triangle& t) { return Glb(t.document, t.bin).substr(0, 9); },
         "truncated"},
        {"version 1",
         [](Triangle& t) {
             std::string whole = Glb(t.document, t.bin);
             // Byte 4 is the lowest byte of the version, which follows the four letters of the
             // magic; it was 2.
             whole[4] = 1;
             return whole;
         },
         "version 1"},
        {"chunk longer than the file",
         [](Triangle& t) {
             std::string whole = Glb(t.document, t.bin);
             // Bytes 12 to 14 are the lower three of the JSON chunk's length. The fourth stays 0,
             // so the chunk claims 16777215 bytes.
             whole[12] = '\xff', whole[13] = '\xff', whole[14] = '\xff';
             return whole;
         },
         "truncated: chunk 0"},
        {"JSON syntax",
         [](Triangle& t) {
             std::string whole = Glb(t.document, t.bin);
             // The text starts at byte 20, after the 12-byte header and the 8 bytes before the
             // chunk. With its opening brace replaced it no longer parses, and the message has to
             // give the line, which is 1.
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
             // Four positions need 48 bytes and the view has 36.
             t.document["accessors"][0]["count"] = 4;
             return Glb(t.document, t.bin);
         },
         "run past the end of buffer view 0"},
        {"accessor offset past its view",
         [](Triangle& t) {
             // Here the start itself lies past the end of the view. Working out the room left as
             // 36 - 40 in unsigned numbers would wrap round to a huge size and let it through.
             t.document["accessors"][0]["byteOffset"] = 40;
             return Glb(t.document, t.bin);
         },
         "run past the end of buffer view 0"},
        {"view past its buffer",
         [](Triangle& t) {
             // 40 + 6 = 46, two bytes past the buffer's 44. The accessor still fits its view, so
             // just the check of the view can notice.
             t.document["bufferViews"][1]["byteOffset"] = 40;
             return Glb(t.document, t.bin);
         },
         "runs past the end of its buffer"},
        {"huge count",
         [](Triangle& t) {
             // This count also overruns its view, but the expected reason is the limit on
             // vertices, so the limit has to be tested first.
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
             // A position takes 12 bytes, so with steps of 4 the elements would overlap.
             t.document["bufferViews"][0]["byteStride"] = 4;
             return Glb(t.document, t.bin);
         },
         "byte stride 4"},
        {"index past the vertices",
         [](Triangle& t) {
             // The first 36 bytes, the positions, are kept and just the indices are replaced.
             // Three vertices are numbered 0 to 2, so the last index, at place 2, is one too high.
             return Glb(t.document, t.bin.substr(0, 36) + Bytes<uint16_t>({0, 1, 3}));
         },
         "index 3 at 2 is past the 3 vertices"},
        {"position not a number",
         [](Triangle& t) {
             float nan = std::numeric_limits<float>::quiet_NaN();
             // The bad value is the fourth float, but the message counts whole positions, which
             // makes it element 1.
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
             // The views it names exist, so the refusal is for sparse accessors as such and not
             // for a bad reference inside this one.
             t.document["accessors"][0]["sparse"] = json::parse(
                 R"({"count": 1, "indices": {"bufferView": 1, "componentType": 5123},
                     "values": {"bufferView": 0}})");
             return Glb(t.document, t.bin);
         },
         "sparse"},
        {"a node inside itself",
         [](Triangle& t) {
             // Node 0 is now named by the scene and by itself. A walk down the children would not
             // end, so the second parent must be noticed before or during it.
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
             // Mode 0 draws points, and a model left without a single triangle is refused instead
             // of being read as an empty mesh.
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
        // Every message begins with the file's name, so a log line tells which model is at fault.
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
    // Holds the same valid bytes as the file in the folder, so just its place can be the reason
    // for refusing it.
    std::ofstream(root / "secret.bin", std::ios::binary) << t.bin;
    // The percent signs are not decoded: %2E%2E is looked up as a folder of that very name, which
    // does not exist, and so cannot be used to climb out of the model's folder.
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
        // The same file is rewritten for each case. The unnamed stream closes at the end of the
        // statement, so the text is on disk when the loader opens it.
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
    // The content folder is shared by the whole process, so the old one is kept and put back at
    // the end.
    const std::string previous = ContentDir();
    SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content");
    // Errors are logged once for each file, so whatever is remembered from earlier tests must go,
    // or a name already reported would be missing from the count below.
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
    // The built-in model is chosen by the file's name without folder and ending:
    // models/gone/SignalPost.glb falls back to SignalPost. Both objects get the very same mesh,
    // not copies of it.
    EXPECT_EQ(first->sharedMesh(), ModelMesh("SignalPost"));
    EXPECT_EQ(second->sharedMesh(), ModelMesh("SignalPost"));
    auto* climber = w.CreateWith<MeshFilter>("Climber");
    // This path leads back to a file that exists, yet it is refused because it leaves the content
    // folder on the way; the built-in model is drawn here too.
    ASSERT_TRUE(climber->SetModel("../content/models/SignalPost.glb"));
    EXPECT_EQ(climber->sharedMesh(), ModelMesh("SignalPost"));
    auto* nothing = w.CreateWith<MeshFilter>("Nothing");
    ASSERT_TRUE(nothing->SetModel("models/NoSuchThing.glb"));
    // With neither a file nor a built-in model of that name there is no mesh at all. SetModel
    // still returned true, so its result does not tell whether anything will be drawn.
    EXPECT_EQ(nothing->sharedMesh(), nullptr);

    std::vector<std::string> errors;
    for (const std::string& line : w.LogTexts()) {
        if (line.find("model file") != std::string::npos) errors.push_back(line);
    }
    // One for the missing file that two objects name, one for the path that climbs out, and one
    // for the name without a built-in model, in that order.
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
        // The inner block ends the world before the content folder is changed back.
        TestWorld w;
        Result<void> loaded = SceneManager::current().LoadSceneNow(7);
        ASSERT_TRUE(loaded) << loaded.error();
        GameObject* post = w.world().FindByPath("RangeSignalPost");
        ASSERT_NE(post, nullptr);
        auto* filter = post->GetComponent<MeshFilter>();
        ASSERT_NE(filter, nullptr);
        ASSERT_TRUE(filter->sharedMesh());
        // A mesh read from a file bears the path as its name, which shows that the built-in model
        // did not take its place.
        EXPECT_EQ(filter->sharedMesh()->name, "models/SignalPost.glb");
    }
    SetContentDir(previous);
}

// The hoarding by the line is the textured sample file, read whole: its face keeps its picture.
TEST(GltfModel, TheGameplaySceneDrawsTheTexturedHoardingFromItsFile) {
    const std::string previous = ContentDir();
    SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content");
    ForgetModelFiles();
    {
        TestWorld w;
        Result<void> loaded = SceneManager::current().LoadSceneNow(3);
        ASSERT_TRUE(loaded) << loaded.error();
        GameObject* poster = w.world().FindByPath("Landscape/Scenery/IronwayPoster");
        ASSERT_NE(poster, nullptr);
        MeshPtr mesh = poster->GetComponent<MeshFilter>()->sharedMesh();
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->name, "models/IronwayPoster.glb");
        ASSERT_EQ(mesh->surfaces.size(), 1u);
        // The pictures are compared byte for byte, so changing the built-in poster fails this test
        // until the file is exported again.
        EXPECT_EQ(mesh->surfaces[0].texture->image->rgba,
                  ModelMesh("IronwayPoster")->surfaces[0].texture->image->rgba)
            << "the file is out of date: ironway-model export IronwayPoster it again";
        // A problem with a texture is logged too, so an empty search also shows that the file was
        // read without complaint.
        for (const std::string& line : w.LogTexts()) {
            EXPECT_EQ(line.find("model file"), std::string::npos) << line;
        }
    }
    ForgetModelFiles();
    SetContentDir(previous);
}

// A picture as an image file holds it: top row first, `rgba` four bytes a pixel.
std::string Picture(int width, int height, const std::vector<uint8_t>& rgba, bool jpeg = false) {
    std::string out;
    // The library hands over the encoded bytes through this function, perhaps in several pieces,
    // so each is added to the end. A lambda that captures nothing can be passed as a plain
    // function pointer; the string comes in as the context.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
    };
    if (jpeg) {
        stbi_write_jpg_to_func(append, &out, width, height, 4, rgba.data(), 95);
    } else {
        // The last argument is the length of a row in bytes, four for each pixel and no gap
        // between rows.
        stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4);
    }
    return out;
}

// Blue and white over red and green, as one looks at it.
const std::vector<uint8_t> kQuarters = {0,   0, 255, 255, 255, 255, 255, 255,
                                        255, 0, 0,   255, 0,   255, 0,   255};

// The triangle with texture coordinates, painted by a material whose base colour is a
// picture in the binary chunk (or, with `uri`, a file beside the model).
struct TexturedTriangle : Triangle {
    explicit TexturedTriangle(const std::string& picture = Picture(2, 2, kQuarters),
                              const std::string& uri = "") {
        json& primitive = document["meshes"][0]["primitives"][0];
        // The numbers are places in the lists: accessor 2 and view 2 are added right below, behind
        // the triangle's own two, and the picture's view becomes number 3.
        primitive["attributes"]["TEXCOORD_0"] = 2;
        primitive["material"] = 0;
        document["accessors"].push_back(
            {{"bufferView", 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC2"}});
        // The coordinates start at 44, where the triangle's padded data end, and take 3 x 2 x 4 =
        // 24 bytes.
        document["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 44}, {"byteLength", 24}});
        bin += Bytes<float>({0, 0, 1, 0, 0, 1});
        if (uri.empty()) {
            // 44 + 24 = 68, so the picture follows the coordinates directly. It comes last because
            // its length varies and nothing after it would keep a fixed offset.
            document["bufferViews"].push_back(
                {{"buffer", 0}, {"byteOffset", 68}, {"byteLength", picture.size()}});
            bin += picture;
            document["images"] = {{{"bufferView", 3}, {"mimeType", "image/png"}}};
        } else {
            // The picture itself is not stored in this case: the caller has to write it beside the
            // model, and the data end at byte 68.
            document["images"] = {{{"uri", uri}}};
        }
        // Taken from the finished data, so it must come after the last addition to them.
        document["buffers"][0]["byteLength"] = bin.size();
        // The two filters ask for the nearest pixel; the wrap modes clamp in one direction and
        // mirror in the other, so that mixing up the two directions would show.
        document["samplers"] = {
            {{"magFilter", 9728}, {"minFilter", 9728}, {"wrapS", 33071}, {"wrapT", 33648}}};
        document["textures"] = {{{"source", 0}, {"sampler", 0}}};
        document["materials"] = {
            {{"pbrMetallicRoughness",
              {{"baseColorTexture", {{"index", 0}}}, {"baseColorFactor", {1.0, 0.5, 1.0, 1.0}}}}}};
    }
};

// Collects the faults that do not refuse the model. The shorter form above passes no list for
// them.
Result<MeshPtr> ReadGlb(const std::string& bytes, std::vector<std::string>& problems) {
    return ReadGltfModel(bytes, "test.glb", "", &problems);
}

TEST(GltfModel, ATexturedFileBringsItsPictureSamplerAndCoordinates) {
    TexturedTriangle t;
    // A second primitive with the same material, and a third with a second texture of the
    // same picture: one run for the first two, and one upload's worth of picture for all.
    json primitive = t.document["meshes"][0]["primitives"][0];
    t.document["meshes"][0]["primitives"].push_back(primitive);
    // The variable is a copy, so the two primitives already in the document keep material 0.
    primitive["material"] = 1;
    t.document["meshes"][0]["primitives"].push_back(primitive);
    // The second texture names the same picture but no sampler, which makes it a different texture
    // with a shared image.
    t.document["textures"].push_back({{"source", 0}});
    t.document["materials"].push_back(
        {{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 1}}}}}});
    std::vector<std::string> problems;
    auto read = ReadGlb(Glb(t.document, t.bin), problems);
    ASSERT_TRUE(read) << read.error();
    EXPECT_TRUE(problems.empty()) << problems.front();
    const Mesh& mesh = *read.value();
    ASSERT_EQ(mesh.surfaces.size(), 2u);
    EXPECT_EQ(mesh.surfaces[0].firstIndex, 0u);
    // Two triangles of three indices each: neighbours with the same material are joined into one
    // run, and the next run starts at index 6.
    EXPECT_EQ(mesh.surfaces[0].indexCount, 6u);
    EXPECT_EQ(mesh.surfaces[1].firstIndex, 6u);
    EXPECT_EQ(mesh.surfaces[1].indexCount, 3u);
    ASSERT_TRUE(mesh.surfaces[0].texture && mesh.surfaces[1].texture);
    EXPECT_NE(mesh.surfaces[0].texture, mesh.surfaces[1].texture);
    // The pointers are compared, not the pixels: the picture is decoded once and shared, while the
    // textures differ by their samplers.
    EXPECT_EQ(mesh.surfaces[0].texture->image, mesh.surfaces[1].texture->image);

    const MeshTexture& texture = *mesh.surfaces[0].texture;
    EXPECT_EQ(texture.sampler.magnify, TextureSampler::kNearest);
    EXPECT_EQ(texture.sampler.minify, TextureSampler::kNearest);
    EXPECT_FALSE(texture.sampler.mipmapped());
    EXPECT_EQ(texture.sampler.wrapS, TextureSampler::kClampToEdge);
    EXPECT_EQ(texture.sampler.wrapT, TextureSampler::kMirroredRepeat);
    // Without a sampler: repeating, mipmapped, smooth.
    EXPECT_EQ(mesh.surfaces[1].texture->sampler, TextureSampler{});
    // The file's top row is the picture's top: the last row counted from the bottom.
    const TextureImage& image = *texture.image;
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    // A row is two pixels, 8 bytes. The file has blue and white first, then red and green; in
    // memory the second row comes first.
    std::vector<uint8_t> bottomFirst(kQuarters.begin() + 8, kQuarters.end());
    bottomFirst.insert(bottomFirst.end(), kQuarters.begin(), kQuarters.begin() + 8);
    EXPECT_EQ(image.rgba, bottomFirst);
    // The base colour factor still paints the vertices; the picture multiplies it.
    EXPECT_EQ(mesh.colors[0], Color(1.0f, 0.5f, 1.0f, 1.0f));
    // The file gives (1, 0) for this corner. Its v counts from the top and the game's from the
    // bottom, so it becomes 1 - 0 = 1, in step with the reversed rows.
    EXPECT_EQ(mesh.uvs[1], Vector2(1.0f, 1.0f));

    // JPEG as well as PNG, near enough its colour.
    std::vector<uint8_t> orange;
    for (int i = 0; i < 64; ++i) orange.insert(orange.end(), {230, 120, 20, 255});
    // The document still calls the picture image/png, so it is the bytes that decide how it is
    // decoded.
    TexturedTriangle jpeg(Picture(8, 8, orange, true));
    auto fromJpeg = ReadGlb(Glb(jpeg.document, jpeg.bin), problems);
    ASSERT_TRUE(fromJpeg) << fromJpeg.error();
    ASSERT_EQ(fromJpeg.value()->surfaces.size(), 1u);
    const TextureImage& decoded = *fromJpeg.value()->surfaces[0].texture->image;
    ASSERT_EQ(decoded.rgba.size(), 64u * 4);
    // JPEG loses a little even on a single flat colour, hence a margin of 8 out of 255.
    EXPECT_NEAR(decoded.rgba[0], 230, 8);
    EXPECT_NEAR(decoded.rgba[1], 120, 8);
    EXPECT_NEAR(decoded.rgba[2], 20, 8);
    EXPECT_TRUE(problems.empty());
}

// The game's own textured model goes out through the exporter and comes back the same, its
// picture embedded; a .gltf finds its picture beside it.
TEST(GltfModel, TheTexturedPosterSurvivesTheExporterAndAPictureBesideAFileIsRead) {
    MeshPtr poster = ModelMesh("IronwayPoster");
    ASSERT_TRUE(poster);
    ASSERT_EQ(poster->surfaces.size(), 1u);
    std::vector<std::string> problems;
    auto read = ReadGlb(EncodeGlb(*poster), problems);
    ASSERT_TRUE(read) << read.error();
    EXPECT_TRUE(problems.empty());
    // The surfaces are not part of this comparison, so the run, the sampler and the pixels are
    // checked one by one below.
    ExpectSameMesh(*read.value(), *poster);
    ASSERT_EQ(read.value()->surfaces.size(), 1u);
    const MeshSurface& back = read.value()->surfaces[0];
    EXPECT_EQ(back.firstIndex, poster->surfaces[0].firstIndex);
    EXPECT_EQ(back.indexCount, poster->surfaces[0].indexCount);
    EXPECT_EQ(back.texture->sampler, poster->surfaces[0].texture->sampler);
    EXPECT_EQ(back.texture->image->rgba, poster->surfaces[0].texture->image->rgba);

    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "ironway_gltf_picture";
    fs::create_directories(root);
    TexturedTriangle t(Picture(2, 2, kQuarters), "quarters.png");
    // A .gltf has no binary chunk, so the geometry needs a file of its own as well.
    t.document["buffers"][0]["uri"] = "triangle.bin";
    std::ofstream(root / "triangle.bin", std::ios::binary) << t.bin;
    std::ofstream(root / "quarters.png", std::ios::binary) << Picture(2, 2, kQuarters);
    std::ofstream(root / "triangle.gltf") << t.document.dump();
    auto beside = LoadGltfModel((root / "triangle.gltf").string(), &problems);
    // Nothing is read from disk after the load: the mesh holds the decoded picture, so the folder
    // can go before the checks.
    fs::remove_all(root);
    ASSERT_TRUE(beside) << beside.error();
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(beside.value()->surfaces.size(), 1u);
    EXPECT_EQ(beside.value()->surfaces[0].texture->image->width, 2);
}

// Whatever is wrong with a texture, the model is drawn, untextured, with one problem naming
// the file and the fault; only a picture's bytes outside the file refuse the model.
TEST(GltfModel, ABrokenTextureCostsOnlyTheTexture) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "ironway_gltf_broken_texture";
    fs::create_directories(root / "models");
    // A good picture in the wrong place, so that its place is the one thing to object to.
    std::ofstream(root / "secret.png", std::ios::binary) << Picture(2, 2, kQuarters);
    std::ofstream(root / "models" / "empty.png", std::ios::binary);
    std::string png = Picture(2, 2, kQuarters);
    // A header that asks for a picture 100 000 pixels wide.
    std::string huge = png;
    // Bytes 16 to 19 of a PNG are its width, highest byte first: 00 01 86 A0 is 100000. The height
    // of 2 is left alone, so the message reads 100000 x 2.
    huge[16] = 0, huge[17] = 1, huge[18] = '\x86', huge[19] = '\xa0';
    // An empty picture stands for the good PNG, and an empty uri for a picture inside the .glb.
    // Most cases spoil the document; those with an empty function get their fault from the picture
    // or the uri instead.
    struct Case {
        const char* name;
        std::function<void(TexturedTriangle&)> spoil;
        const char* problem;
        std::string picture = "";
        const char* uri = "";
    } cases[] = {
        {"texture out of range",
         [](TexturedTriangle& t) {
             t.document["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["index"] = 5;
         },
         "material 0: texture 5 does not exist"},
        {"image out of range", [](TexturedTriangle& t) { t.document["textures"][0]["source"] = 3; },
         "texture 0: image 3 does not exist"},
        {"sampler out of range",
         [](TexturedTriangle& t) { t.document["textures"][0]["sampler"] = 4; },
         "sampler 4 does not exist"},
        {"not a picture", [](TexturedTriangle&) {}, "image 0: neither a PNG nor a JPEG image",
         "GIF89a and then some"},
        {"cut short", [](TexturedTriangle&) {}, "image 0: a damaged PNG image", png.substr(0, 40)},
        {"too large", [](TexturedTriangle&) {}, "100000 x 2 pixels, larger than the 4096", huge},
        {"missing file", [](TexturedTriangle&) {}, "image 0 (\"gone.png\"): no such file beside",
         "", "gone.png"},
        {"outside the folder", [](TexturedTriangle&) {},
         "(\"../secret.png\"): outside the model's folder", "", "../secret.png"},
        {"empty file", [](TexturedTriangle&) {}, "image 0 (\"empty.png\"): the file is empty", "",
         "empty.png"},
        {"coordinates of three numbers",
         [](TexturedTriangle& t) { t.document["accessors"][2]["type"] = "VEC3"; },
         "TEXCOORD_0 (accessor 2): the wrong type of element"},
        {"coordinates too few",
         [](TexturedTriangle& t) { t.document["accessors"][2]["count"] = 2; },
         "TEXCOORD_0 has not one element per POSITION"},
        {"coordinates past their view",
         [](TexturedTriangle& t) { t.document["accessors"][2]["byteOffset"] = 8; },
         "run past the end of buffer view 2"},
        {"coordinates of another set",
         [](TexturedTriangle& t) {
             // The triangle has just the first set of coordinates, so the material asks for one
             // that is not there.
             t.document["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["texCoord"] = 1;
         },
         "reads TEXCOORD_1, which it has not"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        TexturedTriangle t(c.picture.empty() ? png : c.picture, c.uri);
        c.spoil(t);
        std::vector<std::string> problems;
        // A Result has to hold something from the start; both branches below replace this error.
        Result<MeshPtr> read = Error{""};
        std::string file = "test.glb";
        // A picture beside the model needs a real folder, so these cases go through files, with
        // the geometry in a file too. The others are read straight from memory.
        if (*c.uri) {
            t.document["buffers"][0]["uri"] = "triangle.bin";
            std::ofstream(root / "models" / "triangle.bin", std::ios::binary) << t.bin;
            file = (root / "models" / "triangle.gltf").string();
            std::ofstream(file) << t.document.dump();
            read = LoadGltfModel(file, &problems);
        } else {
            read = ReadGlb(Glb(t.document, t.bin), problems);
        }
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read.value()->vertices.size(), 3u);
        // No surface is left, not even one without a texture, while the three vertices are still
        // there to draw.
        EXPECT_TRUE(read.value()->surfaces.empty());
        // One fault gives one problem, so a bad texture must not be reported again by the steps
        // that depend on it.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].rfind(file + ": ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }

    // The library would read a picture's bytes wherever its view says, so a view outside the
    // buffer refuses the model before the library sees it.
    TexturedTriangle outside;
    // 1048576 bytes, far more than the buffer has. Unlike the cases above, this must refuse the
    // whole model.
    outside.document["bufferViews"][3]["byteLength"] = 1 << 20;
    std::vector<std::string> problems;
    auto refused = ReadGlb(Glb(outside.document, outside.bin), problems);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("image 0: buffer view 3 runs past the end of its buffer"),
              std::string::npos)
        << refused.error();

    // A scene logs a file's problems once, with the object that named it first.
    const std::string previous = ContentDir();
    // The model is now named relative to this folder, as a scene would name it, and what is
    // remembered from other content folders is dropped.
    SetContentDir(root.string());
    ForgetModelFiles();
    {
        TexturedTriangle missing(png, "gone.png");
        missing.document["buffers"][0]["uri"] = "triangle.bin";
        std::ofstream(root / "models" / "triangle.bin", std::ios::binary) << missing.bin;
        std::ofstream(root / "models" / "triangle.gltf") << missing.document.dump();
        TestWorld w;
        ASSERT_TRUE(w.CreateWith<MeshFilter>("Board")->SetModel("models/triangle.gltf"));
        // The second object uses the same file and gets its mesh without a second line in the log,
        // which is why the one line found below names Board.
        ASSERT_TRUE(w.CreateWith<MeshFilter>("Other")->SetModel("models/triangle.gltf"));
        std::vector<std::string> errors;
        for (const std::string& line : w.LogTexts()) {
            if (line.find("untextured") != std::string::npos) errors.push_back(line);
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("MeshFilter on \"Board\": model file \"models/triangle.gltf\""),
                  std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find("no such file beside the model"), std::string::npos);
    }
    // The folder is about to be deleted, so its models are forgotten first; otherwise a later test
    // using the same path could be given this one.
    ForgetModelFiles();
    SetContentDir(previous);
    fs::remove_all(root);
}

}  // namespace
