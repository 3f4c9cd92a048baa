// The pictures in docs/screenshots/ are up to date: each scenario there has its picture and a
// record of what the picture was made from (a CRC-32 of the scenario and of the renderer's
// inputs, written by scripts/screenshots), and that record still matches the files. Pixels
// are never compared, so the test is the same on every machine.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = IRONWAY_SOURCE_DIR;
const fs::path kShots = kRoot / "docs/screenshots";

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The files named in the inputs list (a folder standing for every file under it), as paths
// from the repository root, in byte order.
std::vector<std::string> Inputs() {
    std::vector<std::string> files;
    std::istringstream list(Read(kShots / "inputs"));
    for (std::string line; std::getline(list, line);) {
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.empty() || line[0] == '#') continue;
        fs::path entry = kRoot / line;
        if (fs::is_directory(entry)) {
            for (const auto& f : fs::recursive_directory_iterator(entry)) {
                if (f.is_regular_file())
                    files.push_back(fs::relative(f.path(), kRoot).generic_string());
            }
        } else {
            files.push_back(line);
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

// As scripts/screenshots computes it: each file as its path, a newline and its bytes.
std::string RecordOf(const std::string& scenario, const std::vector<std::string>& inputs) {
    uLong crc = crc32(0L, Z_NULL, 0);
    auto add = [&](const std::string& bytes) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()),
                    static_cast<uInt>(bytes.size()));
    };
    std::vector<std::string> files{scenario};
    files.insert(files.end(), inputs.begin(), inputs.end());
    for (const std::string& file : files) {
        add(file + "\n");
        add(Read(kRoot / file));
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lx", crc);
    return hex;
}

TEST(ScreenshotRecord, EveryPictureIsMadeFromItsScenarioAsItIsNow) {
    std::map<std::string, std::string> recorded;
    std::istringstream record(Read(kShots / "record.txt"));
    for (std::string name, crc; record >> name >> crc;) recorded[name] = crc;
    std::vector<std::string> inputs = Inputs();
    ASSERT_FALSE(inputs.empty()) << "docs/screenshots/inputs lists nothing";
    int scenarios = 0;
    for (const auto& entry : fs::directory_iterator(kShots)) {
        if (entry.path().extension() == ".png") {
            fs::path scenario = entry.path();
            EXPECT_TRUE(fs::exists(scenario.replace_extension(".scenario")))
                << entry.path().filename() << " has no scenario to make it";
        }
        if (entry.path().extension() != ".scenario") continue;
        ++scenarios;
        std::string name = entry.path().stem().string();
        std::string scenario = fs::relative(entry.path(), kRoot).generic_string();
        fs::path picture = entry.path();
        EXPECT_TRUE(fs::exists(picture.replace_extension(".png")))
            << name << ".png is missing: run scripts/screenshots " << name;
        auto it = recorded.find(name);
        if (it == recorded.end()) {
            ADD_FAILURE() << name << " has never been recorded: run scripts/screenshots " << name;
        } else {
            EXPECT_EQ(it->second, RecordOf(scenario, inputs))
                << name
                << ".png is out of date with its scenario or the renderer: run scripts/screenshots";
        }
    }
    EXPECT_GT(scenarios, 0);
}

}  // namespace
