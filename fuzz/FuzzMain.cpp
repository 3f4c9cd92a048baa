// One libFuzzer entry; the build names the target (IRONWAY_FUZZ_TARGET) for each fuzzer.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::IRONWAY_FUZZ_TARGET(data, size);
    return 0;
}
