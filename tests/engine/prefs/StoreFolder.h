// A fresh folder for one store test, removed (with everything in it) at the end.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace prefs_testing {

class StoreFolder {
public:
    StoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ironway-prefs-XXXXXX");
        mPath = mkdtemp(pattern.data());
    }
    ~StoreFolder() {
        std::error_code ec;
        std::filesystem::permissions(mPath, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(mPath, ec);
    }
    const std::string& path() const { return mPath; }
    std::string File(const std::string& name) const { return mPath + "/" + name; }
    // Names in the folder that start with `prefix`.
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(mPath)) {
            std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) found.push_back(name);
        }
        return found;
    }

private:
    std::string mPath;
};

}  // namespace prefs_testing
