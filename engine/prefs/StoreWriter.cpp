#include "engine/prefs/StoreWriter.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine {

StoreWriter::StoreWriter(Apply apply, Batch begin, Batch end, bool deferQueuedCheckpoints)
    : mApply(std::move(apply)),
      mBegin(std::move(begin)),
      mEnd(std::move(end)),
      mRing(std::make_unique<Entry[]>(kCapacity)),
      mDeferQueuedCheckpoints(deferQueuedCheckpoints) {
    mThread = std::thread([this] { Loop(); });
    // A batch thread woken by the game thread does not take the game thread's CPU on waking.
    sched_param normal{};
    pthread_setschedparam(mThread.native_handle(), SCHED_BATCH, &normal);
}

StoreWriter::~StoreWriter() {
    mStopping = true;
    ++mSignal;
    mSignal.notify_one();
    mThread.join();
    std::lock_guard lock(mCommitting);
    CommitQueued();  // whatever was queued after the thread last looked
    if (mCheckpointDue) CheckpointDeferred();
}

void StoreWriter::Queue(StoreChange change) {
    Push({std::move(change), nullptr});
}

void StoreWriter::Flush() {
    uint32_t target = mQueued.load(std::memory_order_relaxed);
    if (mCommitting.try_lock()) {
        CommitQueued();
        mCommitting.unlock();
        if (mCheckpointDue) {  // the writer thread may have gone to sleep while this committed
            ++mSignal;
            mSignal.notify_one();
        }
        return;
    }
    // The thread is committing: a commit takes tens of microseconds, much less than being put
    // to sleep and woken again, so watch it finish for a while first.
    auto behind = [&] {
        return static_cast<int32_t>(target - mCommitted.load(std::memory_order_acquire)) > 0;
    };
    auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
    while (behind() && std::chrono::steady_clock::now() < until) {
    }
    if (!behind()) return;
    std::lock_guard lock(mCommitting);
    CommitQueued();
}

Result<void> StoreWriter::Run(StoreChange change) {
    Result<void> answer;
    Push({std::move(change), &answer});
    Flush();
    return answer;
}

std::vector<std::string> StoreWriter::TakeFailures() {
    if (!mHasFailures) return {};
    std::lock_guard lock(mFailuresMutex);
    mHasFailures = false;
    return std::exchange(mFailures, {});
}

void StoreWriter::Push(Entry entry) {
    uint32_t queued = mQueued.load(std::memory_order_relaxed);
    if (queued - mCommitted.load(std::memory_order_acquire) == kCapacity) Flush();
    mRing[queued % kCapacity] = std::move(entry);
    mQueued.store(queued + 1, std::memory_order_release);
    ++mSignal;
    mSignal.notify_one();  // a system call only when the thread sleeps
}

void StoreWriter::CommitQueued(bool yieldAfterEach) {
    auto isCheckpoint = [this](uint32_t at) {
        return mRing[at % kCapacity].change.kind == StoreChange::Kind::Checkpoint;
    };
    std::vector<Result<void>> results;
    uint32_t next = mCommitted.load(std::memory_order_relaxed);
    for (uint32_t end = mQueued.load(std::memory_order_acquire); next != end;
         end = mQueued.load(std::memory_order_acquire)) {
        while (next != end) {
            Entry& head = mRing[next % kCapacity];
            if (mDeferQueuedCheckpoints && isCheckpoint(next) && !head.answer) {
                if (!mCheckpointDue) {
                    mCheckpointDueSince =
                        std::chrono::steady_clock::now().time_since_epoch().count();
                }
                mCheckpointDue = true;
                head = {};
                mCommitted.store(++next, std::memory_order_release);
                continue;
            }
            // One asked for through Run stands for any deferred one too.
            if (isCheckpoint(next)) mCheckpointDue = false;
            // Everything queued up to the next checkpoint goes in one transaction.
            uint32_t stop = next + 1;
            if (!isCheckpoint(next)) {
                while (stop != end && !isCheckpoint(stop) && stop - next < kMaxBatch) ++stop;
            }
            const bool grouped = stop - next > 1 && mBegin && mEnd && mBegin().ok();
            // Inside one transaction only each key's last change is seen by anyone, so the
            // ones it replaces are skipped: a burst over a few hundred keys costs a few
            // hundred statements per commit, not one per write, and the writer keeps up.
            if (grouped) MarkSuperseded(next, stop);
            results.clear();
            for (uint32_t i = next; i != stop; ++i) {
                results.push_back(grouped && mSuperseded[i - next]
                                      ? Result<void>{}
                                      : mApply(mRing[i % kCapacity].change));
            }
            if (grouped) {
                Result<void> closed = mEnd();
                if (!closed) {
                    for (Result<void>& result : results) {
                        if (result) result = Error{closed.error()};
                    }
                }
            }
            for (uint32_t i = next; i != stop; ++i) {
                Entry entry = std::move(mRing[i % kCapacity]);
                Result<void>& result = results[i - next];
                if (entry.answer) {
                    *entry.answer = std::move(result);
                } else if (!result) {
                    // Kept before the change counts as committed: a Flush that sees it committed
                    // must also see its failure.
                    KeepFailure(result.error());
                }
            }
            mCommitted.store(stop, std::memory_order_release);
            next = stop;
            if (yieldAfterEach) sched_yield();
        }
    }
}

