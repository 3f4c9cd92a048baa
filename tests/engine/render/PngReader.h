// Reads back the PNG files the client writes (8-bit RGBA, unfiltered rows), for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first
    bool ok = false;
    std::string error;

    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

PngImage DecodePng(const std::vector<uint8_t>& bytes);
PngImage ReadPng(const std::string& path);

}  // namespace testing_support
