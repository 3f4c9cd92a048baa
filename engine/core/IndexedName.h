// One step of an object path, or a component named on an object: "Wheel" is the first of
// its name, "Wheel[1]" the second. The world's look-ups, the scene loader's references and
// the scenario runner's component names all read the index here, so they agree on what an
// index is and on which ones no list could reach.
#pragma once

#include <string_view>

#include "engine/core/Result.h"

namespace engine {

struct IndexedName {
    std::string_view name;  // the whole text when it carries no index
    int index = 0;
    bool indexed = false;  // written with "[digits]"
};

// The largest index a path may carry: nine digits, far past any sibling or component count.
inline constexpr int kMaxNameIndex = 999'999'999;

// Reads "Name[digits]" (a name before the bracket, at least one digit). Text without that
// shape is a plain name with index 0. An index past kMaxNameIndex is refused with an error
// naming the text, never wrapped to a small one that would name another object.
Result<IndexedName> ParseIndexedName(std::string_view text);

}  // namespace engine
