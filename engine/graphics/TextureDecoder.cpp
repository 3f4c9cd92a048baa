// Pictures inside model files, decoded by the glTF library's own image loader.
#include "engine/graphics/TextureDecoder.h"

#include <stb_image.h>
#include <tiny_gltf.h>

#include <cstring>
#include <exception>
#include <limits>
#include <string>

namespace engine {

namespace {

// Turns the bytes of a PNG or JPEG into an 8-bit RGBA image, or an Error saying why not. The
// checks run from cheap to costly: signature, byte count, the size stated in the header, then the
// full decode. The decoded result is compared with the header before its rows are copied out in
// reverse order, narrowing 16-bit channels on the way.
bool StartsWith(std::string_view bytes, std::string_view magic) {
    return bytes.substr(0, magic.size()) == magic;
}

}  // namespace

Result<TextureImage> DecodeTextureImage(std::string_view bytes, size_t pixelBudget) {
    // glTF allows these two; the decoder would take others (GIF, BMP, PSD) that no tool
    // should have written and that widen what an untrusted file can reach.
    bool png = StartsWith(bytes, std::string_view("\x89PNG\r\n\x1a\n", 8));
    bool jpeg = StartsWith(bytes, "\xff\xd8\xff");
    if (!png && !jpeg) return Error{"neither a PNG nor a JPEG image"};
    // The decoder takes the length as an int, so a larger count would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return Error{"too large to decode"};
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    const char* kind = png ? "PNG" : "JPEG";
    // Reads the header alone, so the limits below can refuse a picture before memory for its
    // pixels is allocated.
    if (!stbi_info_from_memory(data, size, &width, &height, &channels) || width < 1 || height < 1) {
        return Error{std::string("a damaged ") + kind + " image (its header does not read)"};
    }
    std::string dimensions = std::to_string(width) + " x " + std::to_string(height);
    if (width > kModelMaxTextureSide || height > kModelMaxTextureSide) {
        return Error{dimensions + " pixels, larger than the " +
                     std::to_string(kModelMaxTextureSide) + " a side a texture may have"};
    }
    // Multiplying as size_t keeps the product from overflowing an int.
    if (static_cast<size_t>(width) * static_cast<size_t>(height) > pixelBudget) {
        return Error{dimensions + " pixels, more than the " +
                     std::to_string(kModelMaxTexturePixels) +
                     " all of a model's textures may have"};
    }
    tinygltf::Image image;
    std::string err, warn;
    bool decoded = false;
    try {
        // The two zeros ask for no particular size; the comparison with the header follows below.
        decoded = tinygltf::LoadImageData(&image, 0, &err, &warn, 0, 0, data, size, nullptr);
    } catch (const std::exception&) {
        // An exception from the decoder counts as a failed decode, so the caller gets an Error
        // like any other.
        decoded = false;
    }
    const size_t bytesPerChannel = image.bits == 16 ? 2 : 1;
    const size_t rowBytes = static_cast<size_t>(width) * 4 * bytesPerChannel;
    // The copy loop relies on these facts: four channels, 8 or 16 bits, and a buffer of exactly
    // the expected length. A 3 x 2 image at 8 bits must hold 12 bytes a row and 24 in all.
    if (!decoded || image.width != width || image.height != height || image.component != 4 ||
        (image.bits != 8 && image.bits != 16) ||
        image.image.size() != rowBytes * static_cast<size_t>(height)) {
        return Error{std::string("a damaged ") + kind + " image (it does not decode)"};
    }
    TextureImage out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Files list rows from the top; the game's texture coordinates count from the bottom.
    for (int y = 0; y < height; ++y) {
        const unsigned char* from = image.image.data() + static_cast<size_t>(y) * rowBytes;
        // Row 0 of a picture 4 high goes to row 3, and row 3 to row 0.
        uint8_t* to = out.rgba.data() + static_cast<size_t>(height - 1 - y) * width * 4;
        if (bytesPerChannel == 1) {
            std::memcpy(to, from, rowBytes);
            continue;
        }
        for (size_t i = 0; i < static_cast<size_t>(width) * 4; ++i) {
            uint16_t v;
            // Copied through memcpy because a byte buffer need not be aligned for 16-bit reads.
            std::memcpy(&v, from + 2 * i, 2);
            // Keeps the high byte: 0x1234 becomes 0x12 and 0xFFFF becomes 255.
            to[i] = static_cast<uint8_t>(v >> 8);
        }
    }
    return out;
}

}  // namespace engine
