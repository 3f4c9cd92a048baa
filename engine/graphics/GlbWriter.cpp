// Writes a mesh as a binary glTF 2.0 file.
#include "engine/graphics/GlbWriter.h"

#include <stb_image_write.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/graphics/MeshTexture.h"

namespace engine {

namespace {

using json = nlohmann::json;

// glTF uses OpenGL's numbers for component types and buffer targets.
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kFloat = 5126;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// The binary chunk as it grows: each view starts on four bytes, as glTF asks.
class BinaryChunk {
public:
    // `target` 0 for a view that is no vertex or index data (a picture).
    template <class T>
    int AddView(const std::vector<T>& values, int target, json& views) {
        while (mBytes.size() % 4) mBytes.push_back('\0');
        // Taken after the padding, so the gap belongs to no view.
        size_t offset = mBytes.size();
        size_t length = values.size() * sizeof(T);
        mBytes.resize(offset + length);
        if (length) std::memcpy(mBytes.data() + offset, values.data(), length);
        // Bytes and JSON entry are added together, and the index returned is what accessors and
        // images refer to.
        views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}});
        // Left out for pictures, as glTF knows targets only for vertex and index data.
        if (target) views.back()["target"] = target;
        return static_cast<int>(views.size() - 1);
    }
    // Works on a copy, so the chunk itself keeps its unpadded size.
    std::string Padded(char fill) const {
        std::string bytes = mBytes;
        while (bytes.size() % 4) bytes.push_back(fill);
        return bytes;
    }

private:
    std::string mBytes;
};

// Lowest byte first, as GLB wants, whatever the machine's own order: 0x46546C67 goes out as 67 6C
// 54 46, the letters "glTF".
void AppendU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The picture as a PNG, top row first as image files keep it; empty if it is not whole.
std::vector<unsigned char> EncodePng(const TextureImage& image) {
    std::vector<unsigned char> png;
    size_t row = static_cast<size_t>(std::max(image.width, 0)) * 4;
    // The copies below trust this size: four bytes a pixel, so a 2 by 2 picture must have exactly
    // 16.
    if (row == 0 || image.height <= 0 || image.rgba.size() != row * image.height) return png;
    std::vector<unsigned char> flipped(image.rgba.size());
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(flipped.data() + static_cast<size_t>(y) * row,
                    image.rgba.data() + static_cast<size_t>(image.height - 1 - y) * row, row);
    }
    // stb hands over the PNG in pieces through a plain function pointer, so the lambda captures
    // nothing and gets the vector as its context.
    auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, flipped.data(),
                                static_cast<int>(row))) {
        // Drops what was written before the failure, since callers take an empty result as "no
        // picture".
        png.clear();
    }
    return png;
}

// A run of the mesh's triangles written as one primitive: textured with `texture` (an
// index into the file's textures) or, at -1, plain.
struct Run {
    // Both are counted in indices, not triangles or bytes.
    size_t first, count;
    int texture;
};

}  // namespace

