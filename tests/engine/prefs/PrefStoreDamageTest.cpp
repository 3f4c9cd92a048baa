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

// An empty file reads as an empty string: copying no characters sets the stream's fail bit, but
// str() still works.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller opens it.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A sound store with enough entries to span several pages, folded into its file.
void MakeStore(const std::string& path) {
    // The store closes when this helper returns, which leaves the path free for raw SQL or another
    // Open. A failed ASSERT leaves only this helper, not the test that called it.
    auto store = PrefStore::Open(path);
    ASSERT_TRUE(store.ok()) << store.error();
    ASSERT_TRUE(store.value()->SetInt("TotalCoins", 450).ok());
    // With TotalCoins this makes 301 entries, the count the test without write permission relies
    // on.
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(
            store.value()->SetString("Filler" + std::to_string(i), std::string(60, 'x')).ok());
    }
}

// Goes to SQLite directly, past PrefStore's own checks, and creates the database if the path
// doesn't exist. One call may hold several statements.
void RawSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// One way to spoil a store: `make` gets a path where nothing exists yet and leaves the bad file or
// folder there.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;  // part of the error line
};

const Damage kDamages[] = {
    {"garbage",
     [](const std::string& p) {
         std::string bytes;
         // 7919 is odd, so the low byte runs through all 256 values before repeating. It starts
         // 13, 252, which is not how an SQLite file begins.
         for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919 + 13) & 0xff);
         WriteBytes(p, bytes);
     },
     "cannot be read"},
    {"truncated",
     [](const std::string& p) {
         MakeStore(p);
         // The first half keeps a valid SQLite header but loses pages the header counts on, so the
         // file is recognised as a database and fails later than garbage does.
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
    {"the game's table without its constraints",
     [](const std::string& p) {
         // Table name and version number look right; only the missing constraints give it away.
         // They let in 1099511627776 (2^40, too big for a 32-bit int) and a word as an int.
         RawSql(p,
                "CREATE TABLE entries (key TEXT PRIMARY KEY, kind TEXT, value);"
                "INSERT INTO entries VALUES ('TotalCoins', 'int', 1099511627776),"
                "('CurrentLevel', 'int', 'abc'); PRAGMA user_version = 1;");
     },
     "not the game's table"},
    {"a second table beside the game's",
     [](const std::string& p) {
         MakeStore(p);
         RawSql(p, "CREATE TABLE extra (a); CREATE INDEX extra_a ON extra (a);");
     },
     "not the game's table"},
    {"a newer version's store",
     [](const std::string& p) {
         MakeStore(p);
         // The entries stay sound; the version number alone must be enough to have the store set
         // aside.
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
        // Taken before Open, which moves the damaged item away and puts a working store at the
        // same path.
        bool isFolder = fs::is_directory(path);
        std::string before = isFolder ? "" : ReadBytes(path);
        // The log keeps growing over the cases, so this count tells a new line from those of
        // earlier ones.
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
        // Only the newest line is checked, so the report has to be the last thing logged by the
        // Open and the write above.
        const engine::LogLine& line = engine::LogLines().back();
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        EXPECT_NE(line.text.find(path), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(damage.reason), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("kept it aside as " + kept), std::string::npos) << line.text;

        // An open store holds its file, so it must be released before the same path can be opened
        // again.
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
        // The second round overwrites the working store the first one left at this path. That
        // store was a temporary and is already closed. If both rounds used one aside name, the
        // first kept file would be lost.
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
        // Renaming a file needs write permission on its folder, so the folder goes to the same id
        // the child switches to; otherwise the child could not set the store aside.
        ASSERT_EQ(chown(folder.path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
    // Returns a different code for each failure because it may run in a forked child, where a
    // failed gtest check would not reach the parent; the exit status does.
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
            // The group goes first: once the user id is no longer root, the process may not change
            // its group. _exit also skips the destructors and exit handlers copied from the
            // parent.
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
    // Reading 460 rather than 450 shows that the write made after the carry-over reached the store
    // now at the path.
    auto store = PrefStore::Open(path);
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ(store.value()->GetInt("TotalCoins"), 460);
}

TEST(PrefStoreDamage, WithNoPlaceForAStoreTheGameRunsOnInMemory) {
    StoreFolder folder;
    std::string blocker = folder.File("file");
    // A regular file can't contain anything, so neither a store nor a kept-aside copy can be
    // created below it.
    WriteBytes(blocker, "a file where a folder should be");
    std::string path = blocker + "/prefs.db";
    auto direct = PrefStore::Open(path);
    EXPECT_FALSE(direct.ok());

    size_t firstLine = engine::LogLines().size();
    // PrefStore reports the failure, as checked above, while PlayerPrefs succeeds on the same path
    // by falling back to memory.
    ASSERT_TRUE(engine::PlayerPrefs::Open(path).ok());
    EXPECT_FALSE(engine::PlayerPrefs::persistent());
    engine::PlayerPrefs::SetInt("TotalCoins", 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TotalCoins"), 3);
    ASSERT_GT(engine::LogLines().size(), firstLine);
    EXPECT_NE(engine::LogLines()[firstLine].text.find("will not be kept"), std::string::npos);
    engine::PlayerPrefs::Close();
}

// Whatever code a store file carries never runs, and what the game could not have written is
// refused key by key while the rest of the player's progress stays.
TEST(PrefStoreDamage, TriggersViewsAndForeignValuesAreDroppedOrRefusedKeyByKey) {
    StoreFolder folder;
    std::string path = folder.File("prefs.db");
    MakeStore(path);
    RawSql(path,
           "PRAGMA ignore_check_constraints = ON;"
           "INSERT INTO entries VALUES ('Huge', 'int', 1099511627776), ('Word', 'int', 'abc'),"
           "  ('Bytes', 'string', CAST(x'ff41' AS TEXT)), ('Far', 'float', 1e300),"
           "  (CAST(x'c0af' AS TEXT), 'int', 1), ('Odd', 'colour', 3);"
           "CREATE TRIGGER grow AFTER INSERT ON entries BEGIN "
           "  INSERT OR REPLACE INTO entries SELECT key || 'x', kind, value FROM entries; END;"
           "CREATE VIEW endless AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
           "SELECT i FROM n;");
    size_t firstLine = engine::LogLines().size();
    auto store = PrefStore::Open(path);
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ(store.value()->GetInt("TotalCoins"), 450) << "the sound entries stay";
    for (const char* key : {"Huge", "Word", "Bytes", "Far", "Odd"}) {
        EXPECT_FALSE(store.value()->HasKey(key)) << key;
    }
    // A refused key reads like one that was never set, so the caller's default comes back.
    EXPECT_EQ(store.value()->GetInt("Huge", 7), 7);
    std::string lines;
    for (size_t i = firstLine; i < engine::LogLines().size(); ++i) lines += engine::LogLines()[i].text + "\n";
    for (const char* said : {"trigger \"grow\"", "view \"endless\"", "key \"Huge\" holds an int entry out of range",
                             "key \"Word\"", "key \"Bytes\" holds a string entry that is not UTF-8",
                             "key \"Far\"", "a key that is not UTF-8", "key \"Odd\""}) {
        EXPECT_NE(lines.find(said), std::string::npos) << said << "\n" << lines;
    }
    EXPECT_TRUE(folder.Named("prefs.db.damaged-").empty()) << "progress is not set aside for this";
    // Were the trigger still active, each write would copy the 300 fillers of 60 characters, some
    // 18 KB, under longer keys; twenty writes would go far past the 64 KB allowed below.
    auto sizeBefore = fs::file_size(path);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(store.value()->SetInt("Write" + std::to_string(i), i).ok());
    store.value().reset();
    EXPECT_LT(fs::file_size(path), sizeBefore + 65536) << "no trigger multiplied the writes";

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // Asks the file itself through plain SQLite, since a store that merely ignored the trigger and
    // view would pass the checks so far.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE type IN ('trigger', 'view')",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 0) << "dropped from the file";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(PrefStoreDamage, AStoreReachedThroughALinkIsTheFileItNames) {
    StoreFolder folder;
    std::string real = folder.File("real.db");
    MakeStore(real);
    std::string link = folder.File("prefs.db");
    // The store is opened under the link's name while the data lives in real.db.
    fs::create_symlink(real, link);
    {
        auto store = PrefStore::Open(link);
        ASSERT_TRUE(store.ok()) << store.error();
        EXPECT_EQ(store.value()->GetInt("TotalCoins"), 450);
        ASSERT_TRUE(store.value()->SetInt("TotalCoins", 500).ok());
    }
    EXPECT_TRUE(folder.Named("prefs.db.damaged-").empty());
    // Had the store replaced the link with a file of its own, the new value would be there and
    // real.db would still say 450.
    EXPECT_TRUE(fs::is_symlink(link));
    auto direct = PrefStore::Open(real);
    ASSERT_TRUE(direct.ok()) << direct.error();
    EXPECT_EQ(direct.value()->GetInt("TotalCoins"), 500);
}
