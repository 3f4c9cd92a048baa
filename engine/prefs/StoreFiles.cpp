/*
 * Chooses the store's path from the environment, makes the folders above it, and moves an existing
 * store out of the way by renaming it within its own folder. The functions share no state, and the
 * two that change the disk answer filesystem failures as an Error.
 */
#include "engine/prefs/StoreFiles.h"

#include <fmt/format.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

std::string PlatformStorePath() {
    // A relative or empty value is passed over, since the store would then depend on the working
    // directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return std::string(data) + "/ironway/prefs.db";
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/ironway/prefs.db";
}

Result<void> MakeParentFolders(const std::string& filePath) {
    fs::path parent = fs::path(filePath).parent_path();
    // A bare name such as "prefs.db" has no parent, and create_directories fails on an empty path.
    if (parent.empty()) return {};
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) return Error{fmt::format("cannot make folder {}: {}", parent.string(), ec.message())};
    return {};
}

Result<std::string> KeepAside(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string base = fmt::format("{}.damaged-{}", path, stamp);
    std::string target = base;
    std::error_code ec;
    // A rename replaces an existing file without asking, so a free name is looked for first: a
    // second call within the same second gets "-1" after the stamp. symlink_status does not follow
    // links, so a dangling link counts as taken.
    for (int n = 1; fs::symlink_status(target, ec).type() != fs::file_type::not_found ||
                    fs::symlink_status(target + "-wal", ec).type() != fs::file_type::not_found;
         ++n) {
        target = fmt::format("{}-{}", base, n);
    }
    fs::rename(path, target, ec);
    if (ec) return Error{fmt::format("cannot rename {} to {}: {}", path, target, ec.message())};
    // A stale journal left next to a new store would be replayed into it: it goes along.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string sibling = path + suffix;
        if (fs::symlink_status(sibling, ec).type() == fs::file_type::not_found) continue;
        fs::rename(sibling, target + suffix, ec);
        if (ec) {
            return Error{
                fmt::format("cannot rename {} to {}: {}", sibling, target + suffix, ec.message())};
        }
    }
    return target;
}

}  // namespace engine
