// Reads back the PNG files the client writes.
#include "tests/engine/render/PngReader.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

namespace testing_support {

namespace {
// Most significant byte first, as PNG stores its numbers: 00 00 01 02 reads as 258. The casts come
// before the shifts because a byte would otherwise be shifted as a signed int.
uint32_t Get32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
}  // namespace

PngImage DecodePng(const std::vector<uint8_t>& bytes) {
    PngImage image;
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        image.error = "not a PNG";
        return image;
    }
    std::vector<uint8_t> packed;
    size_t at = 8;
    // A chunk is length, type, data and CRC; 12 is its size with no data.
    while (at + 12 <= bytes.size()) {
        uint32_t length = Get32(&bytes[at]);
        std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
        if (at + 12 + length > bytes.size()) break;
        const uint8_t* data = &bytes[at + 8];
        // The CRC covers the type and the data but not the length, hence the start at + 4 and
        // length + 4 bytes.
        uLong crc = crc32(0L, &bytes[at + 4], length + 4);
        if (crc != Get32(data + length)) {
            image.error = "bad CRC in " + type;
            return image;
        }
        if (type == "IHDR") {
            image.width = static_cast<int>(Get32(data));
            image.height = static_cast<int>(Get32(data + 4));
            // Bytes 8 and 9 of the header are bit depth and colour type; type 6 is RGBA.
            if (data[8] != 8 || data[9] != 6) {
                image.error = "not 8-bit RGBA";
                return image;
            }
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream, so they are joined in file order
            // before inflating.
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    size_t stride = static_cast<size_t>(image.width) * 4;
    // Each row has a filter byte ahead of its pixels: a 2x3 image has stride 8 and needs 27 bytes.
    std::vector<uint8_t> raw((stride + 1) * image.height);
    uLongf size = raw.size();
    // size goes in as the room available and comes back as the bytes written, so a stream that
    // inflates to too little is refused too.
    if (uncompress(raw.data(), &size, packed.data(), packed.size()) != Z_OK || size != raw.size()) {
        image.error = "bad image data";
        return image;
    }
    image.rgba.reserve(stride * image.height);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = &raw[y * (stride + 1)];
        if (row[0] != 0) {
            image.error = "filtered rows are not read here";
            return image;
        }
        image.rgba.insert(image.rgba.end(), row + 1, row + 1 + stride);
    }
    image.ok = true;
    return image;
}

PngImage ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        PngImage image;
        image.error = "cannot open " + path;
        return image;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes);
}

}  // namespace testing_support
