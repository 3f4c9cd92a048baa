// Where the store lives on disk, and how a damaged store file is moved out of the way.
#pragma once

#include <string>

#include "engine/core/Result.h"

namespace engine {

// $XDG_DATA_HOME/ironway/prefs.db, else ~/.local/share/ironway/prefs.db.
std::string PlatformStorePath();

// Makes the folder that will hold `filePath`, with its parents.
Result<void> MakeParentFolders(const std::string& filePath);

// Renames `path` (file or folder) and its journal siblings (-wal, -shm) to a new, unused name
// "<path>.damaged-<UTC time>[-n]" next to it. Nothing is deleted. Returns the new name.
Result<std::string> KeepAside(const std::string& path);

}  // namespace engine
