/*
 * Keeps one process-wide folder string, worked out on first use; the functions below read or
 * replace that same string.
 */
#include "engine/core/Content.h"

#include <cstdlib>

namespace engine {
namespace {
std::string& Dir() {
    static std::string dir = [] {
        // A variable set to nothing counts as unset.
        if (const char* env = std::getenv("IRONWAY_CONTENT"); env && *env) return std::string(env);
        return std::string(IRONWAY_SOURCE_DIR) + "/content";
    }();
    return dir;
}
}  // namespace

const std::string& ContentDir() { return Dir(); }
void SetContentDir(std::string dir) { Dir() = std::move(dir); }
std::string ContentPath(const std::string& relative) { return Dir() + "/" + relative; }

}  // namespace engine