void StoreWriter::CheckpointDeferred() {
    mCheckpointDue = false;
    Result<void> done = mApply({StoreChange::Kind::Checkpoint, {}, {}});
    if (!done) KeepFailure(done.error());
}

void StoreWriter::KeepFailure(std::string error) {
    std::lock_guard lock(mFailuresMutex);
    mFailures.push_back(std::move(error));
    mHasFailures = true;
}

bool StoreWriter::WaitForChange(uint32_t signal, std::chrono::steady_clock::duration quiet) {
    // Sleeps in short steps: an atomic's wait has no time limit, and the step only bounds how
    // soon the thread notices a change while a checkpoint is due (the change waits for nothing:
    // it is queued, and a Flush commits it at once).
    const auto until = std::chrono::steady_clock::now() + quiet;
    while (mSignal.load() == signal && !mStopping) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

void StoreWriter::MarkSuperseded(uint32_t first, uint32_t stop) {
    mSuperseded.assign(stop - first, false);
    mLaterKeys.clear();
    bool cleared = false;  // a DeleteAll later in the batch wipes everything before it
    for (uint32_t i = stop; i-- != first;) {
        const StoreChange& change = mRing[i % kCapacity].change;
        if (cleared) {
            mSuperseded[i - first] = true;
        } else if (change.kind == StoreChange::Kind::DeleteAll) {
            cleared = true;
        } else if (!mLaterKeys.insert(change.key).second) {
            mSuperseded[i - first] = true;
        }
    }
}

void StoreWriter::Loop() {
    for (;;) {
        uint32_t signal = mSignal.load();
        if (mQueued.load() == mCommitted.load()) {
            if (mStopping) return;  // the destructor runs a deferred checkpoint
            if (!mCheckpointDue) {
                mSignal.wait(signal);  // returns once the value moved on from `signal`
                continue;
            }
            const auto dueFor = std::chrono::steady_clock::now().time_since_epoch() -
                                std::chrono::steady_clock::duration(mCheckpointDueSince.load());
            if (dueFor < kLongestCheckpointDelay &&
                WaitForChange(signal,
                              std::min<std::chrono::steady_clock::duration>(
                                  kQuietBeforeCheckpoint, kLongestCheckpointDelay - dueFor))) {
                continue;
            }
            std::unique_lock lock(mCommitting, std::try_to_lock);
            if (lock && mCheckpointDue && mQueued.load() == mCommitted.load()) {
                CheckpointDeferred();
            }
            continue;
        }
        // A burst's changes gather for a moment between commits: each commit adds the pages it
        // touched to the log, so committing every few writes as fast as they come grew the log
        // by 50 MB a second, to the size that forces a checkpoint inside the burst.
        const auto sinceCommit = std::chrono::steady_clock::now() - mLastCommit;
        if (sinceCommit < kCommitInterval) {
            std::this_thread::sleep_for(kCommitInterval - sinceCommit);
            continue;
        }
        // Held only by the game thread flushing, which commits everything queued itself (it
        // queues nothing meanwhile): wait for the next change instead of for the lock.
        std::unique_lock lock(mCommitting, std::try_to_lock);
        if (lock) {
            mLastCommit = std::chrono::steady_clock::now();
            // Where the scheduler puts this thread on the game thread's CPU, the game thread then
            // waits one commit for it, not a scheduler tick (4 ms, seen in the benchmark).
            CommitQueued(true);
        } else {
            mSignal.wait(signal);
        }
    }
}

}  // namespace engine
