// Writes RGBA pixels as a PNG file.
#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Builds a PNG in memory and then saves it in one go. WritePng checks the size against the pixels,
// since EncodePng copies rows without checking, and EncodePng wraps header, compressed rows and an
// empty end marker with Chunk, which writes its numbers through Put32, highest byte first.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                           static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so its start is noted after
    // the length is written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    Chunk(out, "IHDR", header);

    // Each row starts with its filter byte (0: none).
    size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw;
    // Each row takes its filter byte as well: 2 by 3 pixels need (8 + 1) * 3 = 27 bytes.
    raw.reserve((stride + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + y * stride, rgba.begin() + (y + 1) * stride);
    }
    // compressBound gives the largest size the packed data can need; compress2 then sets size to
    // the bytes used, and the resize cuts off the rest.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(size);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

Result<void> WritePng(const std::string& path, int width, int height,
                      const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        return Error{"screenshot \"" + path + "\": no image to write"};
    }
    std::vector<uint8_t> bytes = EncodePng(width, height, rgba);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return Error{"screenshot \"" + path +
                     "\": cannot open for writing: " + std::strerror(errno)};
    size_t written = std::fwrite(bytes.data(), 1, bytes.size(), f);
    // fclose writes out what is still buffered, so a full disk may show up only here.
    bool closed = std::fclose(f) == 0;
    if (written != bytes.size() || !closed) {
        return Error{"screenshot \"" + path + "\": write failed: " + std::strerror(errno)};
    }
    return {};
}

}  // namespace engine