std::string EncodeGlb(const Mesh& mesh) {
    size_t count = mesh.vertices.size();
    json views = json::array(), accessors = json::array(), attributes = json::object();
    BinaryChunk bin;
    auto addAccessor = [&](int view, int componentType, size_t elements, const char* type) {
        accessors.push_back({{"bufferView", view},
                             {"componentType", componentType},
                             {"count", elements},
                             {"type", type}});
        return static_cast<int>(accessors.size() - 1);
    };

    // glTF's right is −X: mirror X back, and the winding with it.
    std::vector<float> positions, normals, uvs, colors;
    // Start at the far ends so that the first vertex replaces both. Without vertices they stay
    // there, which is why the bounds are written only when count is not 0.
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vector3& v : mesh.vertices) {
        Vector3 p(-v.x, v.y, v.z);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        positions.insert(positions.end(), {p.x, p.y, p.z});
    }
    int position = addAccessor(bin.AddView(positions, kArrayBuffer, views), kFloat, count, "VEC3");
    if (count) {
        accessors[position]["min"] = {lo.x, lo.y, lo.z};
        accessors[position]["max"] = {hi.x, hi.y, hi.z};
    }
    attributes["POSITION"] = position;
    // An attribute needs one value for each vertex, as a primitive's attributes must agree in
    // count. A list of another length is left out; the same holds for uvs and colours.
    if (mesh.normals.size() == count && count) {
        for (const Vector3& n : mesh.normals) normals.insert(normals.end(), {-n.x, n.y, n.z});
        attributes["NORMAL"] =
            addAccessor(bin.AddView(normals, kArrayBuffer, views), kFloat, count, "VEC3");
    }
    if (mesh.uvs.size() == count && count) {
        // glTF counts v from the top of the picture, so this flip goes together with the row flip
        // in EncodePng; changing one alone turns textures upside down.
        for (const Vector2& uv : mesh.uvs) uvs.insert(uvs.end(), {uv.x, 1.0f - uv.y});
        attributes["TEXCOORD_0"] =
            addAccessor(bin.AddView(uvs, kArrayBuffer, views), kFloat, count, "VEC2");
    }
    if (mesh.colors.size() == count && count) {
        for (const Color& c : mesh.colors) colors.insert(colors.end(), {c.x, c.y, c.z, c.w});
        attributes["COLOR_0"] =
            addAccessor(bin.AddView(colors, kArrayBuffer, views), kFloat, count, "VEC4");
    }

    // Indices left over after the last whole triangle are dropped: 7 become 6.
    size_t triangles = mesh.indices.size() / 3 * 3;
    std::vector<uint32_t> order(mesh.indices.begin(), mesh.indices.begin() + triangles);
    // Mirroring one axis turns triangles inside out; swapping two corners, 0 1 2 to 0 2 1, makes
    // them face outwards again.
    for (size_t i = 0; i + 2 < order.size(); i += 3) std::swap(order[i + 1], order[i + 2]);
    bool narrow = count <= 0x10000;
    int indexView;
    if (narrow) {
        std::vector<uint16_t> shorts(order.begin(), order.end());
        indexView = bin.AddView(shorts, kElementArrayBuffer, views);
    } else {
        indexView = bin.AddView(order, kElementArrayBuffer, views);
    }

    // Each picture once, however many runs show it; runs in the mesh's own order, so the
    // triangles read back as they went.
    json images = json::array(), samplers = json::array(), textures = json::array(),
         materials = json::array();
    // Keyed by address, so two textures that share an image store one PNG but keep their own
    // samplers. Equal pictures held in separate objects are written twice.
    std::map<const MeshTexture*, int> textureOf;
    std::map<const TextureImage*, int> imageOf;
    auto textureIndex = [&](const MeshTexture& t) {
        if (auto known = textureOf.find(&t); known != textureOf.end()) return known->second;
        int image = -1;
        if (auto seen = imageOf.find(t.image.get()); seen != imageOf.end()) {
            image = seen->second;
        } else if (t.image) {
            std::vector<unsigned char> png = EncodePng(*t.image);
            if (!png.empty()) {
                images.push_back(
                    {{"bufferView", bin.AddView(png, 0, views)}, {"mimeType", "image/png"}});
                image = imageOf[t.image.get()] = static_cast<int>(images.size() - 1);
            }
        }
        int made = -1;
        if (image >= 0) {
            samplers.push_back({{"magFilter", t.sampler.magnify},
                                {"minFilter", t.sampler.minify},
                                {"wrapS", t.sampler.wrapS},
                                {"wrapT", t.sampler.wrapT}});
            textures.push_back({{"source", image}, {"sampler", samplers.size() - 1}});
            // glTF takes a missing metallicFactor as 1, fully metal, so 0 is written out.
            materials.push_back({{"pbrMetallicRoughness",
                                  {{"baseColorTexture", {{"index", textures.size() - 1}}},
                                   {"metallicFactor", 0.0}}}});
            // Sampler, texture and material are pushed together, so one number is the index in all
            // three lists; Run::texture can therefore serve as the material index.
            made = static_cast<int>(materials.size() - 1);
        }
        // A texture without a usable picture is remembered too, as -1, and its triangles are
        // written plain.
        return textureOf[&t] = made;
    };
    std::vector<Run> runs;
    size_t done = 0;
    for (const MeshSurface& surface : mesh.surfaces) {
        // Surfaces are cut to whole triangles and to what is not yet written, so the runs cover
        // each index once even if surfaces overlap or run past the end. With 12 indices and one
        // surface from 3 of length 6, the runs are 0 to 3 plain, 3 to 9 textured and 9 to 12
        // plain.
        size_t first = std::clamp<size_t>(surface.firstIndex / 3 * 3, done, triangles);
        // Added as size_t, so a large start and count cannot wrap round before the clamp.
        size_t end = std::clamp<size_t>((size_t{surface.firstIndex} + surface.indexCount) / 3 * 3,
                                        first, triangles);
        if (first > done) runs.push_back({done, first - done, -1});
        int material = surface.texture ? textureIndex(*surface.texture) : -1;
        if (end > first) runs.push_back({first, end - first, material});
        done = end;
    }
    // Takes the plain tail after the last surface, or the whole mesh when it has none. A mesh
    // without triangles still gets one run, of length 0.
    if (done < triangles || runs.empty()) runs.push_back({done, triangles - done, -1});
    json primitives = json::array();
    for (const Run& run : runs) {
        // The primitives share the vertex data and the one index view; only the range their index
        // accessor opens differs.
        int indices =
            addAccessor(indexView, narrow ? kUnsignedShort : kUnsignedInt, run.count, "SCALAR");
        // In bytes from the start of the view: a run from index 9 starts at 18 with short indices,
        // at 36 with wide ones.
        accessors[indices]["byteOffset"] = run.first * (narrow ? 2 : 4);
        json primitive = {{"attributes", attributes}, {"indices", indices}, {"mode", 4}};
        if (run.texture >= 0) primitive["material"] = run.texture;
        primitives.push_back(primitive);
    }

    // Padded before the JSON is built, because the buffer's byteLength is taken from it.
    std::string binary = bin.Padded('\0');
    // Everything sits in one scene with one node and one mesh. The extra braces turn a single
    // object into an array of one, which glTF expects for these lists.
    json document = {
        {"asset", {{"version", "2.0"}, {"generator", "Ironway"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"name", mesh.name}, {"mesh", 0}}}},
        {"meshes", {{{"name", mesh.name}, {"primitives", primitives}}}},
        {"accessors", accessors},
        {"bufferViews", views},
        {"buffers", {{{"byteLength", binary.size()}}}},
    };
    // glTF allows no empty lists here, so a mesh without pictures leaves out all four.
    if (!images.empty()) {
        document["images"] = images;
        document["samplers"] = samplers;
        document["textures"] = textures;
        document["materials"] = materials;
    }
    // The name must be valid UTF-8, as dump throws otherwise. The padding is spaces, since zero
    // bytes would not be valid JSON.
    std::string text = document.dump();
    while (text.size() % 4) text.push_back(' ');

    std::string out;
    AppendU32(out, 0x46546C67);  // "glTF"
    AppendU32(out, 2);
    // The whole file: a 12-byte header, then 8 bytes of length and type before each chunk. With
    // 400 bytes of text and 100 of binary it is 528. The lengths include the padding, so this must
    // come after it.
    AppendU32(out, static_cast<uint32_t>(12 + 8 + text.size() + 8 + binary.size()));
    AppendU32(out, static_cast<uint32_t>(text.size()));
    AppendU32(out, 0x4E4F534A);  // "JSON"
    out += text;
    AppendU32(out, static_cast<uint32_t>(binary.size()));
    AppendU32(out, 0x004E4942);  // "BIN"
    out += binary;
    return out;
}

Result<void> WriteGlbFile(const Mesh& mesh, const std::string& path) {
    std::string bytes = EncodeGlb(mesh);
    // Opened only once the bytes are ready. Opening empties an existing file, so a later failure
    // does not bring the old contents back.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Error{path + ": cannot be written"};
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, because buffered bytes may reach the disk only now, and a full disk
    // would show up here.
    file.close();
    if (!file) return Error{path + ": writing failed"};
    return {};
}

}  // namespace engine
