// The preference store: kinds kept exactly, values across reopening and restarts, one game
// per store, checkpoints only when asked, commits in order off the writing thread.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <thread>

#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/StoreFolder.h"

using engine::PrefStore;
using engine::Result;
using prefs_testing::StoreFolder;

namespace {

std::unique_ptr<PrefStore> OpenOrFail(const std::string& path) {
    auto store = PrefStore::Open(path);
    EXPECT_TRUE(store.ok()) << store.error();
    return store.ok() ? std::move(store.value()) : nullptr;
}

}  // namespace

TEST(PrefStore, KeepsEveryKindExactlyAcrossAReopen) {
    StoreFolder folder;
    std::string path = folder.File("prefs.db");
    {
        auto store = OpenOrFail(path);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetString("Code", "007").ok());
        ASSERT_TRUE(store->SetFloat("Nan", std::nanf("")).ok());
        ASSERT_TRUE(store->SetFloat("Inf", -std::numeric_limits<float>::infinity()).ok());
        ASSERT_TRUE(store->SetFloat("Third", 1.0f / 3.0f).ok());
        ASSERT_TRUE(store->SetFloat("Whole", 2.0f).ok());
        ASSERT_TRUE(store->SetInt("Min", std::numeric_limits<int32_t>::min()).ok());
        ASSERT_TRUE(store->SetInt("Max", std::numeric_limits<int32_t>::max()).ok());
        ASSERT_TRUE(store->SetString("Empty", "").ok());
        ASSERT_TRUE(store->SetString("ZeroByte", std::string_view("a\0b", 3)).ok());
        ASSERT_TRUE(store->SetString("Name", "Ré \"quoted\" ' ; DROP TABLE entries; --").ok());
        // A key holds one kind: the later write replaces the earlier one.
        ASSERT_TRUE(store->SetInt("Switch", 5).ok());
        ASSERT_TRUE(store->SetString("Switch", "five").ok());
    }
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("Code"), "007");
    EXPECT_EQ(store->GetInt("Code", -1), -1);  // another kind reads as the default
    ASSERT_NE(store->Find("Nan"), nullptr);
    EXPECT_EQ(engine::KindOf(*store->Find("Nan")), engine::PrefKind::Float);
    EXPECT_TRUE(std::isnan(store->GetFloat("Nan")));
    EXPECT_EQ(store->GetFloat("Inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetFloat("Third"), 1.0f / 3.0f);
    EXPECT_EQ(engine::KindOf(*store->Find("Whole")), engine::PrefKind::Float);
    EXPECT_EQ(store->GetInt("Min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->GetInt("Max"), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(store->HasKey("Empty"));
    EXPECT_EQ(store->GetString("Empty", "absent"), "");
    EXPECT_EQ(store->GetString("ZeroByte"), std::string("a\0b", 3));
    EXPECT_EQ(store->GetString("Name"), "Ré \"quoted\" ' ; DROP TABLE entries; --");
    EXPECT_EQ(store->GetString("Switch"), "five");
    EXPECT_EQ(store->GetInt("Switch", 9), 9);
    EXPECT_EQ(store->GetInt("Never", 42), 42);
    EXPECT_EQ(store->GetString("Never", "0"), "0");
    EXPECT_EQ(store->entries().size(), 11u);
}

TEST(PrefStore, DeletionsLastAndTheInMemoryStoreWorksAlike) {
    StoreFolder folder;
    std::string path = folder.File("prefs.db");
    {
        auto store = OpenOrFail(path);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetInt("A", 1).ok());
        ASSERT_TRUE(store->SetInt("B", 2).ok());
        ASSERT_TRUE(store->DeleteKey("A").ok());
        ASSERT_TRUE(store->DeleteKey("NeverWritten").ok());
    }
    {
        auto store = OpenOrFail(path);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->HasKey("A"));
        EXPECT_EQ(store->GetInt("B"), 2);
        ASSERT_TRUE(store->DeleteAll().ok());
    }
    EXPECT_TRUE(OpenOrFail(path)->entries().empty());

    auto memory = PrefStore::OpenInMemory();
    ASSERT_TRUE(memory->SetString("Code", "007").ok());
    ASSERT_TRUE(memory->SetFloat("Code", std::nanf("")).ok());
    EXPECT_TRUE(std::isnan(memory->GetFloat("Code")));
    EXPECT_TRUE(memory->Checkpoint().ok());
}

TEST(PrefStore, ValuesSurviveAProcessRestart) {
    StoreFolder folder;
    std::string path = folder.File("nested/folder/prefs.db");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = PrefStore::Open(path);
        bool ok = store.ok() && store.value()->SetInt("TotalCoins", 450).ok() &&
                  store.value()->SetString("LastChestOpen", "007").ok() &&
                  store.value()->SetFloat("GAMEMUSIC", 0.25f).ok() && store.value()->Flush().ok();
        // Ends without closing the store, as a game that is swiped away does.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("TotalCoins"), 450);
    EXPECT_EQ(store->GetString("LastChestOpen"), "007");
    EXPECT_EQ(store->GetFloat("GAMEMUSIC"), 0.25f);
}

TEST(PrefStore, ASecondOpenOfTheSameStoreIsRefusedUntilTheFirstCloses) {
    StoreFolder folder;
    std::string path = folder.File("prefs.db");
    auto first = OpenOrFail(path);
    ASSERT_TRUE(first);
    PrefStore::OpenFailure why;
    auto second = PrefStore::Open(path, &why);
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(why, PrefStore::OpenFailure::InUse);
    EXPECT_NE(second.error().find("in use by another running instance"), std::string::npos)
        << second.error();
    EXPECT_NE(second.error().find(path), std::string::npos);
    EXPECT_TRUE(first->SetInt("StillWorks", 1).ok());
    first.reset();
    auto again = OpenOrFail(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("StillWorks"), 1);
}

TEST(PrefStore, WritesNeverCheckpointButCheckpointStartsTheLogOver) {
    StoreFolder folder;
    std::string path = folder.File("prefs.db");
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    std::uintmax_t last = 0;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(store->SetInt("Key" + std::to_string(i % 7), i).ok());
        ASSERT_TRUE(store->Flush().ok());
        std::uintmax_t size = std::filesystem::file_size(path + "-wal");
        EXPECT_GT(size, last) << "write " << i << " did not append to the log";
        last = size;
    }
    ASSERT_TRUE(store->Checkpoint().ok());
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(store->SetInt("After", i).ok());
    ASSERT_TRUE(store->Flush().ok());
    EXPECT_EQ(std::filesystem::file_size(path + "-wal"), last) << "the log did not start over";
    EXPECT_EQ(store->GetInt("Key3"), 199);  // the last i with i % 7 == 3
    store.reset();
    EXPECT_EQ(OpenOrFail(path)->GetInt("After"), 19);
}

