/*
 * Maps keys to text and back through one name table indexed by enum value, and loads key fields
 * from JSON with it. A string goes through the parser and an integer is taken as the enum value
 * itself; either is refused with a FieldError when it matches no key.
 */
#include "kits/touch/KeyCode.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace touch {
namespace {

const char* const kNames[] = {
#define TOUCH_KEY_NAME(name) #name,
    TOUCH_KEY_CODES(TOUCH_KEY_NAME)
#undef TOUCH_KEY_NAME
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == kKeyCodeCount);

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The sizes are compared first because std::equal reads as many characters of b as
               // a has. The casts matter too: std::tolower is undefined for a negative char.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    }
    for (int i = 0; i < kKeyCodeCount; ++i) {
        if (SameIgnoringCase(name, kNames[i])) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

const char* KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCodeCount ? kNames[i] : "None";
}

}  // namespace touch

void engine::FieldTraits<touch::KeyCode>::FromJson(touch::KeyCode& k, const engine::json& j,
                                                   engine::FieldContext&) {
    if (j.is_string()) {
        auto key = touch::ParseKeyCode(j.get<std::string>());
        if (!key) throw engine::FieldError("unknown key name " + j.dump());
        k = *key;
        return;
    }
    if (j.is_number_integer()) {
        long long n = j.get<long long>();
        // Checked while still a long long, so a huge number cannot be narrowed into a valid key:
        // 123 is the last accepted, 124 is refused.
        if (n < 0 || n >= touch::kKeyCodeCount)
            throw engine::FieldError("no key number " + j.dump());
        k = static_cast<touch::KeyCode>(n);
        return;
    }
    throw engine::FieldError("expected a key name, got " + engine::JsonKindName(j));
}
