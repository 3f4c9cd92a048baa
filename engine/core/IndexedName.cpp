/*
 * Splits a trailing bracketed index off a name without copying: the returned name views the
 * caller's text, which must outlive it.
 */
#include "engine/core/IndexedName.h"

#include <fmt/format.h>

namespace engine {

Result<IndexedName> ParseIndexedName(std::string_view text) {
    const IndexedName plain{text, 0, false};
    if (text.empty() || text.back() != ']') return plain;
    const size_t open = text.rfind('[');
    // "W[1]" has its bracket at 1, and 3 > 3 is false, so it goes on; "W[]" gives 3 > 2 and stays
    // plain.
    if (open == std::string_view::npos || open == 0 || open + 2 > text.size() - 1) return plain;
    const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    long long index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return plain;
        // Stop counting once past the cap, so no run of digits can overflow.
        if (index <= kMaxNameIndex) index = index * 10 + (c - '0');
    }
    if (index > kMaxNameIndex) {
        return Error{fmt::format("index in \"{}\" is past {}", text, kMaxNameIndex)};
    }
    return IndexedName{text.substr(0, open), static_cast<int>(index), true};
}

}  // namespace engine
