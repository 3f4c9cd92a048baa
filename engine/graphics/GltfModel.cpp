// Models made by artists in glTF 2.0, read into one mesh.
#include "engine/graphics/GltfModel.h"

#include <tiny_gltf.h>

#include <cctype>
#include <cstring>
#include <exception>
#include <filesystem>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/OutsideData.h"
#include "engine/graphics/MeshTexture.h"
#include "engine/graphics/TextureDecoder.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Chunk tags and the magic are compared as little-endian numbers: the bytes 67 6C 54 46 ("glTF")
// read as 0x46546C67. The two chunk types below spell "JSON" and "BIN" with a closing zero byte in
// the same way.
constexpr uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr uint32_t kGlbJsonChunk = 0x4E4F534A;
constexpr uint32_t kGlbBinChunk = 0x004E4942;
// The widest element an accessor of positions, normals, colours or coordinates has.
constexpr size_t kMaxStride = 252;

// glTF's component types.
enum Component : int {
    kByte = 5120,
    kUnsignedByte = 5121,
    kShort = 5122,
    kUnsignedShort = 5123,
    kUnsignedInt = 5125,
    kFloat = 5126,
};

// glTF's primitive modes; the ones before strips draw points and lines, which a mesh has not.
enum Mode : int { kTriangles = 4, kTriangleStrip = 5, kTriangleFan = 6 };

// Builds the number byte by byte, so the result is the same on any host and `at` needs no
// alignment. There is no range check here: the caller must know that `at` + 4 lies within `bytes`,
// which is why SplitGlb tests the size before each read.
uint32_t ReadU32(std::string_view bytes, size_t at) {
    unsigned char b[4];
    std::memcpy(b, bytes.data() + at, 4);
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

// The container of a .glb: its JSON chunk and its optional binary chunk, each inside the file.
struct GlbChunks {
    std::string_view json;
    bool hasBin = false;
};

// Walks the container from header to last chunk and returns a view of the JSON text. That view
// points into `bytes`, so it is valid only as long as the caller keeps them. The binary chunk is
// only noted, as the library is later given the whole file and finds it there itself.
Result<GlbChunks> SplitGlb(std::string_view bytes) {
    auto fail = [](std::string what) { return Error{std::move(what)}; };
    if (bytes.size() < 4 || ReadU32(bytes, 0) != kGlbMagic) {
        return fail("not a binary glTF file (the magic \"glTF\" is missing)");
    }
    if (bytes.size() < 12) {
        return fail("truncated: " + std::to_string(bytes.size()) +
                    " bytes, shorter than the 12-byte header");
    }
    uint32_t version = ReadU32(bytes, 4);
    if (version != 2) return fail("glTF version " + std::to_string(version) + ", not 2");
    uint32_t length = ReadU32(bytes, 8);
    // The stated length must equal the real one exactly. Too long and too short are told apart
    // because the first means a cut-off file and the second means bytes after the end.
    if (length > bytes.size()) {
        return fail("truncated: the header says " + std::to_string(length) +
                    " bytes, the file has " + std::to_string(bytes.size()));
    }
    if (length < bytes.size()) {
        return fail("the header says " + std::to_string(length) + " bytes, the file has " +
                    std::to_string(bytes.size()));
    }
    GlbChunks chunks;
    // Chunks start right after the 12-byte header, each with 8 bytes of length and type. The first
    // chunk's content therefore starts at byte 20, and with 100 bytes of JSON the next chunk
    // header is at byte 120.
    size_t at = 12;
    for (int index = 0; at < bytes.size(); ++index) {
        if (bytes.size() - at < 8) return fail("truncated: chunk " + std::to_string(index));
        uint32_t chunkLength = ReadU32(bytes, at);
        uint32_t type = ReadU32(bytes, at + 4);
        at += 8;
        // `at` never exceeds the size here, so the subtraction cannot wrap, while adding a huge
        // chunkLength to `at` could on a narrow size_t.
        if (chunkLength > bytes.size() - at) {
            return fail("truncated: chunk " + std::to_string(index) + " says " +
                        std::to_string(chunkLength) + " bytes, " +
                        std::to_string(bytes.size() - at) + " are left");
        }
        // The order is fixed: JSON must come first, and a binary chunk counts only in second
        // place. Chunks of other types are stepped over without an error.
        if (index == 0) {
            if (type != kGlbJsonChunk) return fail("the first chunk is not JSON");
            chunks.json = bytes.substr(at, chunkLength);
        } else if (index == 1 && type == kGlbBinChunk) {
            chunks.hasBin = true;
        }
        at += chunkLength;
    }
    // Reached with nothing to show both when the file ends after the header and when the JSON
    // chunk has length 0.
    if (chunks.json.empty()) return fail("no JSON chunk");
    return chunks;
}

// The files a .gltf names: only regular files inside its folder, all of them together no
// larger than one model file may be.
struct BufferFolder {
    fs::path folder;
    size_t bytesLeft = kModelFileMaxBytes;
    std::string refused;
    // Why each file that was found could not be read, by its path inside the folder.
    std::map<std::string, std::string> unread;
};

// Compares paths by their text, component by component, without asking the disk. With the folder
// "models/a", the path "models/a/tex/x.png" becomes "tex/x.png" and passes, while
// "models/a/../b.bin" becomes "../b.bin" and is refused. An empty folder means a model read from
// memory, which may have no files at all.
bool InsideFolder(const BufferFolder& where, const std::string& path) {
    if (where.folder.empty()) return false;
    fs::path normal = fs::path(path).lexically_normal();
    fs::path relative = normal.lexically_relative(where.folder);
    if (relative.empty() || relative.is_absolute()) return false;
    return *relative.begin() != "..";
}

// Names the buffer files a .gltf asks for that it may not have, before the library looks.
Result<void> CheckBufferFiles(const json& document, const BufferFolder& where) {
    // A missing or malformed list is no error here: judging the document's structure is left to
    // the library, and this check only speaks about file names.
    auto buffers = document.find("buffers");
    if (buffers == document.end() || !buffers->is_array()) return {};
    for (size_t i = 0; i < buffers->size(); ++i) {
        const json& buffer = (*buffers)[i];
        if (!buffer.is_object()) continue;
        auto uri = buffer.find("uri");
        if (uri == buffer.end() || !uri->is_string()) continue;
        const std::string& name = uri->get_ref<const std::string&>();
        // A data URI carries its bytes inside the document, so no file is involved.
        if (name.rfind("data:", 0) == 0) continue;
        std::string what = "buffer " + std::to_string(i) + " (\"" + name + "\")";
        if (where.folder.empty()) return Error{what + ": a model read from memory has no folder"};
        fs::path relative(name);
        // Stricter than InsideFolder: a ".." anywhere refuses the name, even in "a/../b.bin",
        // which would end up inside the folder. The root name is tested apart from is_absolute
        // because a Windows path such as "C:x.bin" has a drive and yet is relative.
        bool leaves = relative.is_absolute() || relative.has_root_name() ||
                      std::any_of(relative.begin(), relative.end(),
                                  [](const fs::path& part) { return part == ".."; });
        if (leaves) return Error{what + ": outside the model's folder"};
        std::error_code ec;
        if (!fs::is_regular_file(where.folder / relative, ec)) {
            return Error{what + ": no such file beside the model"};
        }
    }
    return {};
}

// The library's "does this file exist" callback; `user` is the BufferFolder that ReadGltfModel
// registers. A file outside the folder is reported as absent, and the error_code overload keeps a
// failing disk query from throwing through the library.
bool BufferFileExists(const std::string& path, void* user) {
    auto& where = *static_cast<BufferFolder*>(user);
    std::error_code ec;
    return InsideFolder(where, path) && fs::is_regular_file(path, ec);
}

// The library's callback for expanding a path. The path comes back unchanged, so characters such
// as "~" or "$" in a name stay ordinary characters.
std::string KeepPath(const std::string& path, void*) {
    return path;
}

// The library's callback for reading a file, used for buffers and for pictures beside the model.
// Each success lowers bytesLeft, so the limit holds for the sum: after a file of 10 MB the next
// one may take only what remains. Each failure leaves its reason in `where`, where ReadGltfModel
// and ReadTexture look for it.
bool ReadBufferFile(std::vector<unsigned char>* out, std::string* err, const std::string& path,
                    void* user) {
    auto& where = *static_cast<BufferFolder*>(user);
    if (!InsideFolder(where, path)) {
        where.refused = "\"" + path + "\" is outside the model's folder";
        if (err) *err += where.refused + "\n";
        return false;
    }
    Result<std::string> data = ReadDataFile(path, where.bytesLeft);
    // The library gives up the whole model over an empty picture; refused here, it costs
    // only the texture.
    if (data && data->empty()) data = Error{"the file is empty"};
    // The reason is filed under the normalised path relative to the folder. ReadTexture looks it
    // up with the picture's URI normalised in the same way, so both sides must build the key alike
    // or the reason is lost.
    if (!data) {
        where.refused = data.error();
        where.unread[fs::path(path).lexically_normal().lexically_relative(where.folder).string()] =
            data.error();
        if (err) *err += data.error() + "\n";
        return false;
    }
    where.bytesLeft -= data->size();
    out->assign(data->begin(), data->end());
    return true;
}

// Fills the write slot of the library's callbacks, so that an attempt to write fails with a
// message instead of touching the disk.
bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "model files are only read\n";
    return false;
}

