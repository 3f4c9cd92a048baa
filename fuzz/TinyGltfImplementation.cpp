// The glTF library's own code, compiled from its packaged header into the model fuzzer so
// that the sanitizers watch it as closely as the game's code.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
