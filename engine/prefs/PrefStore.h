// The preference store: int, float and string values by key, kept in one SQLite file.
//
// A write updates the in-memory copy at once and is committed, as a transaction of its own and
// in order, by the store's writer thread, so the game thread never waits for the disk. A read
// answers from memory (loaded at open), so reads never touch the disk and never fail. Flush
// waits until every write so far is committed. A damaged or unusable file is kept aside under a
// new name and the game starts with a working store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/prefs/PrefValue.h"
#include "engine/prefs/StoreLock.h"
#include "engine/prefs/StoreWriter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefStore {
public:
    // Version of the entries table, kept in the file's user_version.
    static constexpr int kSchemaVersion = 1;
    // What a store file may hold at most; anything larger was not written by the game.
    static constexpr size_t kMaxKeyBytes = 1024;
    static constexpr size_t kMaxStringBytes = size_t{1} << 20;
    static constexpr uint64_t kMaxFileBytes = uint64_t{256} << 20;
    // A commit that finds more pages than this in the log checkpoints after it, on the writer
    // thread; scene changes normally checkpoint long before (64 MiB of 4 KiB pages).
    static constexpr int kWalCeilingPages = 16384;

    using Entries = std::map<std::string, PrefValue, std::less<>>;

    enum class OpenFailure { None, InUse, Unusable };
    // Opens (or makes) the store at `path`; ":memory:" opens one that keeps nothing. Fails only
    // when the store is held by another running game (InUse) or no store can be made at that
    // place (Unusable).
    static Result<std::unique_ptr<PrefStore>> Open(const std::string& path,
                                                   OpenFailure* failure = nullptr);
    static std::unique_ptr<PrefStore> OpenInMemory();
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Reads answer `fallback` when the key is absent or holds another kind.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    const PrefValue* Find(std::string_view key) const;
    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }

    // Each write is queued for its commit and returns at once; writing another kind replaces
    // the entry. On a failed commit the value still holds in memory for this run; the error,
    // naming the key, is logged by the next call into the store and answered by the next
    // Flush, Checkpoint or write (the in-memory store commits before returning).
    Result<void> SetInt(std::string_view key, int32_t value);
    Result<void> SetFloat(std::string_view key, float value);
    Result<void> SetString(std::string_view key, std::string_view value);
    Result<void> DeleteKey(std::string_view key);
    Result<void> DeleteAll();

    // Waits until every write so far is committed by SQLite (it then survives the game being
    // killed); answers the errors of commits that failed since they were last answered.
    Result<void> Flush();
    // Flushes, then moves the write-ahead log into the file, so that the log starts over (scene
    // changes call this; never done inside a write). Also makes every committed write safe
    // against power loss.
    Result<void> Checkpoint();
    // Checkpoints on the writer thread after every write so far, without waiting for it (scene
    // changes), once no write has come for a moment, so that a burst never waits behind its
    // syncs; a failure is answered as a failed commit is.
    void QueueCheckpoint();
    // Same as Checkpoint.
    Result<void> Save() { return Checkpoint(); }

    // Writes queued and committed so far by the writer thread (both 0 for the in-memory store,
    // which commits before returning); readable from any thread.
    struct WriterProgress {
        uint32_t queued = 0, committed = 0;
    };
    WriterProgress writerProgress() const {
        if (!mWriter) return {};
        return {mWriter->queuedCount(), mWriter->committedCount()};
    }

    const Entries& entries() const { return mEntries; }
    const std::string& path() const { return mPath; }
    bool inMemory() const { return mPath == ":memory:"; }

private:
    PrefStore() = default;
    Result<void> Write(std::string_view key, PrefValue value);
    // Commits one change: on the writer thread once it is started (or a thread flushing it),
    // on the opening thread before.
    Result<void> Apply(const StoreChange& change);
    Result<void> Commit(const std::string& key, const PrefValue& value);
    Result<void> CommitDelete(const std::string& key);
    Result<void> CommitDeleteAll();
    Result<void> CheckpointNow();
    std::string Failure(std::string_view what, std::string_view key) const;
    // Queues `change` with the writer, or commits it now in the in-memory store.
    Result<void> Submit(StoreChange change);
    // Logs the failures the writer kept, and `own`; answers them all as one error.
    Result<void> Report(Result<void> own = {});
    Result<void> Prepare();
    Result<void> Load();

    std::string mPath;
    StoreLock mLock;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    sqlite3_stmt* mDeleteAll = nullptr;
    Entries mEntries;
    int mWalPages = 0;  // written by SQLite's hook, on the writer thread
    // Started once the store is open; the connection and statements above are its alone then.
    std::unique_ptr<StoreWriter> mWriter;

    friend int WalHook(void*, sqlite3*, const char*, int);
};

}  // namespace engine
