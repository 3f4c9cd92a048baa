// The store's writer thread: changes applied once each, in the order queued, however many wait
// at once; Flush and Run wait for them, and failures are answered once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/StoreWriter.h"

using engine::Error;
using engine::Result;
using engine::StoreChange;
using engine::StoreWriter;

namespace {

// Applies by noting the key; holds the first change until opened, so that changes pile up.
struct Recorder {
    std::atomic<bool> open{true};
    std::vector<std::string> applied;
    StoreWriter::Apply Apply() {
        return [this](const StoreChange& change) -> Result<void> {
            while (!open) std::this_thread::sleep_for(std::chrono::microseconds(50));
            applied.push_back(change.key);
            if (change.key.rfind("bad", 0) == 0) return Error{"cannot commit " + change.key};
            return {};
        };
    }
};

StoreChange Set(std::string key) {
    return {StoreChange::Kind::Set, std::move(key), 1};
}

}  // namespace

TEST(StoreWriter, MoreChangesThanTheQueueHoldsAreAppliedOnceEachInOrder) {
    Recorder recorder;
    recorder.open = false;
    StoreWriter writer(recorder.Apply());
    // The writer holds the first change until long after the queue is full, so the write that
    // finds it full has to wait for room.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        recorder.open = true;
    });
    constexpr int kChanges = static_cast<int>(StoreWriter::kCapacity) * 2 + 7;
    // Keys past the short-string length, so each one lives on the heap.
    auto key = [](int i) { return "a key long enough for the heap " + std::to_string(i); };
    for (int i = 0; i < kChanges; ++i) writer.Queue(Set(key(i)));
    writer.Flush();
    opener.join();
    ASSERT_EQ(recorder.applied.size(), static_cast<size_t>(kChanges));
    for (int i = 0; i < kChanges; ++i) ASSERT_EQ(recorder.applied[i], key(i)) << "change " << i;
}

TEST(StoreWriter, RunAnswersItsOwnResultAndFailuresAreAnsweredOnce) {
    Recorder recorder;
    StoreWriter writer(recorder.Apply());
    writer.Queue(Set("good"));
    writer.Queue(Set("bad one"));
    writer.Queue(Set("bad two"));
    Result<void> run = writer.Run(Set("bad run"));
    ASSERT_FALSE(run.ok());
    EXPECT_EQ(run.error(), "cannot commit bad run");
    EXPECT_EQ(writer.TakeFailures(),
              (std::vector<std::string>{"cannot commit bad one", "cannot commit bad two"}));
    EXPECT_TRUE(writer.TakeFailures().empty());
    EXPECT_TRUE(writer.Run(Set("good again")).ok());
    EXPECT_EQ(recorder.applied.size(), 5u);
}

TEST(StoreWriter, ClosingAppliesWhatIsStillQueued) {
    Recorder recorder;
    {
        StoreWriter writer(recorder.Apply());
        for (int i = 0; i < 1000; ++i) writer.Queue(Set(std::to_string(i)));
    }
    ASSERT_EQ(recorder.applied.size(), 1000u);
    EXPECT_EQ(recorder.applied.back(), "999");
}

// A burst is committed in batches, one transaction each, with checkpoints on their own; a
// batch whose transaction fails to close fails every change in it.
TEST(StoreWriter, ABurstIsCommittedInBatchesAndAFailedBatchFailsEachChange) {
    Recorder recorder;
    recorder.open = false;
    std::vector<std::string> events;
    bool failClose = false;
    auto begin = [&]() -> Result<void> {
        events.push_back("begin");
        return {};
    };
    auto end = [&]() -> Result<void> {
        events.push_back("end");
        if (failClose) return Error{"disk full"};
        return {};
    };
    StoreWriter writer(
        [&](const StoreChange& change) -> Result<void> {
            events.push_back(change.kind == StoreChange::Kind::Checkpoint ? "checkpoint"
                                                                          : change.key);
            return recorder.Apply()(change);
        },
        begin, end);
    writer.Queue(Set("first"));  // held: the rest piles up behind it
    for (int i = 0; i < 5; ++i) writer.Queue(Set("x" + std::to_string(i)));
    writer.Queue({StoreChange::Kind::Checkpoint, {}, {}});
    writer.Queue(Set("y0"));
    writer.Queue(Set("y1"));
    recorder.open = true;
    writer.Flush();
    size_t begins = 0;
    for (const std::string& e : events) begins += e == "begin";
    EXPECT_LE(begins, 3u) << "a batch per burst, not a transaction per change";
    // The checkpoint never sits inside a transaction.
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i] != "checkpoint") continue;
        int open = 0;
        for (size_t j = 0; j < i; ++j)
            open += events[j] == "begin" ? 1 : events[j] == "end" ? -1 : 0;
        EXPECT_EQ(open, 0);
    }
    EXPECT_TRUE(writer.TakeFailures().empty());

    failClose = true;
    recorder.open = false;
    writer.Queue(Set("held"));
    writer.Queue(Set("z0"));
    writer.Queue(Set("z1"));
    recorder.open = true;
    writer.Flush();
    std::vector<std::string> failures = writer.TakeFailures();
    EXPECT_GE(failures.size(), 2u) << "every change of the failed batch is answered";
    for (const std::string& failure : failures) EXPECT_EQ(failure, "disk full");
}

