// Identifies a member function (or a plain function) by value, so listener lists can find and
// remove the handler a caller added: member function pointers of different classes cannot be
// compared directly, their type and bytes can.
#pragma once

#include <cstring>
#include <typeindex>

namespace engine {

struct MethodKey {
    std::type_index type = std::type_index(typeid(void));
    unsigned char bytes[2 * sizeof(void*)] = {};

    template <class M>
    static MethodKey Of(M method) {
        static_assert(sizeof(M) <= sizeof(bytes));
        MethodKey key;
        key.type = std::type_index(typeid(M));
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }
    bool operator==(const MethodKey& other) const {
        // Bytes first: comparing type names is the slow part and rarely needed.
        return std::memcmp(bytes, other.bytes, sizeof(bytes)) == 0 && type == other.type;
    }
};

}  // namespace engine
