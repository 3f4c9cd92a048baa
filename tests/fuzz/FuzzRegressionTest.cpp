// Every input the fuzzers found (tests/fixtures/fuzz/<fuzzer>/) and a few hostile ones of
// our own go through the same code the fuzzers drive: none may crash, hang or throw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Content.h"
#include "fuzz/FuzzTargets.h"

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Feed(fuzz::Target run, const std::string& bytes) {
    run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

TEST(FuzzRegression, SavedInputsOfEveryFuzzerRunCleanly) {
    engine::SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/content");
    const std::filesystem::path saved = std::string(IRONWAY_SOURCE_DIR) + "/tests/fixtures/fuzz";
    size_t ran = 0;
    for (const fuzz::NamedTarget& target : fuzz::AllTargets()) {
        const std::filesystem::path folder = saved / target.name;
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            Feed(target.run, ReadBytes(entry.path()));
            ++ran;
        }
    }
    EXPECT_GT(ran, 0u) << "the saved inputs are missing";
}