// What became of each image of the file, by its index: decoded, or why not.
struct DecodedImages {
    std::map<int, std::shared_ptr<const TextureImage>> images;
    std::map<int, std::string> errors;
    size_t pixelsLeft = kModelMaxTexturePixels;
};

// A picture that does not decode costs the model its texture, not the model: the library is
// told all is well and the reason is kept for whoever draws the material.
bool DecodeImage(tinygltf::Image* image, const int index, std::string*, std::string*, int, int,
                 const unsigned char* bytes, int size, void* user) {
    auto& decoded = *static_cast<DecodedImages*>(user);
    // A size of zero or below becomes an empty view, as a negative int turned into size_t would be
    // an enormous length.
    std::string_view data(reinterpret_cast<const char*>(bytes), size > 0 ? size_t(size) : 0);
    // The pixel budget is shared by all pictures of the file: a 1024 by 1024 picture takes
    // 1,048,576 from it and the next is decoded against the remainder. A picture that fails takes
    // nothing.
    Result<TextureImage> read = DecodeTextureImage(data, decoded.pixelsLeft);
    if (!read) {
        decoded.errors[index] = read.error();
    } else {
        decoded.pixelsLeft -= static_cast<size_t>(read->width) * static_cast<size_t>(read->height);
        decoded.images[index] = std::make_shared<const TextureImage>(std::move(read.value()));
    }
    // The pixels live in DecodedImages, found again by image index, so the library's own model
    // holds no second copy.
    image->image.clear();
    return true;
}

// Wherever an image sits in the binary buffer, the library reads it there before asking the
// loader: every such view must lie inside its buffer, checked on the document beforehand.
Result<void> CheckImageViews(const json& document) {
    auto images = document.find("images");
    if (images == document.end() || !images->is_array()) return {};
    auto views = document.find("bufferViews");
    auto buffers = document.find("buffers");
    // A missing list counts as empty, so that any index into it is out of range. This is what
    // makes the unchecked dereferences of `views` and `buffers` below valid.
    auto count = [&](const json::const_iterator& it) {
        return it == document.end() || !it->is_array() ? size_t{0} : it->size();
    };
    // Absent or non-numeric values take the fallback. Where the value is required the fallback is
    // -1, which the range tests below refuse; an absent byteOffset falls back to 0, as glTF
    // defines it.
    auto number = [](const json& object, const char* key, double fallback) {
        auto it = object.find(key);
        return it != object.end() && it->is_number() ? it->get<double>() : fallback;
    };
    for (size_t i = 0; i < images->size(); ++i) {
        const json& image = (*images)[i];
        if (!image.is_object() || !image.contains("bufferView")) continue;
        std::string what = "image " + std::to_string(i);
        double view = number(image, "bufferView", -1.0);
        // Written as "not at least zero" so that a NaN, for which every comparison is false, is
        // refused too. The test must come before the cast to size_t, which has no defined result
        // for a negative or oversized double.
        if (!(view >= 0.0) || view >= static_cast<double>(count(views))) {
            return Error{what + ": its buffer view does not exist"};
        }
        const json& v = (*views)[static_cast<size_t>(view)];
        double buffer = v.is_object() ? number(v, "buffer", -1.0) : -1.0;
        if (!(buffer >= 0.0) || buffer >= static_cast<double>(count(buffers))) {
            return Error{what + ": the buffer of its view does not exist"};
        }
        const json& b = (*buffers)[static_cast<size_t>(buffer)];
        double length = b.is_object() ? number(b, "byteLength", 0.0) : 0.0;
        double offset = number(v, "byteOffset", 0.0), bytes = number(v, "byteLength", -1.0);
        // The sum is made in doubles and so cannot wrap as integers would. With offset 100, length
        // 60 and a buffer of 150 bytes, 160 exceeds 150 and the image is refused. The buffer's
        // length is the one the document declares, as no data is loaded yet.
        if (!(offset >= 0.0) || !(bytes >= 0.0) || offset + bytes > length) {
            return Error{what + ": buffer view " + std::to_string(static_cast<size_t>(view)) +
                         " runs past the end of its buffer"};
        }
    }
    return {};
}

// The library's messages end in newlines and may come several at once; the first says enough.
std::string FirstLine(const std::string& text) {
    // Without a newline the whole text is kept. An empty text, or one that begins with a newline,
    // gives the stock sentence, so the caller's message never ends after its colon.
    std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? "the glTF library refused it" : line;
}

