// The glTF library's own code, and the image decoder it loads textures with, compiled from
// their packaged headers into the model fuzzer so that the sanitizers watch them as closely as
// the game's code.
#define TINYGLTF_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#include <tiny_gltf.h>
