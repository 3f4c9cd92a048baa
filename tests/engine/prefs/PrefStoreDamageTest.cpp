// Damaged or unusable store files: each is kept aside under a new name, never deleted, with a
// clear error line, and the game goes on with a working store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/StoreFolder.h"

using engine::PrefStore;
using prefs_testing::StoreFolder;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A sound store with enough entries to span several pages, folded into its file.
void MakeStore(const std::string& path) {
    auto store = PrefStore::Open(path);
    ASSERT_TRUE(store.ok()) << store.error();
    ASSERT_TRUE(store.value()->SetInt("TotalCoins", 450).ok());
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(
            store.value()->SetString("Filler" + std::to_string(i), std::string(60, 'x')).ok());
    }
}

void RawSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;  // part of the error line
};

const Damage kDamages[] = {
    {"garbage",
     [](const std::string& p) {
         std::string bytes;
         for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919 + 13) & 0xff);
         WriteBytes(p, bytes);
     },
     "cannot be read"},
    {"truncated",
     [](const std::string& p) {
         MakeStore(p);
         fs::resize_file(p, fs::file_size(p) / 2);
     },
     "malformed"},
    {"empty", [](const std::string& p) { WriteBytes(p, ""); }, "is empty"},
    {"a folder in its place",
     [](const std::string& p) {
         fs::create_directory(p);
         WriteBytes(p + "/note.txt", "kept");
     },
     "is a folder"},
    {"another program's database",
     [](const std::string& p) {
         RawSql(p, "CREATE TABLE scores (name TEXT); INSERT INTO scores VALUES ('a');");
     },
     "is not a preference store"},
    {"a newer version's store",
     [](const std::string& p) {
         MakeStore(p);
         RawSql(p, "PRAGMA user_version = 7");
     },
     "newer version"},
};

}  // namespace

TEST(PrefStoreDamage, EachDamagedFileIsKeptAsideAndAWorkingStoreStarts) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        StoreFolder folder;
        std::string path = folder.File("prefs.db");
        damage.make(path);
        bool isFolder = fs::is_directory(path);
        std::string before = isFolder ? "" : ReadBytes(path);
        size_t firstLine = engine::LogLines().size();

        auto store = PrefStore::Open(path);
        ASSERT_TRUE(store.ok()) << store.error();
        EXPECT_TRUE(store.value()->entries().empty());
        ASSERT_TRUE(store.value()->SetInt("TotalCoins", 5).ok());

        std::vector<std::string> aside = folder.Named("prefs.db.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        std::string kept = folder.File(aside[0]);
        if (isFolder) {
            EXPECT_EQ(ReadBytes(kept + "/note.txt"), "kept");
        } else {
            EXPECT_EQ(ReadBytes(kept), before) << "the damaged file must be kept as it was";
        }
        ASSERT_GT(engine::LogLines().size(), firstLine);
        const engine::LogLine& line = engine::LogLines().back();
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        EXPECT_NE(line.text.find(path), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(damage.reason), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("kept it aside as " + kept), std::string::npos) << line.text;

        store.value().reset();
        auto reopened = PrefStore::Open(path);
        ASSERT_TRUE(reopened.ok()) << reopened.error();
        EXPECT_EQ(reopened.value()->GetInt("TotalCoins"), 5);
        EXPECT_EQ(folder.Named("prefs.db.damaged-").size(), 1u) << "a sound store stays put";
    }
}

TEST(PrefStoreDamage, ASecondDamageGetsItsOwnName) {
    StoreFolder folder;
    std::string path = folder.File("prefs.db");
    for (int round = 0; round < 2; ++round) {
        WriteBytes(path, "not a database, round " + std::to_string(round));
        ASSERT_TRUE(PrefStore::Open(path).ok());
    }
    EXPECT_EQ(folder.Named("prefs.db.damaged-").size(), 2u);
}

// Root writes any file, so the read-only case runs in a child that gives up root.
TEST(PrefStoreDamage, AStoreWithoutWritePermissionIsKeptAsideAndItsEntriesCarriedOver) {
    StoreFolder folder;
    std::string path = folder.File("prefs.db");
    MakeStore(path);
    chmod(path.c_str(), 0444);
    bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(folder.path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
    auto check = [&]() -> int {
        auto store = PrefStore::Open(path);
        if (!store.ok()) return 10;
        if (store.value()->GetInt("TotalCoins") != 450) return 11;
        if (store.value()->entries().size() != 301) return 12;
        if (!store.value()->SetInt("TotalCoins", 460).ok()) return 13;
        const auto& last = engine::LogLines().back().text;
        if (last.find("no write permission") == std::string::npos) return 14;
        if (last.find("carried its 301 entries") == std::string::npos) return 15;
        return 0;
    };
    int result;
    if (!root) {
        result = check();
    } else {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
            _exit(check());
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        result = WEXITSTATUS(status);
        if (result == 99) GTEST_SKIP() << "cannot give up root here";
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(folder.Named("prefs.db.damaged-").size(), 1u);
    auto store = PrefStore::Open(path);
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ(store.value()->GetInt("TotalCoins"), 460);
}

TEST(PrefStoreDamage, WithNoPlaceForAStoreTheGameRunsOnInMemory) {
    StoreFolder folder;
    std::string blocker = folder.File("file");
    WriteBytes(blocker, "a file where a folder should be");
    std::string path = blocker + "/prefs.db";
    auto direct = PrefStore::Open(path);
    EXPECT_FALSE(direct.ok());

    size_t firstLine = engine::LogLines().size();
    ASSERT_TRUE(engine::PlayerPrefs::Open(path).ok());
    EXPECT_FALSE(engine::PlayerPrefs::persistent());
    engine::PlayerPrefs::SetInt("TotalCoins", 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TotalCoins"), 3);
    ASSERT_GT(engine::LogLines().size(), firstLine);
    EXPECT_NE(engine::LogLines()[firstLine].text.find("will not be kept"), std::string::npos);
    engine::PlayerPrefs::Close();
}