// The elements of one accessor as floats, `components` per element; integers are scaled to
// 0..1 (or −1..1) when the accessor says they are normalised.
class AccessorReader {
public:
    // Keeps a reference, so the model must outlive the reader. Every read first runs Locate, which
    // describes the accessor in the members; they hold for one accessor at a time, and the next
    // read overwrites them.
    explicit AccessorReader(const tinygltf::Model& model) : mModel(model) {}

    // Reads accessor `index` for `what` ("mesh 2 primitive 0 POSITION"), whose elements
    // must have one of the `allowedComponents` counts and whose count may be at most `maxCount`.
    Result<std::vector<float>> Floats(int index, const std::string& what,
                                      std::initializer_list<int> allowedComponents, size_t maxCount,
                                      int* components) {
        // Locate has to come first: it sets the count, stride and component size used below, and
        // proves that every address computed from them lies in the buffer.
        auto view = Locate(index, what, allowedComponents, maxCount);
        if (!view) return Error{view.error()};
        *components = mComponents;
        std::vector<float> values;
        // The count is already held to maxCount, so a file cannot ask for an arbitrarily large
        // reservation here.
        values.reserve(mCount * mComponents);
        for (size_t i = 0; i < mCount; ++i) {
            // Steps by the stride, not by the element size, as attributes may be interleaved.
            // Positions and normals woven together have a stride of 24 and elements of 12 bytes,
            // so element 2 starts at byte 48.
            const unsigned char* element = view.value() + i * mStride;
            for (int c = 0; c < mComponents; ++c) {
                float v = Component(element + c * mComponentSize);
                // NaN and infinity are refused here, so the callers can transform and compare the
                // values without checking them again.
                if (!std::isfinite(v)) {
                    return Error{what + ": element " + std::to_string(i) + " is not a number"};
                }
                values.push_back(v);
            }
        }
        return values;
    }

    // Reads accessor `index` as vertex indices, each below `vertexCount`.
    Result<std::vector<uint32_t>> Indices(int index, const std::string& what, size_t vertexCount) {
        auto view = Locate(index, what, {1}, kModelMaxIndices);
        if (!view) return Error{view.error()};
        // Signed and float components pass Locate, which serves attributes as well, so the index
        // types are narrowed down here.
        if (mType != kUnsignedByte && mType != kUnsignedShort && mType != kUnsignedInt) {
            return Error{what + ": indices must be unsigned integers"};
        }
        std::vector<uint32_t> indices;
        indices.reserve(mCount);
        for (size_t i = 0; i < mCount; ++i) {
            const unsigned char* element = view.value() + i * mStride;
            uint32_t v = 0;
            if (mType == kUnsignedByte) {
                v = element[0];
            } else if (mType == kUnsignedShort) {
                uint16_t s;
                // Copied with memcpy because the address in the buffer may not be aligned for a
                // 16-bit or 32-bit read.
                std::memcpy(&s, element, 2);
                v = s;
            } else {
                std::memcpy(&v, element, 4);
            }
            // These indices count from the primitive's own first vertex. The limit is checked
            // before AddTriangles adds the block's offset; afterwards a bad index could land on
            // another primitive's vertices unnoticed.
            if (v >= vertexCount) {
                return Error{what + ": index " + std::to_string(v) + " at " + std::to_string(i) +
                             " is past the " + std::to_string(vertexCount) + " vertices"};
            }
            indices.push_back(v);
        }
        return indices;
    }

    // Lets AddPrimitive test the vertex limit before anything is read. An accessor that does not
    // exist counts as 0, which passes that test and leaves the proper message to Floats.
    size_t Count(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= mModel.accessors.size()) return 0;
        return mModel.accessors[static_cast<size_t>(index)].count;
    }

private:
    // Checks that every element of the accessor lies inside its buffer view and the view
    // inside its buffer; returns where the first element starts.
    Result<const unsigned char*> Locate(int index, const std::string& what,
                                        std::initializer_list<int> allowedComponents,
                                        size_t maxCount) {
        if (index < 0 || static_cast<size_t>(index) >= mModel.accessors.size()) {
            return Error{what + ": accessor " + std::to_string(index) + " does not exist"};
        }
        const tinygltf::Accessor& a = mModel.accessors[static_cast<size_t>(index)];
        std::string name = what + " (accessor " + std::to_string(index) + ")";
        // A sparse accessor keeps replacement values elsewhere in the file; reading only its base
        // data would give a wrong shape without a word.
        if (a.sparse.isSparse) return Error{name + ": sparse accessors are not read"};
        switch (a.componentType) {
            case kByte:
            case kUnsignedByte:
                mComponentSize = 1;
                break;
            case kShort:
            case kUnsignedShort:
                mComponentSize = 2;
                break;
            case kUnsignedInt:
            case kFloat:
                mComponentSize = 4;
                break;
            default:
                return Error{name + ": unknown component type " + std::to_string(a.componentType)};
        }
        mType = a.componentType;
        switch (a.type) {
            case TINYGLTF_TYPE_SCALAR:
                mComponents = 1;
                break;
            case TINYGLTF_TYPE_VEC2:
                mComponents = 2;
                break;
            case TINYGLTF_TYPE_VEC3:
                mComponents = 3;
                break;
            case TINYGLTF_TYPE_VEC4:
                mComponents = 4;
                break;
            default:
                // Matrix types end up with 0 components, a count no caller allows, so the next
                // check refuses them.
                mComponents = 0;
                break;
        }
        if (std::find(allowedComponents.begin(), allowedComponents.end(), mComponents) ==
            allowedComponents.end()) {
            return Error{name + ": the wrong type of element"};
        }
        mNormalized = a.normalized;
        mCount = a.count;
        // Has to stand before the byte arithmetic below, which relies on the count being bounded.
        if (mCount > maxCount) {
            return Error{name + ": " + std::to_string(mCount) + " elements, more than the " +
                         std::to_string(maxCount) + " a model may have"};
        }
        // glTF allows an accessor without a buffer view, meaning all zeros. It has index -1 and is
        // refused here.
        if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= mModel.bufferViews.size()) {
            return Error{name + ": buffer view " + std::to_string(a.bufferView) +
                         " does not exist"};
        }
        const tinygltf::BufferView& v = mModel.bufferViews[static_cast<size_t>(a.bufferView)];
        if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= mModel.buffers.size()) {
            return Error{name + ": buffer " + std::to_string(v.buffer) + " does not exist"};
        }
        const std::vector<unsigned char>& data = mModel.buffers[static_cast<size_t>(v.buffer)].data;
        // The offset is tested first, so the subtraction in the second test cannot wrap below
        // zero.
        if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset) {
            return Error{name + ": buffer view " + std::to_string(a.bufferView) +
                         " runs past the end of its buffer"};
        }
        size_t elementSize = mComponentSize * static_cast<size_t>(mComponents);
        // A stride of 0 means the elements lie close together. The last element needs only its own
        // size, not a full stride: ten 12-byte positions at stride 24 need 9 * 24 + 12 = 228
        // bytes, and a view of 228 bytes is accepted although 10 * 24 is more.
        mStride = v.byteStride == 0 ? elementSize : v.byteStride;
        if (mStride < elementSize || mStride > kMaxStride) {
            return Error{name + ": byte stride " + std::to_string(mStride) + " does not fit " +
                         std::to_string(elementSize) + "-byte elements"};
        }
        // Counts and strides are capped above, so these sums cannot overflow.
        if (mCount > 0 && (a.byteOffset > v.byteLength ||
                           (mCount - 1) * mStride + elementSize > v.byteLength - a.byteOffset)) {
            return Error{name + ": " + std::to_string(mCount) +
                         " elements run past the end of buffer view " +
                         std::to_string(a.bufferView)};
        }
        return data.data() + v.byteOffset + a.byteOffset;
    }

    // Reads one component at `at` in the type Locate found. An integer that is not normalised
    // keeps its value, so an unsigned byte 255 gives 255, and 1 when normalised.
    float Component(const unsigned char* at) const {
        switch (mType) {
            case kFloat: {
                float f;
                std::memcpy(&f, at, 4);
                return f;
            }
            case kByte: {
                auto v = static_cast<float>(static_cast<int8_t>(at[0]));
                // The signed range has one step more below zero than above: -128 / 127 is about
                // -1.008, so the result is held at -1. The 16-bit case below does the same with
                // -32768.
                return mNormalized ? std::max(v / 127.0f, -1.0f) : v;
            }
            case kUnsignedByte:
                return mNormalized ? at[0] / 255.0f : at[0];
            case kShort: {
                int16_t s;
                std::memcpy(&s, at, 2);
                return mNormalized ? std::max(s / 32767.0f, -1.0f) : s;
            }
            case kUnsignedShort: {
                uint16_t s;
                std::memcpy(&s, at, 2);
                return mNormalized ? s / 65535.0f : s;
            }
            // Only unsigned 32-bit integers arrive here, since Locate has refused every unknown
            // type.
            default: {
                uint32_t u;
                std::memcpy(&u, at, 4);
                return static_cast<float>(u);
            }
        }
    }

    const tinygltf::Model& mModel;
    // The accessor described by the last call of Locate. Component and the reading loops depend on
    // these values, so no second Locate may happen in the middle of a loop.
    int mType = 0;
    size_t mComponentSize = 0;
    int mComponents = 0;
    bool mNormalized = false;
    size_t mCount = 0;
    size_t mStride = 0;
};