// Inside one batch only each key's last change reaches the file: the ones it replaces are
// skipped (a DeleteAll replaces everything before it), the rest keep their order.
TEST(StoreWriter, ABatchAppliesOnlyEachKeysLastChange) {
    Recorder recorder;
    recorder.open = false;
    auto ok = []() -> Result<void> { return {}; };
    std::vector<std::string> applied;
    StoreWriter writer(
        [&](const StoreChange& change) -> Result<void> {
            applied.push_back(change.kind == StoreChange::Kind::DeleteAll ? "*" : change.key);
            return recorder.Apply()(change);
        },
        ok, ok);
    writer.Queue(Set("held"));  // the rest piles up behind it and goes as one batch
    writer.Queue(Set("gone"));
    writer.Queue(Set("a"));
    writer.Queue({StoreChange::Kind::DeleteAll, {}, {}});
    writer.Queue(Set("b"));
    writer.Queue(Set("c"));
    writer.Queue(Set("b"));
    writer.Queue({StoreChange::Kind::Delete, "c", {}});
    recorder.open = true;
    writer.Flush();
    // Whatever the batches were, the changes that reached the file end as the queue does.
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(applied.back(), "c");
    std::vector<std::string> afterClear(std::find(applied.begin(), applied.end(), "*"),
                                        applied.end());
    EXPECT_EQ(afterClear, (std::vector<std::string>{"*", "b", "c"}));
    EXPECT_TRUE(writer.TakeFailures().empty());
}

// A scene change's checkpoint (queued) waits for the writes behind it and for a quiet moment,
// then runs once for all the checkpoints queued meanwhile; one asked for through Run goes in
// order at once, and closing runs one still due.
TEST(StoreWriter, AQueuedCheckpointLetsTheWritesBehindItGoFirstAndRunsOnceWhenTheyStop) {
    std::mutex mutex;
    std::vector<std::string> events;
    auto seen = [&] {
        std::lock_guard lock(mutex);
        return events;
    };
    std::atomic<bool> open{false};  // holds the writer until everything is queued
    auto apply = [&](const StoreChange& change) -> Result<void> {
        while (!open) std::this_thread::sleep_for(std::chrono::microseconds(50));
        std::lock_guard lock(mutex);
        events.push_back(change.kind == StoreChange::Kind::Checkpoint ? "checkpoint" : change.key);
        return {};
    };
    const StoreChange checkpoint{StoreChange::Kind::Checkpoint, {}, {}};
    {
        StoreWriter writer(apply, nullptr, nullptr, /*deferQueuedCheckpoints=*/true);
        writer.Queue(Set("a"));
        writer.Queue(checkpoint);
        writer.Queue(Set("b"));
        writer.Queue(checkpoint);
        writer.Queue(Set("c"));
        open = true;
        writer.Flush();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (seen().size() < 4 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(seen(), (std::vector<std::string>{"a", "b", "c", "checkpoint"}));

        ASSERT_TRUE(writer.Run(checkpoint).ok());
        open = false;
        writer.Queue(Set("d"));
        writer.Queue(checkpoint);
        writer.Queue(Set("e"));
        open = true;
    }
    EXPECT_EQ(seen(), (std::vector<std::string>{"a", "b", "c", "checkpoint", "checkpoint", "d", "e",
                                                "checkpoint"}));
}

// Writes that never leave the writer quiet (one every frame) still get the checkpoint, at an
// empty queue once it has waited long enough, rather than a log growing all session.
TEST(StoreWriter, AQueuedCheckpointRunsWithinItsLongestDelayThoughWritesNeverStop) {
    std::atomic<int> checkpoints{0};
    StoreWriter writer(
        [&](const StoreChange& change) -> Result<void> {
            if (change.kind == StoreChange::Kind::Checkpoint) ++checkpoints;
            return {};
        },
        nullptr, nullptr, /*deferQueuedCheckpoints=*/true);
    writer.Queue({StoreChange::Kind::Checkpoint, {}, {}});
    const auto start = std::chrono::steady_clock::now();
    const auto giveUp = start + StoreWriter::kLongestCheckpointDelay * 3;
    while (checkpoints == 0 && std::chrono::steady_clock::now() < giveUp) {
        writer.Queue(Set("Frame"));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(checkpoints, 1) << "the writes went on for "
                              << std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count()
                              << " ms without it";
}
