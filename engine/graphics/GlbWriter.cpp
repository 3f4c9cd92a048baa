// Writes a mesh as a binary glTF 2.0 file.
#include "engine/graphics/GlbWriter.h"

#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using json = nlohmann::json;

constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kFloat = 5126;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// The binary chunk as it grows: each view starts on four bytes, as glTF asks.
class BinaryChunk {
public:
    template <class T>
    int AddView(const std::vector<T>& values, int target, json& views) {
        while (mBytes.size() % 4) mBytes.push_back('\0');
        size_t offset = mBytes.size();
        size_t length = values.size() * sizeof(T);
        mBytes.resize(offset + length);
        if (length) std::memcpy(mBytes.data() + offset, values.data(), length);
        views.push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}, {"target", target}});
        return static_cast<int>(views.size() - 1);
    }
    std::string Padded(char fill) const {
        std::string bytes = mBytes;
        while (bytes.size() % 4) bytes.push_back(fill);
        return bytes;
    }

private:
    std::string mBytes;
};

void AppendU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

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
    if (mesh.normals.size() == count && count) {
        for (const Vector3& n : mesh.normals) normals.insert(normals.end(), {-n.x, n.y, n.z});
        attributes["NORMAL"] =
            addAccessor(bin.AddView(normals, kArrayBuffer, views), kFloat, count, "VEC3");
    }
    if (mesh.uvs.size() == count && count) {
        for (const Vector2& uv : mesh.uvs) uvs.insert(uvs.end(), {uv.x, 1.0f - uv.y});
        attributes["TEXCOORD_0"] =
            addAccessor(bin.AddView(uvs, kArrayBuffer, views), kFloat, count, "VEC2");
    }
    if (mesh.colors.size() == count && count) {
        for (const Color& c : mesh.colors) colors.insert(colors.end(), {c.x, c.y, c.z, c.w});
        attributes["COLOR_0"] =
            addAccessor(bin.AddView(colors, kArrayBuffer, views), kFloat, count, "VEC4");
    }

    size_t triangles = mesh.indices.size() / 3 * 3;
    std::vector<uint32_t> order(mesh.indices.begin(), mesh.indices.begin() + triangles);
    for (size_t i = 0; i + 2 < order.size(); i += 3) std::swap(order[i + 1], order[i + 2]);
    int indices;
    if (count <= 0x10000) {
        std::vector<uint16_t> narrow(order.begin(), order.end());
        indices = addAccessor(bin.AddView(narrow, kElementArrayBuffer, views), kUnsignedShort,
                              narrow.size(), "SCALAR");
    } else {
        indices = addAccessor(bin.AddView(order, kElementArrayBuffer, views), kUnsignedInt,
                              order.size(), "SCALAR");
    }

    std::string binary = bin.Padded('\0');
    json document = {
        {"asset", {{"version", "2.0"}, {"generator", "Ironway"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"name", mesh.name}, {"mesh", 0}}}},
        {"meshes",
         {{{"name", mesh.name},
           {"primitives", {{{"attributes", attributes}, {"indices", indices}, {"mode", 4}}}}}}},
        {"accessors", accessors},
        {"bufferViews", views},
        {"buffers", {{{"byteLength", binary.size()}}}},
    };
    std::string text = document.dump();
    while (text.size() % 4) text.push_back(' ');

    std::string out;
    AppendU32(out, 0x46546C67);  // "glTF"
    AppendU32(out, 2);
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
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Error{path + ": cannot be written"};
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) return Error{path + ": writing failed"};
    return {};
}

}  // namespace engine
