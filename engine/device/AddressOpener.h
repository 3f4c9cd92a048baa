// Opens a web or store address with the system opener: checked first (allowed scheme, no
// option-like start, only plain URL characters), then handed over as one argument of a
// program started with fork/exec, never a shell.
#pragma once

#include <string_view>

#include "engine/core/Result.h"

namespace engine::device {

// Why an address would be refused, or nothing.
Result<void> CheckAddress(std::string_view url);
// True once the opener has started with the address; false, with a log line, when the
// address is refused or the opener cannot start.
bool OpenAddress(std::string_view url);
// Collects openers that have finished (OpenAddress does it too); with `wait`, waits for all.
void ReapOpeners(bool wait = false);

}  // namespace engine::device
