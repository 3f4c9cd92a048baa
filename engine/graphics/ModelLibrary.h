// The models built in code, by name ("SteamEngine", "PineTree", ...). Each registers its
// generator next to its code; the first ask builds the mesh and later asks share it, so a
// forest of a thousand pines holds one pine mesh.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Mesh.h"

namespace engine {

using ModelGenerator = std::function<MeshPtr()>;

// Adds a generator under `name`; returns true so that it can initialise a static.
bool RegisterModel(std::string name, ModelGenerator generator);
// Adds `name` and its far twin "<name>@far", the same generator run under CoarseShapes: for
// models of many round and bevelled parts (vehicles, stations) whose far twin is their own
// outline with fewer sides.
bool RegisterModelWithFarTwin(std::string name, ModelGenerator generator);
// The shared mesh of a model, built on the first ask; null for an unknown name.
MeshPtr ModelMesh(std::string_view name);
bool IsModelName(std::string_view name);
// Every registered name, sorted.
std::vector<std::string> ModelNames();

}  // namespace engine