// Walks the scene's nodes and appends each placed primitive to one mesh.
class MeshFlattener {
public:
    // Keeps references to all four arguments, so they must outlive the walk. One object serves one
    // walk: the visited nodes, the vertex blocks and the mesh it hands out are never reset.
    MeshFlattener(const tinygltf::Model& model, const DecodedImages& images,
                  const BufferFolder& folder, std::vector<std::string>& problems)
        : mModel(model),
          mAccessors(model),
          mMesh(std::make_shared<Mesh>()),
          mImages(images),
          mFolder(folder),
          mProblems(problems) {}

    // Places each root with the identity matrix; AddNode descends from there and everything lands
    // in mMesh. The first error ends the walk and no half-built mesh is returned.
    Result<MeshPtr> Flatten() {
        auto roots = SceneRoots();
        if (!roots) return Error{roots.error()};
        for (int root : roots.value()) {
            auto placed = AddNode(root, Matrix4(1.0f), 0);
            if (!placed) return Error{placed.error()};
        }
        // Covers a scene that is empty, one made of points and lines only, and one whose
        // primitives are too short for a single triangle.
        if (mMesh->indices.empty()) return Error{"no triangles to draw"};
        // Whether any vertex is coloured is known only after the last primitive, so a colour is
        // stored for every vertex on the way and the whole list is dropped when all are white.
        if (!mPainted) mMesh->colors.clear();
        ++mMesh->version;
        return mMesh;
    }

private:
    // Picks the nodes to start from. Only one scene is walked: the default one, or the first when
    // the file names none.
    Result<std::vector<int>> SceneRoots() const {
        const auto& scenes = mModel.scenes;
        if (!scenes.empty()) {
            size_t scene = mModel.defaultScene >= 0 ? static_cast<size_t>(mModel.defaultScene) : 0;
            if (scene >= scenes.size()) {
                return Error{"scene " + std::to_string(scene) + " does not exist"};
            }
            return scenes[scene].nodes;
        }
        // A file without scenes: every node that is nobody's child is a root.
        std::vector<bool> isChild(mModel.nodes.size(), false);
        for (const tinygltf::Node& node : mModel.nodes) {
            for (int child : node.children) {
                if (child >= 0 && static_cast<size_t>(child) < isChild.size()) {
                    isChild[static_cast<size_t>(child)] = true;
                }
            }
        }
        // With node 0 holding child 1, and node 2 alone, the roots are 0 and 2. If the nodes form
        // only rings, each is somebody's child, no root is left, and Flatten reports that there is
        // nothing to draw.
        std::vector<int> roots;
        for (size_t i = 0; i < isChild.size(); ++i) {
            if (!isChild[i]) roots.push_back(static_cast<int>(i));
        }
        return roots;
    }

    // Places one node and then its children, depth first. The index comes straight from the file
    // and is checked here for roots and children alike. Roots have depth 0, so a chain of exactly
    // kModelMaxNodeDepth nodes still fits; the limit also bounds the recursion on the stack.
    Result<void> AddNode(int index, const Matrix4& parent, int depth) {
        std::string name = "node " + std::to_string(index);
        if (index < 0 || static_cast<size_t>(index) >= mModel.nodes.size()) {
            return Error{name + " does not exist"};
        }
        if (depth >= kModelMaxNodeDepth) {
            return Error{name + ": nodes nest deeper than " + std::to_string(kModelMaxNodeDepth)};
        }
        // A node in two places (or inside itself) is not a tree; walking it could go on for ever.
        if (!mVisited.insert(index).second) return Error{name + " has more than one parent"};
        const tinygltf::Node& node = mModel.nodes[static_cast<size_t>(index)];
        auto local = LocalMatrix(node, name);
        if (!local) return Error{local.error()};
        // The parent stands on the left, so a point passes through the node's own transform first
        // and then through those of its ancestors.
        Matrix4 world = parent * local.value();
        if (node.mesh >= 0) {
            auto added = AddMesh(node.mesh, world);
            if (!added) return Error{name + ": " + added.error()};
        }
        for (int child : node.children) {
            auto placed = AddNode(child, world, depth + 1);
            if (!placed) return placed;
        }
        return {};
    }

