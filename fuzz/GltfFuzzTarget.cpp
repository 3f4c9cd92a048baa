// What the model fuzzer feeds its input to; apart from the other targets so that its fuzzer
// can be built from the model reader alone.
#include <string_view>

#include "engine/graphics/GltfModel.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

void GltfModel(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)engine::ReadGltfModel(bytes, "fuzz", "");
}

}  // namespace fuzz
