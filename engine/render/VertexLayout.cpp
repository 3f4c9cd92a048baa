/*
 * Turns attribute descriptions into state kept by the bound vertex array, so a later draw need
 * only bind that array.
 */
#include "engine/render/VertexLayout.h"

namespace engine {

void SetVertexLayout(size_t stride, std::initializer_list<VertexAttribute> attributes) {
    for (const VertexAttribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.location);
        // With a buffer bound, the last argument is a byte offset into it, hence the cast.
        glVertexAttribPointer(attribute.location, attribute.components, attribute.type,
                              attribute.normalized, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(attribute.offset));
    }
}

}  // namespace engine