// Cutting a long log back costs tens of milliseconds; the checkpoint does it, the next write
// only writes into the log as it stands. A checkpoint queued at a scene change does the same
// on the writer thread.
TEST(PrefStore, ALongLogIsCutBackByTheCheckpointNotByTheNextWrite) {
    StoreFolder folder;
    std::string path = folder.File("prefs.db");
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    constexpr std::uintmax_t kLimit = 4u << 20;  // journal_size_limit
    auto growLog = [&] {
        for (int i = 0; std::filesystem::file_size(path + "-wal") <= kLimit + (1u << 20); ++i) {
            ASSERT_TRUE(store->SetInt("Key" + std::to_string(i % 300), i).ok());
            ASSERT_TRUE(store->Flush().ok());
        }
    };
    growLog();
    ASSERT_TRUE(store->Checkpoint().ok());
    std::uintmax_t afterCheckpoint = std::filesystem::file_size(path + "-wal");
    EXPECT_LE(afterCheckpoint, kLimit);
    ASSERT_TRUE(store->SetInt("Next", 1).ok());
    ASSERT_TRUE(store->Flush().ok());
    EXPECT_EQ(std::filesystem::file_size(path + "-wal"), afterCheckpoint)
        << "the first write after the checkpoint resized the log";

    // A queued checkpoint lets the writes behind it go first and runs once they stop.
    growLog();
    store->QueueCheckpoint();
    ASSERT_TRUE(store->SetInt("Next", 2).ok());
    ASSERT_TRUE(store->Flush().ok());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::filesystem::file_size(path + "-wal") > kLimit &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_LE(std::filesystem::file_size(path + "-wal"), kLimit) << "no queued checkpoint ran";
    store.reset();
    EXPECT_EQ(OpenOrFail(path)->GetInt("Next"), 2);
}

