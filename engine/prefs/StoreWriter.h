// Commits the preference store's changes in order on a thread of its own, so that a write on the
// game thread never waits for the disk (a busy disk holds a single write() for milliseconds).
//
// One thread (the game's) queues; the queue is a ring the game thread fills without taking a
// lock or allocating (for keys and texts of up to 15 bytes), so a writer thread that is busy or
// descheduled can never hold the game thread up.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/core/Result.h"
#include "engine/prefs/PrefValue.h"

namespace engine {

struct StoreChange {
    enum class Kind { Set, Delete, DeleteAll, Checkpoint };
    Kind kind = Kind::Set;
    std::string key;
    PrefValue value;
};

class StoreWriter {
public:
    // Changes queued and not yet committed before a write waits for the writer thread.
    static constexpr uint32_t kCapacity = 16384;
    // Commits one change: on the writer thread, or on the game thread inside Flush or Run.
    using Apply = std::function<Result<void>(const StoreChange&)>;
    // Opens and closes one transaction around a batch of changes, so a burst costs one
    // commit rather than one per change; a failed close fails every change of the batch.
    using Batch = std::function<Result<void>()>;
    // Checkpoints always go alone, outside any batch; a batch takes everything queued up to the
    // next checkpoint: after merging, a batch of thousands of writes over a few hundred keys
    // costs what a batch of a few hundred does, so splitting a burst only makes it later.
    static constexpr uint32_t kMaxBatch = kCapacity;
    // With `deferQueuedCheckpoints`, a queued checkpoint (not one asked for through Run) waits
    // until no change has been queued for kQuietBeforeCheckpoint, so that its syncs to disk
    // (tens of ms, hundreds on a busy disk) never hold up the writes of a burst behind it.
    // Checkpoints queued meanwhile are one. Writes are kept without it: a committed write
    // survives the game being killed whether its log was moved into the file or not. Writes
    // that never pause for that long (one every frame) get it at the first empty queue after
    // kLongestCheckpointDelay, so that the log does not grow for the whole session.
    static constexpr std::chrono::milliseconds kQuietBeforeCheckpoint{50};
    static constexpr std::chrono::milliseconds kLongestCheckpointDelay{2000};
    // The writer thread commits at most this often (a Flush commits at once).
    static constexpr std::chrono::milliseconds kCommitInterval{2};

    explicit StoreWriter(Apply apply, Batch begin = nullptr, Batch end = nullptr,
                         bool deferQueuedCheckpoints = false);
    // Commits every change still queued, then stops the thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // The calls below come from one thread (the game's). Queue returns at once; a failed
    // commit's error is kept for TakeFailures.
    void Queue(StoreChange change);
    // Waits until every change queued so far is committed; what the writer thread has not
    // taken up yet is committed here rather than waiting for the thread to wake. A deferred
    // checkpoint stays with the writer thread.
    void Flush();
    // Commits `change` after every change queued so far and answers its result.
    Result<void> Run(StoreChange change);
    // Errors of the commits that failed since the last call, oldest first.
    std::vector<std::string> TakeFailures();
    // Changes queued and committed so far (counts that wrap at 2^32); their difference is how
    // far the writer is behind. Safe to read from any thread: the lag benchmark watches them.
    uint32_t queuedCount() const { return mQueued.load(std::memory_order_acquire); }
    uint32_t committedCount() const { return mCommitted.load(std::memory_order_acquire); }

private:
    struct Entry {
        StoreChange change;
        Result<void>* answer = nullptr;  // set by Run: the result goes to the caller
    };
    void Push(Entry entry);
    // Commits every queued entry; called with mCommitting held.
    void CommitQueued(bool yieldAfterEach = false);
    // Runs the deferred checkpoint; called with mCommitting held.
    void CheckpointDeferred();
    // Keeps the failure of a change nobody waits for, for TakeFailures.
    void KeepFailure(std::string error);
    // Waits until a change is queued or `quiet` passes; answers whether one was queued.
    bool WaitForChange(uint32_t signal, std::chrono::steady_clock::duration quiet);
    // Marks the changes of the batch [first, stop) that a later change of the same batch
    // replaces (the same key set or deleted again, or everything before a DeleteAll).
    void MarkSuperseded(uint32_t first, uint32_t stop);
    void Loop();

    Apply mApply;
    Batch mBegin, mEnd;
    std::unique_ptr<Entry[]> mRing;
    std::atomic<uint32_t> mQueued{0};     // entries filled, written by the game thread only
    std::atomic<uint32_t> mCommitted{0};  // entries committed, their slots free again
    std::atomic<uint32_t> mSignal{0};     // bumped to wake the writer thread
    std::atomic<bool> mStopping{false};
    const bool mDeferQueuedCheckpoints;
    std::atomic<bool> mCheckpointDue{false};  // a queued checkpoint was deferred
    std::atomic<std::chrono::steady_clock::rep> mCheckpointDueSince{0};
    std::chrono::steady_clock::time_point mLastCommit;  // the writer thread's own
    // Held by whichever thread commits: the writer thread, or the game thread flushing.
    std::mutex mCommitting;
    std::mutex mFailuresMutex;
    std::vector<std::string> mFailures;
    std::atomic<bool> mHasFailures{false};  // lets a write skip the lock when nothing failed
    // The committing thread's own scratch for MarkSuperseded.
    std::vector<bool> mSuperseded;
    std::unordered_set<std::string_view> mLaterKeys;
    std::thread mThread;  // last: starts once everything above is set up
};

}  // namespace engine
