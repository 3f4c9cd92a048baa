// The texts last made from a few numbers, so a label shown the same numbers again does not
// format them again (formatting is most of a label's cost per frame).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace game {

template <size_t N>
class RecentReadouts {
public:
    // The text of `value`, made by `format` unless one of the last N values had the same
    // bits (so 0 and -0, which read differently, are told apart).
    template <class Format>
    const std::string& Of(float value, Format format) {
        const uint32_t bits = std::bit_cast<uint32_t>(value);
        for (const Readout& shown : mShown) {
            if (shown.valid && shown.bits == bits) return shown.text;
        }
        Readout& readout = mShown[mNext];
        mNext = (mNext + 1) % N;
        readout = {true, bits, format(value)};
        return readout.text;
    }

private:
    struct Readout {
        bool valid = false;
        uint32_t bits = 0;
        std::string text;
    };
    Readout mShown[N];
    size_t mNext = 0;
};

}  // namespace game