// Batches that grow the log to its ceiling: the guard's checkpoint runs after the batch (inside
// one it cannot, and its refusal was answered as a failed write) and cuts the log back.
TEST(PrefStore, TheLogsCeilingIsKeptByBatchesWithoutAFailedWrite) {
    StoreFolder folder;
    std::string path = folder.File("prefs.db");
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    constexpr std::uintmax_t kCeiling = std::uintmax_t{PrefStore::kWalCeilingPages} * 4096;
    std::uintmax_t largest = 0;
    bool cutBack = false;
    int last = 0;
    for (int i = 0; i < 3 * PrefStore::kWalCeilingPages && !cutBack; ++i) {
        last = i;
        // Two changes and a flush: one batch of two, one transaction.
        ASSERT_TRUE(store->SetInt("A", i).ok());
        ASSERT_TRUE(store->SetInt("B", i).ok());
        Result<void> flushed = store->Flush();
        ASSERT_TRUE(flushed.ok()) << "batch " << i << ": " << flushed.error();
        std::uintmax_t size = std::filesystem::file_size(path + "-wal");
        cutBack = size < largest;
        largest = std::max(largest, size);
    }
    EXPECT_TRUE(cutBack) << "the log grew to " << largest << " bytes";
    EXPECT_LE(largest, kCeiling + (std::uintmax_t{1} << 20));
    store.reset();
    EXPECT_EQ(OpenOrFail(path)->GetInt("B"), last);
}

// Writes return before their commit; whatever is queued is committed in the order written when
// the store closes, without a Flush.
TEST(PrefStore, QueuedChangesAreCommittedInTheOrderWritten) {
    StoreFolder folder;
    std::string path = folder.File("prefs.db");
    const std::string longKey = "AKeyLongerThanAShortStringHolds";
    {
        auto store = OpenOrFail(path);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetInt("Gone", 1).ok());
        ASSERT_TRUE(store->SetInt("Kept", 1).ok());
        ASSERT_TRUE(store->DeleteAll().ok());
        ASSERT_TRUE(store->SetInt("Kept", 2).ok());
        ASSERT_TRUE(store->SetString("Kept", std::string(100, 'x')).ok());
        ASSERT_TRUE(store->SetInt(longKey, 5).ok());
        ASSERT_TRUE(store->DeleteKey(longKey).ok());
        ASSERT_TRUE(store->SetFloat(longKey, 0.5f).ok());
        ASSERT_TRUE(store->SetInt("Gone", 3).ok());
        ASSERT_TRUE(store->DeleteKey("Gone").ok());
        for (int i = 0; i < 2000; ++i) {
            ASSERT_TRUE(store->SetInt("Slot" + std::to_string(i % 50), i).ok());
        }
    }  // closed without a Flush
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(store->GetString("Kept"), std::string(100, 'x'));
    EXPECT_EQ(store->GetFloat(longKey), 0.5f);
    for (int slot = 0; slot < 50; ++slot) {
        EXPECT_EQ(store->GetInt("Slot" + std::to_string(slot)), 1950 + slot) << "slot " << slot;
    }
    EXPECT_EQ(store->entries().size(), 52u);
}

// A commit that fails after the write was queued (here: no file of the store may grow, as on a
// full disk) is answered once, with the key named, and the value holds for the run.
TEST(PrefStore, AFailedCommitIsAnsweredByFlushAndTheValueHoldsForTheRun) {
    StoreFolder folder;
    std::string path = folder.File("prefs.db");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = PrefStore::Open(path);
        if (!store.ok()) _exit(2);
        PrefStore& s = *store.value();
        signal(SIGXFSZ, SIG_IGN);
        rlimit none{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(3);
        // Queued: the writer's failure reaches the next call that asks, this one if the writer
        // was quicker than it, else the flush; exactly one of them answers it.
        Result<void> set = s.SetInt("TotalCoins", 450);
        Result<void> flushed = s.Flush();
        if (set.ok() == flushed.ok()) _exit(5);
        const Result<void>& failed = set.ok() ? flushed : set;
        if (failed.error().find("\"TotalCoins\"") == std::string::npos) _exit(6);
        if (s.GetInt("TotalCoins") != 450) _exit(7);
        if (!s.Flush().ok()) _exit(8);  // answered once
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the exit codes in the child above";
}
