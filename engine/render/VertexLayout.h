// How the shaders read an interleaved vertex: each attribute's location, its size and type,
// and where it sits in the vertex. The scene meshes, the effect quads and the screen's
// widgets each describe their vertex once with this.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <initializer_list>

namespace engine {

struct VertexAttribute {
    GLuint location;
    GLint components;
    GLenum type;
    size_t offset;
    // Integers read as 0..1 (colours stored as bytes).
    GLboolean normalized = GL_FALSE;
};

// Enables each attribute of the bound vertex array and points it into the bound array
// buffer, one vertex every `stride` bytes.
void SetVertexLayout(size_t stride, std::initializer_list<VertexAttribute> attributes);

}  // namespace engine