    static Result<Matrix4> LocalMatrix(const tinygltf::Node& node, const std::string& name) {
        // The bound of 1e30 keeps each number within the range of a float, which ends near 3.4e38,
        // as the values are narrowed below. An empty list passes, meaning that the property is
        // absent.
        auto finite = [](const std::vector<double>& values) {
            return std::all_of(values.begin(), values.end(),
                               [](double v) { return std::isfinite(v) && std::fabs(v) < 1e30; });
        };
        if (!finite(node.matrix) || !finite(node.translation) || !finite(node.rotation) ||
            !finite(node.scale)) {
            return Error{name + ": a transform that is not a number"};
        }
        // A full matrix takes precedence: translation, rotation and scale are not looked at when
        // it is there.
        if (node.matrix.size() == 16) {
            glm::dmat4 m = glm::make_mat4(node.matrix.data());  // column-major, as glTF's
            return Matrix4(m);
        }
        if (!node.matrix.empty()) return Error{name + ": a matrix needs 16 numbers"};
        // The parts are multiplied as translation * rotation * scale, so scale acts on a point
        // first. With scale 2 and translation (1, 0, 0), the point (1, 0, 0) goes to 2 and then to
        // 3; the other order would give 4.
        Matrix4 m(1.0f);
        if (node.translation.size() == 3) {
            m[3] = Vector4(static_cast<float>(node.translation[0]),
                           static_cast<float>(node.translation[1]),
                           static_cast<float>(node.translation[2]), 1.0f);
        }
        if (node.rotation.size() == 4) {
            // glTF stores a quaternion as x, y, z, w, while this constructor takes w first.
            glm::quat q(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                        static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
            // A quaternion of almost no length has no direction and dividing by its length would
            // give NaN, so it counts as no rotation.
            if (glm::length(q) > 1e-6f) m *= glm::mat4_cast(glm::normalize(q));
        }
        if (node.scale.size() == 3) {
            m = glm::scale(
                m, Vector3(static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                           static_cast<float>(node.scale[2])));
        }
        return m;
    }

    Result<void> AddMesh(int index, const Matrix4& place) {
        if (static_cast<size_t>(index) >= mModel.meshes.size()) {
            return Error{"mesh " + std::to_string(index) + " does not exist"};
        }
        const tinygltf::Mesh& mesh = mModel.meshes[static_cast<size_t>(index)];
        // A new number for each placement keeps the vertex blocks of different nodes apart. The
        // stored vertices are already transformed by `place`, so a block of one node must not
        // serve the same mesh under another.
        ++mPlacement;
        for (size_t p = 0; p < mesh.primitives.size(); ++p) {
            std::string what = "mesh " + std::to_string(index) + " primitive " + std::to_string(p);
            auto added = AddPrimitive(mesh.primitives[p], place, what);
            if (!added) return added;
        }
        return {};
    }

    // Appends one primitive's vertices, or finds them already appended, and passes on to
    // AddTriangles. Bad positions, normals or colours fail the model, while bad texture
    // coordinates only cost the texture and are noted through Problem.
    Result<void> AddPrimitive(const tinygltf::Primitive& primitive, const Matrix4& place,
                              const std::string& what) {
        // An absent mode is negative here and means triangles, as in glTF.
        int mode = primitive.mode < 0 ? kTriangles : primitive.mode;
        if (mode != kTriangles && mode != kTriangleStrip && mode != kTriangleFan) {
            return {};  // points and lines have no surface to draw
        }
        auto attribute = [&](const char* name) {
            auto it = primitive.attributes.find(name);
            return it == primitive.attributes.end() ? -1 : it->second;
        };
        int positionAccessor = attribute("POSITION");
        if (positionAccessor < 0) return Error{what + ": no POSITION"};
        Mesh& m = *mMesh;
        int uvSet = 0;
        // Has to run before the key is built, as it sets the coordinate set the material reads and
        // with it the name of the attribute in the key.
        std::shared_ptr<const MeshTexture> texture = BaseColorTexture(primitive.material, &uvSet);
        const std::string uvName = "TEXCOORD_" + std::to_string(uvSet);
        // Primitives of one placement often share their vertices and differ in indices and
        // material (a textured face on a painted body): those vertices are taken once.
        auto tint = MaterialColor(primitive.material, what);
        if (!tint) return Error{tint.error()};
        const Color& c = tint.value();
        // The key names everything the stored vertices depend on, including the tint, which is
        // multiplied into their colours. Two primitives on the same POSITION accessor, one white
        // and one red, therefore get separate blocks. A new input to the vertex loop below must be
        // added here too, or primitives would share vertices that do not suit them.
        VertexKey key{mPlacement,
                      positionAccessor,
                      attribute("NORMAL"),
                      attribute(uvName.c_str()),
                      attribute("COLOR_0"),
                      c.x,
                      c.y,
                      c.z,
                      c.w};
        if (auto shared = mVertexBlocks.find(key); shared != mVertexBlocks.end()) {
            // The shared block holds zeros in place of coordinates it could not get, so a texture
            // over it would show a single texel.
            if (!shared->second.hasUvs) texture = nullptr;
            return AddTriangles(primitive, mode, shared->second.first, shared->second.count, place,
                                what, std::move(texture));
        }
        // The limit test below subtracts this from the cap. That cannot wrap, as every earlier
        // primitive passed the same test before adding its vertices.
        size_t first = m.vertices.size();
        // A mesh placed by many nodes is copied for each: the cap is on the whole model.
        if (mAccessors.Count(positionAccessor) > kModelMaxVertices - first) {
            return Error{what + ": more than the " + std::to_string(kModelMaxVertices) +
                         " vertices a model may have"};
        }
        const size_t room = kModelMaxVertices;
        int components = 0;
        auto positions =
            mAccessors.Floats(positionAccessor, what + " POSITION", {3}, room, &components);
        if (!positions) return Error{positions.error()};
        size_t count = positions->size() / 3;

        std::vector<float> normals, uvs, colors;
        int colorComponents = 0;
        if (int a = attribute("NORMAL"); a >= 0) {
            auto read = mAccessors.Floats(a, what + " NORMAL", {3}, room, &components);
            if (!read) return Error{read.error()};
            normals = std::move(read.value());
        }
        // Coordinates that cannot be read cost the primitive its texture, not the model.
        if (int a = attribute(uvName.c_str()); a >= 0) {
            auto read = mAccessors.Floats(a, what + " " + uvName, {2}, room, &components);
            if (!read) {
                Problem(read.error());
            } else if (read->size() / 2 != count) {
                Problem(what + ": " + uvName + " has not one element per POSITION");
            } else {
                uvs = std::move(read.value());
            }
        } else if (texture) {
            Problem(what + ": its material's texture reads " + uvName + ", which it has not");
        }
        // From here on a texture is present only when there is a coordinate for every vertex.
        if (uvs.empty()) texture = nullptr;
        if (int a = attribute("COLOR_0"); a >= 0) {
            auto read = mAccessors.Floats(a, what + " COLOR_0", {3, 4}, room, &colorComponents);
            if (!read) return Error{read.error()};
            colors = std::move(read.value());
        }
        // No normals at all is allowed and handled below; only a list of the wrong length is an
        // error, as the loop indexes it by vertex.
        if (normals.size() / 3 != count && !normals.empty()) {
            return Error{what + ": NORMAL has not one element per POSITION"};
        }
        if (!colors.empty() && colors.size() / static_cast<size_t>(colorComponents) != count) {
            return Error{what + ": COLOR_0 has not one element per POSITION"};
        }
        const Matrix4 mirror = glm::scale(Matrix4(1.0f), Vector3(-1.0f, 1.0f, 1.0f));
        Matrix4 toGame = mirror * place;
        // Normals need the inverse transpose to stay perpendicular under uneven scaling.
        // Stretching X by 2 turns the normal (1, 1, 0) into (0.5, 1, 0) before it is normalised,
        // not into (2, 1, 0); the mirror then negates its X.
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(toGame));
        for (size_t i = 0; i < count; ++i) {
            Vector3 p(positions.value()[3 * i], positions.value()[3 * i + 1],
                      positions.value()[3 * i + 2]);
            m.vertices.push_back(Vector3(toGame * Vector4(p, 1.0f)));
            // The upward normal is a placeholder that FaceNormals overwrites. It remains only at
            // vertices that no triangle with an area uses.
            Vector3 n = normals.empty()
                            ? Vector3(0.0f, 1.0f, 0.0f)
                            : Vector3(normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]);
            m.normals.push_back(math::Normalized(normalMatrix * n));
            // glTF counts texture rows from the top, the game's textures from the bottom.
            m.uvs.push_back(uvs.empty() ? Vector2(0.0f)
                                        : Vector2(uvs[2 * i], 1.0f - uvs[2 * i + 1]));
            // The material's colour multiplies the vertex colour: a red of 0.5 in both gives 0.25.
            // Colours with three components count as opaque.
            Color c = tint.value();
            if (!colors.empty()) {
                const float* k = &colors[i * static_cast<size_t>(colorComponents)];
                c *= Color(k[0], k[1], k[2], colorComponents == 4 ? k[3] : 1.0f);
            }
            if (c != Color(1.0f)) mPainted = true;
            m.colors.push_back(c);
        }
        // Stored only after all vertices are in, so a block found later is complete.
        mVertexBlocks[key] = {first, count, !uvs.empty()};
        return AddTriangles(primitive, mode, first, count, place, what, std::move(texture),
                            normals.empty());
    }

    // The primitive's triangles over its `count` vertices from `first`; faceted normals
    // for vertices that came without.
    Result<void> AddTriangles(const tinygltf::Primitive& primitive, int mode, size_t first,
                              size_t count, const Matrix4& place, const std::string& what,
                              std::shared_ptr<const MeshTexture> texture,
                              bool faceNormals = false) {
        Mesh& m = *mMesh;
        std::vector<uint32_t> order;
        // Without an index list the vertices are taken in their order, as if the list read 0, 1, 2
        // and so on up to `count` - 1.
        if (primitive.indices >= 0) {
            auto read = mAccessors.Indices(primitive.indices, what + " indices", count);
            if (!read) return Error{read.error()};
            order = std::move(read.value());
        } else {
            order.resize(count);
            for (size_t i = 0; i < count; ++i) order[i] = static_cast<uint32_t>(i);
        }
        // Strips and fans list three indices a triangle once unrolled.
        size_t unrolled = mode == kTriangles ? order.size() : 3 * order.size();
        if (unrolled > kModelMaxIndices - m.indices.size()) {
            return Error{what + ": more than the " + std::to_string(kModelMaxIndices) +
                         " indices a model may have"};
        }
        std::vector<uint32_t> triangles = Triangles(order, mode);
        const size_t firstIndex = m.indices.size();

        // glTF's right is −X, the game's +X: mirroring X turns faces inside out once, and a
        // mirroring node turns them back.
        const Matrix4 mirror = glm::scale(Matrix4(1.0f), Vector3(-1.0f, 1.0f, 1.0f));
        // A negative determinant means the whole transform turns faces inside out. A plain node
        // gives -1 and is flipped; a node with scale (-1, 1, 1) gives +1 and keeps its order.
        bool flip = glm::determinant(glm::mat3(mirror * place)) < 0.0f;
        // The triangles are still in file order at this point, so `flip` is passed along for the
        // normals to agree with the winding written below.
        if (faceNormals) FaceNormals(first, triangles, flip);
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            // Moves the indices from the primitive's block to the whole mesh. With `first` at 100,
            // the triangle 0, 1, 2 becomes 100, 101, 102, or 100, 102, 101 when flipped.
            auto a = static_cast<uint32_t>(first + triangles[i]);
            auto b = static_cast<uint32_t>(first + triangles[i + 1]);
            auto c = static_cast<uint32_t>(first + triangles[i + 2]);
            if (flip) std::swap(b, c);
            m.indices.insert(m.indices.end(), {a, b, c});
        }
        // Must follow the loop, because AddSurface measures the run from firstIndex to the current
        // end of the indices. Triangles without a texture get no surface.
        if (texture) AddSurface(firstIndex, std::move(texture));
        return {};
    }

    // Neighbouring primitives with one texture make one run, drawn in one call.
    void AddSurface(size_t firstIndex, std::shared_ptr<const MeshTexture> texture) {
        auto first = static_cast<uint32_t>(firstIndex);
        auto count = static_cast<uint32_t>(mMesh->indices.size() - firstIndex);
        if (count == 0) return;
        std::vector<MeshSurface>& surfaces = mMesh->surfaces;
        // Joining needs the same texture object and no gap. A run of 36 indices from 0 followed by
        // 6 more from 36 becomes one of 42; if untextured triangles lie between, a new run begins,
        // as the old one would otherwise cover them.
        if (!surfaces.empty() && surfaces.back().texture == texture &&
            surfaces.back().firstIndex + surfaces.back().indexCount == first) {
            surfaces.back().indexCount += count;
            return;
        }
        surfaces.push_back({first, count, std::move(texture)});
    }

    // Each problem once, however many primitives share the broken texture.
    void Problem(const std::string& what) {
        // The set only answers whether the text is new; the vector keeps the problems in the order
        // they were found.
        if (mReported.insert(what).second) mProblems.push_back(what);
    }

    // The base-colour texture of material `index` and the coordinate set it reads; null (and
    // the reason, once) when it cannot be drawn.
    std::shared_ptr<const MeshTexture> BaseColorTexture(int index, int* uvSet) {
        // `uvSet` is left alone on the early returns, so the caller has to set it beforehand. A
        // material index out of range is not reported here, as MaterialColor refuses it right
        // afterwards.
        if (index < 0 || static_cast<size_t>(index) >= mModel.materials.size()) return nullptr;
        const tinygltf::TextureInfo& info =
            mModel.materials[static_cast<size_t>(index)].pbrMetallicRoughness.baseColorTexture;
        if (info.index < 0) return nullptr;
        *uvSet = std::clamp(info.texCoord, 0, 7);
        // The cache holds null for a texture that failed, so it is neither tried nor reported
        // again for other materials. Sharing one object also lets AddSurface recognise equal
        // textures by comparing pointers.
        auto cached = mTextures.find(info.index);
        if (cached != mTextures.end()) return cached->second;
        auto texture = ReadTexture(index, info.index);
        if (!texture) Problem(texture.error());
        return mTextures[info.index] = texture ? texture.value() : nullptr;
    }

    // Follows the chain from texture to image to decoded pixels, then takes over the sampler. The
    // decoding happened while the library loaded the file, so this only looks up the result or
    // works out why there is none.
    Result<std::shared_ptr<const MeshTexture>> ReadTexture(int material, int index) const {
        std::string what =
            "material " + std::to_string(material) + ": texture " + std::to_string(index);
        if (static_cast<size_t>(index) >= mModel.textures.size()) {
            return Error{what + " does not exist"};
        }
        const tinygltf::Texture& t = mModel.textures[static_cast<size_t>(index)];
        // A negative source means the texture names no image in the plain glTF field, as when only
        // an extension supplies one.
        if (t.source < 0) return Error{what + " has no PNG or JPEG image"};
        if (static_cast<size_t>(t.source) >= mModel.images.size()) {
            return Error{what + ": image " + std::to_string(t.source) + " does not exist"};
        }
        std::string image = "image " + std::to_string(t.source);
        const std::string& uri = mModel.images[static_cast<size_t>(t.source)].uri;
        // A file's name helps to find the picture, whereas a data URI would put the whole picture
        // into the message.
        if (!uri.empty() && uri.rfind("data:", 0) != 0) image += " (\"" + uri + "\")";
        if (auto failed = mImages.errors.find(t.source); failed != mImages.errors.end()) {
            return Error{image + ": " + failed->second};
        }
        auto decoded = mImages.images.find(t.source);
        if (decoded == mImages.images.end()) {
            // The library could not fetch it: a file it was not let out to, or not there.
            if (uri.empty()) return Error{image + ": no picture"};
            if (mFolder.folder.empty()) {
                return Error{image + ": a model read from memory has no folder"};
            }
            // The same tests as when the files were fetched, made again because the library passes
            // over a picture it cannot get without telling why. The normalised form also matches
            // the keys in `unread`.
            fs::path relative = fs::path(uri).lexically_normal();
            if (relative.is_absolute() || relative.has_root_name() ||
                (!relative.empty() && *relative.begin() == "..")) {
                return Error{image + ": outside the model's folder"};
            }
            if (auto why = mFolder.unread.find(relative.string()); why != mFolder.unread.end()) {
                return Error{image + ": " + why->second};
            }
            return Error{image + ": no such file beside the model"};
        }
        // The pixels are shared and the sampler is its own, so two textures may show one image
        // with different filtering.
        auto texture = std::make_shared<MeshTexture>();
        texture->image = decoded->second;
        if (t.sampler >= 0) {
            if (static_cast<size_t>(t.sampler) >= mModel.samplers.size()) {
                return Error{what + ": sampler " + std::to_string(t.sampler) + " does not exist"};
            }
            const tinygltf::Sampler& s = mModel.samplers[static_cast<size_t>(t.sampler)];
            // Numbers glTF does not know leave the default; absent ones are -1.
            auto pick = [](int value, std::initializer_list<int> known, int& into) {
                if (std::find(known.begin(), known.end(), value) != known.end()) into = value;
            };
            using S = TextureSampler;
            TextureSampler& to = texture->sampler;
            pick(s.magFilter, {S::kNearest, S::kLinear}, to.magnify);
            pick(s.minFilter,
                 {S::kNearest, S::kLinear, S::kNearestMipmapNearest, S::kLinearMipmapNearest,
                  S::kNearestMipmapLinear, S::kLinearMipmapLinear},
                 to.minify);
            pick(s.wrapS, {S::kRepeat, S::kClampToEdge, S::kMirroredRepeat}, to.wrapS);
            pick(s.wrapT, {S::kRepeat, S::kClampToEdge, S::kMirroredRepeat}, to.wrapT);
        }
        return std::shared_ptr<const MeshTexture>(std::move(texture));
    }

    // A file without normals is drawn faceted by its triangles' own sides.
    void FaceNormals(size_t first, const std::vector<uint32_t>& triangles, bool flip) {
        // Takes the block from `first` to the end of the mesh, so it must run while that block is
        // the last one appended. The positions are already in the game's axes.
        Mesh& m = *mMesh;
        std::vector<Vector3> sum(m.vertices.size() - first, Vector3(0.0f));
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const Vector3& a = m.vertices[first + triangles[i]];
            const Vector3& b = m.vertices[first + triangles[i + 1]];
            const Vector3& c = m.vertices[first + triangles[i + 2]];
            // The cross product is twice as long as the triangle's area, so larger triangles weigh
            // more at a shared vertex. For (0,0,0), (1,0,0), (0,1,0) it gives (0, 0, 1), and (0,
            // 0, -1) when flipped. A vertex used by several triangles gets their blend, one used
            // by a single triangle gets that triangle's own normal.
            Vector3 face = glm::cross(b - a, c - a) * (flip ? -1.0f : 1.0f);
            for (int k = 0; k < 3; ++k) sum[triangles[i + k]] += face;
        }
        for (size_t i = 0; i < sum.size(); ++i) {
            // Triangles without area, or opposite ones that cancel out, leave a sum of zero, which
            // cannot be normalised; the vertex then keeps the normal it has.
            if (glm::dot(sum[i], sum[i]) > 0.0f) m.normals[first + i] = glm::normalize(sum[i]);
        }
    }

    // Turns any of the three modes into a plain list. Leftover indices of a list are dropped, so 7
    // indices give 2 triangles, and fewer than three give none in every mode. A fan 0, 1, 2, 3
    // becomes 0 1 2 and 0 2 3.
    static std::vector<uint32_t> Triangles(const std::vector<uint32_t>& order, int mode) {
        if (mode == kTriangles) {
            std::vector<uint32_t> list(order.begin(), order.end() - order.size() % 3);
            return list;
        }
        std::vector<uint32_t> list;
        for (size_t i = 2; i < order.size(); ++i) {
            if (mode == kTriangleFan) {
                list.insert(list.end(), {order[0], order[i - 1], order[i]});
            } else if (i % 2 == 0) {
                list.insert(list.end(), {order[i - 2], order[i - 1], order[i]});
            } else {
                // Each second triangle of a strip runs the other way round, so its first two
                // corners are swapped to keep all faces on one side: 0, 1, 2, 3, 4 gives 0 1 2,
                // then 2 1 3, then 2 3 4.
                list.insert(list.end(), {order[i - 1], order[i - 2], order[i]});
            }
        }
        return list;
    }

    // The tint for every vertex of the primitive. No material, or a factor without four numbers,
    // gives white, which changes nothing when multiplied.
    Result<Color> MaterialColor(int index, const std::string& what) const {
        if (index < 0) return Color(1.0f);
        if (static_cast<size_t>(index) >= mModel.materials.size()) {
            return Error{what + ": material " + std::to_string(index) + " does not exist"};
        }
        const std::vector<double>& f =
            mModel.materials[static_cast<size_t>(index)].pbrMetallicRoughness.baseColorFactor;
        if (f.size() != 4) return Color(1.0f);
        Color c(0.0f);
        for (int i = 0; i < 4; ++i) {
            // Checked before clamping, and reported, as a NaN would also break the ordering of the
            // vertex keys this colour becomes part of.
            if (!std::isfinite(f[static_cast<size_t>(i)])) {
                return Error{what + ": material " + std::to_string(index) +
                             " has a colour that is not a number"};
            }
            c[i] = math::Clamp01(static_cast<float>(f[static_cast<size_t>(i)]));
        }
        return c;
    }

    const tinygltf::Model& mModel;
    AccessorReader mAccessors;
    MeshPtr mMesh;
    // Covers the whole walk, not just the current branch, so a node listed as a root and again as
    // a child is caught as well.
    std::set<int> mVisited;
    // Set once any stored colour differs from pure white, and never cleared.
    bool mPainted = false;
    const DecodedImages& mImages;
    const BufferFolder& mFolder;
    // The vertices each placed primitive appended, by what they were read from.
    using VertexKey = std::tuple<int, int, int, int, int, float, float, float, float>;
    // A range in the mesh's vertex list, kept as positions and not as pointers because the list
    // moves when it grows. `hasUvs` tells later users whether a texture can be drawn over it.
    struct VertexBlock {
        size_t first, count;
        bool hasUvs;
    };
    std::map<VertexKey, VertexBlock> mVertexBlocks;
    int mPlacement = 0;
    std::vector<std::string>& mProblems;
    std::set<std::string> mReported;
    // Each texture of the file made once, so its primitives share it (and its image).
    std::map<int, std::shared_ptr<const MeshTexture>> mTextures;
};

