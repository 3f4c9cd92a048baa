// A game killed at any moment keeps every write it had committed, and its store always passes
// SQLite's integrity check. A child process writes as fast as it can and reports each
// committed write through a pipe; the parent kills it with SIGKILL at a random moment, then
// checks the store, and starts the next child on the same store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/StoreFolder.h"

using engine::PrefStore;
using prefs_testing::StoreFolder;

namespace {

constexpr int kSlots = 200;  // a store of a game's size: writes overwrite a few hundred keys

// For i from `next` on writes "k<slot>" = i, "k<slot>.s" = "0<i>" (a string that looks like a
// number) and "last" = i, with a checkpoint now and then, reporting each i once committed
// (flushed: the store commits on its writer thread).
[[noreturn]] void WriteUntilKilled(const std::string& path, int next, int reportFd) {
    auto store = PrefStore::Open(path);
    if (!store.ok()) _exit(2);
    PrefStore& s = *store.value();
    for (int i = next;; ++i) {
        std::string key = "k" + std::to_string(i % kSlots);
        if (!s.SetInt(key, i).ok() || !s.SetString(key + ".s", "0" + std::to_string(i)).ok() ||
            !s.SetInt("last", i).ok() || !s.Flush().ok()) {
            _exit(3);
        }
        if (i % 500 == 0 && !s.Checkpoint().ok()) _exit(4);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(5);
    }
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else {
            answer = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return answer;
}

}  // namespace

TEST(PrefStoreKill, NoCommittedWriteIsLostAndTheStoreStaysSound) {
    StoreFolder folder;
    std::string path = folder.File("prefs.db");
    std::mt19937 random(20261222);
    int committed = -1;  // highest i every check so far has confirmed
    int totalWrites = 0;
    constexpr int kKills = 60;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteUntilKilled(path, committed + 1, pipeFds[1]);
        }
        close(pipeFds[1]);
        fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
        int reported = committed;
        auto drain = [&] {
            int i;
            while (read(pipeFds[0], &i, sizeof i) == sizeof i) reported = i;
        };
        auto wait = [&](std::chrono::microseconds span, bool untilFirstWrite) {
            auto deadline = std::chrono::steady_clock::now() + span;
            while (std::chrono::steady_clock::now() < deadline) {
                drain();
                if (untilFirstWrite && reported > committed) return;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        };
        // One kill in four lands while the child opens the store (log recovery, integrity
        // check, checkpoint); the others a random time into its writes, however slow the
        // machine is at opening.
        if (kill % 4 == 0) {
            wait(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(random)),
                 false);
        } else {
            wait(std::chrono::seconds(5), true);
            wait(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)),
                 false);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself, exit " << WEXITSTATUS(status);
        drain();
        close(pipeFds[0]);
        totalWrites += reported - committed;

        if (reported < 0 && !std::filesystem::exists(path)) continue;  // killed before making it
        ASSERT_EQ(IntegrityCheck(path), "ok") << "after kill " << kill;
        auto store = PrefStore::Open(path);
        ASSERT_TRUE(store.ok()) << store.error();
        PrefStore& s = *store.value();
        EXPECT_GE(s.GetInt("last", -1), reported) << "after kill " << kill;
        // Each slot written since the last check holds that write or a later one.
        for (int i = std::max(committed + 1, reported - kSlots + 1); i <= reported; ++i) {
            std::string key = "k" + std::to_string(i % kSlots);
            int value = s.GetInt(key, -1);
            ASSERT_TRUE(value >= i && value <= reported + 1)
                << "lost committed write " << i << " of " << key << " at kill " << kill
                << ": holds " << value;
            std::string text = s.GetString(key + ".s");
            ASSERT_TRUE(text.size() > 1 && text[0] == '0') << key << ".s holds \"" << text << "\"";
            int textValue = std::stoi(text.substr(1));
            ASSERT_TRUE(textValue >= i && textValue <= reported + 1)
                << "lost committed write " << i << " of " << key << ".s: holds " << text;
        }
        committed = s.GetInt("last", -1);
        EXPECT_TRUE(folder.Named("prefs.db.damaged-").empty()) << "kill " << kill;
    }
    EXPECT_GT(totalWrites, 1000) << "too few writes were interrupted to mean much";
    RecordProperty("committedWrites", totalWrites);
}