// Artists' tools write ".GLB" as often as ".glb".
bool EndsWith(std::string_view text, std::string_view end) {
    // Only `text` is lowered, so `end` must be given in lower case.
    if (text.size() < end.size()) return false;
    std::string_view tail = text.substr(text.size() - end.size());
    return std::equal(tail.begin(), tail.end(), end.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace

Result<MeshPtr> ReadGltfModel(std::string_view bytes, const std::string& source,
                              const std::string& folder, std::vector<std::string>* problems) {
    // Puts the source before each message. The JSON reader is handed the source itself, so its
    // error is passed on without this prefix.
    auto fail = [&](const std::string& what) { return Error{source + ": " + what}; };
    if (bytes.size() > kModelFileMaxBytes) {
        return fail("larger than " + std::to_string(kModelFileMaxBytes) + " bytes");
    }
    // A .glb by its name, or by its magic whatever it is called.
    bool binary = EndsWith(source, ".glb") || bytes.substr(0, 4) == "glTF";
    std::string_view jsonText = bytes;
    if (binary) {
        auto chunks = SplitGlb(bytes);
        if (!chunks) return fail(chunks.error());
        jsonText = chunks->json;
    }
    // The engine's own reader checks the text first (encoding, depth, syntax with a place),
    // so the library only ever sees well-formed JSON.
    auto parsed = ParseJsonText(jsonText, source);
    if (!parsed) return Error{parsed.error()};
    if (!parsed->is_object()) return fail("not a glTF document (the JSON is not an object)");

    // The folder is normalised once here, as InsideFolder and the keys of `unread` compare against
    // it by text. Both document checks run before the library, which acts on these names and views
    // while it loads.
    BufferFolder where;
    if (!folder.empty()) where.folder = fs::path(folder).lexically_normal();
    if (auto files = CheckBufferFiles(parsed.value(), where); !files) return fail(files.error());
    if (auto views = CheckImageViews(parsed.value()); !views) return fail(views.error());
    DecodedImages images;
    tinygltf::TinyGLTF reader;
    // `images` and `where` are handed over as plain pointers, so they must live until the load is
    // done; the flattener reads from them afterwards too.
    reader.SetImageLoader(DecodeImage, &images);
    reader.SetFsCallbacks({BufferFileExists, KeepPath, ReadBufferFile, RefuseWrite, &where});
    tinygltf::Model model;
    std::string err, warn;
    bool loaded = false;
    // Exceptions of the library end here and become an ordinary error, so callers deal only with
    // the Result.
    try {
        std::string base = where.folder.string();
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        loaded = binary
                     ? reader.LoadBinaryFromMemory(&model, &err, &warn, data,
                                                   static_cast<unsigned int>(bytes.size()), base)
                     : reader.LoadASCIIFromString(&model, &err, &warn, jsonText.data(),
                                                  static_cast<unsigned int>(jsonText.size()), base);
    } catch (const std::exception& e) {
        return fail(std::string("the glTF library failed: ") + e.what());
    }
    // A reason recorded by the file callback is preferred, as it names what went wrong with the
    // file more exactly than the library's own text.
    if (!loaded) return fail(where.refused.empty() ? FirstLine(err) : where.refused);

    try {
        std::vector<std::string> found;
        // The flattener is a temporary, but the mesh is held by a shared pointer and outlives it.
        // `found` is passed on only when the model succeeds, and `problems` may be null when the
        // caller does not want it.
        auto mesh = MeshFlattener(model, images, where, found).Flatten();
        if (!mesh) return fail(mesh.error());
        mesh.value()->name = source;
        if (problems) {
            for (const std::string& what : found) problems->push_back(source + ": " + what);
        }
        return mesh;
    } catch (const std::bad_alloc&) {
        return fail("too large to hold");
    }
}

Result<MeshPtr> LoadGltfModel(const std::string& path, std::vector<std::string>* problems) {
    Result<std::string> bytes = ReadDataFile(path, kModelFileMaxBytes);
    if (!bytes) return Error{bytes.error()};
    fs::path folder = fs::path(path).parent_path();
    // A bare file name has no parent path. It becomes "." because an empty folder would tell
    // ReadGltfModel that the model came from memory, and every file beside it would be refused.
    return ReadGltfModel(bytes.value(), path, folder.empty() ? "." : folder.string(), problems);
}

}  // namespace engine
