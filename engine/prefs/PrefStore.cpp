#include "engine/prefs/PrefStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/OutsideData.h"
#include "engine/prefs/StoreFiles.h"

namespace engine {
namespace fs = std::filesystem;

std::string_view KindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::String:
            return "string";
    }
    return "int";
}

namespace {

// The value column keeps what it is given (ANY in a strict table), so "007" stays text.
// SQLite stores a NaN real as NULL; a float entry with a NULL value reads back as NaN.
constexpr const char* kSchema = R"sql(
CREATE TABLE entries (
    key TEXT PRIMARY KEY NOT NULL,
    kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),
    value ANY,
    CHECK ((kind = 'int' AND typeof(value) = 'integer'
                AND value BETWEEN -2147483648 AND 2147483647)
        OR (kind = 'float' AND typeof(value) IN ('real', 'null'))
        OR (kind = 'string' AND typeof(value) = 'text'))
) STRICT, WITHOUT ROWID;
PRAGMA user_version = 1;
)sql";

constexpr const char* kUpsert =
    "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

constexpr int kBusyTimeoutMs = 1000;

std::string Message(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

Result<void> Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string text = error ? error : Message(db);
        sqlite3_free(error);
        return Error{text};
    }
    return {};
}

// The first column of the first row of `sql`, as text.
Result<std::string> QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return Error{Message(db)};
    int rc = sqlite3_step(stmt);
    std::string text;
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(stmt, 0);
        if (t) text.assign(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt, 0));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Error{Message(db)};
    return text;
}

// Every row's first column of `sql`, as text.
Result<std::vector<std::string>> QueryLines(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return Error{Message(db)};
    std::vector<std::string> lines;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(stmt, 0);
        lines.emplace_back(t ? reinterpret_cast<const char*>(t) : "", t ? sqlite3_column_bytes(stmt, 0) : 0);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Error{Message(db)};
    return lines;
}

void CloseDb(sqlite3*& db) {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

// Every write checks its kind against a list of three, for which SQLite builds a small
// temporary table; by default its page cache takes a block of 20 pages at once, and glibc
// hands that back to the kernel after the write and faults it in again on the next one, which
// makes a write several times dearer. Pages taken one at a time stay in the heap. Process-wide
// and only possible before SQLite starts, so the first store to open sets it.
void ConfigureSqliteOnce() {
    static const bool configured = [] {
        return sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
    }();
    (void)configured;  // SQLite started elsewhere first: writes are only slower
}

// One connection per process, held exclusively: the SQLite we ship on can corrupt a WAL file
// when several connections write at once, and the lock file already keeps other games out.
Result<void> Configure(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    // The file is outside data: nothing stored in it may run (triggers, views) or reach
    // beyond the one table (schema functions, writes to the schema).
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return Exec(db, "PRAGMA locking_mode = EXCLUSIVE");
}

Result<void> EnterWal(sqlite3* db) {
    Result<std::string> mode = QueryText(db, "PRAGMA journal_mode = WAL");
    if (!mode) return Error{mode.error()};
    if (mode.value() != "wal") return Error{fmt::format("journal mode stays \"{}\"", mode.value())};
    if (auto s = Exec(db, "PRAGMA synchronous = NORMAL"); !s) return s;
    // After a checkpoint the next write starts the log over in place instead of growing a new
    // file; a log that once grew past this is cut back to it.
    if (auto s = Exec(db, "PRAGMA journal_size_limit = 4194304"); !s) return s;
    // Checkpoints happen at scene changes (Checkpoint), never inside a write.
    sqlite3_wal_autocheckpoint(db, 0);
    return {};
}

// One stored entry's problem, or empty when the entry is sound.
std::string EntryProblem(sqlite3_stmt* stmt) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT || sqlite3_column_type(stmt, 1) != SQLITE_TEXT) {
        return "a key or kind that is not text";
    }
    std::string_view key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                         sqlite3_column_bytes(stmt, 0));
    if (key.size() > PrefStore::kMaxKeyBytes) return "a key longer than the game writes";
    if (!IsValidUtf8(key)) return "a key that is not UTF-8";
    std::string_view kind(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                          sqlite3_column_bytes(stmt, 1));
    int type = sqlite3_column_type(stmt, 2);
    if (kind == "int") {
        if (type != SQLITE_INTEGER) return "an int entry whose value is not a whole number";
        sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v < INT32_MIN || v > INT32_MAX) return "an int entry out of range";
    } else if (kind == "float") {
        if (type != SQLITE_FLOAT && type != SQLITE_NULL) return "a float entry whose value is not a number";
        if (type == SQLITE_FLOAT) {
            double v = sqlite3_column_double(stmt, 2);
            if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) {
                return "a float entry out of range";
            }
        }
    } else if (kind == "string") {
        if (type != SQLITE_TEXT) return "a string entry whose value is not text";
        if (static_cast<size_t>(sqlite3_column_bytes(stmt, 2)) > PrefStore::kMaxStringBytes) {
            return "a string entry longer than the game writes";
        }
        std::string_view text(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)),
                              sqlite3_column_bytes(stmt, 2));
        if (!IsValidUtf8(text)) return "a string entry that is not UTF-8";
    } else {
        return "an entry of an unknown kind";
    }
    return {};
}

Result<void> ReadEntries(sqlite3* db, PrefStore::Entries& out,
                         std::vector<std::string>* refused = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM entries", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        return Error{Message(db)};
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // A value the game could not have written is refused alone: its key reads as unset.
        if (std::string problem = EntryProblem(stmt); !problem.empty()) {
            std::string_view key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                 sqlite3_column_bytes(stmt, 0));
            LogError(fmt::format("prefs: {}: key \"{}\" holds {}; ignored, the game's default is used",
                                 sqlite3_db_filename(db, "main"), ReplaceInvalidUtf8(key.substr(0, 80)),
                                 problem));
            if (refused) refused->emplace_back(key);
            continue;
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                        sqlite3_column_bytes(stmt, 0));
        std::string_view kind(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                              sqlite3_column_bytes(stmt, 1));
        int type = sqlite3_column_type(stmt, 2);
        if (kind == "int") {
            out[key] = static_cast<int32_t>(sqlite3_column_int64(stmt, 2));
        } else if (kind == "float") {
            out[key] = type == SQLITE_NULL ? std::nanf("")
                                           : static_cast<float>(sqlite3_column_double(stmt, 2));
        } else {
            const unsigned char* text = sqlite3_column_text(stmt, 2);
            out[key] = std::string(text ? reinterpret_cast<const char*>(text) : "",
                                   sqlite3_column_bytes(stmt, 2));
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Error{Message(db)};
    return {};
}

struct Inspection {
    enum State { Absent, Sound, Damaged, ReadOnly } state = Absent;
    std::string reason;
    sqlite3* db = nullptr;  // the open connection of a sound file
    PrefStore::Entries entries;
};

Inspection Inspect(const std::string& path);

// SQLite cannot read a log-mode file it may not write, so a read-only store is read from a
// private copy; the copy goes, the original is kept aside by the caller.
Inspection InspectReadOnly(const std::string& path) {
    std::string copy = path + ".salvage";
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copy + suffix, ec);
    Inspection result;
    fs::copy_file(path, copy, ec);
    if (!ec && fs::exists(path + "-wal")) fs::copy_file(path + "-wal", copy + "-wal", ec);
    if (ec) {
        result.state = Inspection::Damaged;
        result.reason =
            fmt::format("cannot be written (no write permission) nor copied: {}", ec.message());
    } else {
        fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, ec);
        fs::permissions(copy + "-wal", fs::perms::owner_read | fs::perms::owner_write, ec);
        result = Inspect(copy);
        CloseDb(result.db);
        if (result.state == Inspection::Sound) {
            result.state = Inspection::ReadOnly;
            result.reason = "cannot be written (no write permission)";
        } else {
            result.state = Inspection::Damaged;
            result.reason = "cannot be written (no write permission) and " + result.reason;
        }
    }
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copy + suffix, ec);
    return result;
}

std::string SqlWithoutSpacing(std::string_view sql) {
    std::string out;
    for (char c : sql) {
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r') out += c;
    }
    return out;
}

// Triggers and views have no place in a store: they are dropped (and never run, see
// Configure) before anything reads the file.
void DropStoredCode(sqlite3* db, const std::string& path) {
    std::vector<std::pair<std::string, std::string>> found;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema WHERE type IN ('trigger', 'view')",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        return;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        auto text = [&](int column) {
            const unsigned char* t = sqlite3_column_text(stmt, column);
            return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt, column))
                     : std::string();
        };
        found.emplace_back(text(0), text(1));
    }
    sqlite3_finalize(stmt);
    for (const auto& [type, name] : found) {
        std::string quoted = "\"";
        for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += "\"";
        std::string drop = fmt::format("DROP {} IF EXISTS {}", type == "view" ? "VIEW" : "TRIGGER", quoted);
        Result<void> dropped = Exec(db, drop.c_str());
        LogError(fmt::format("prefs: {} held a {} \"{}\", which a store never has; {}", path, type,
                             ReplaceInvalidUtf8(name.substr(0, 80)),
                             dropped ? "dropped it" : "it stays off: " + dropped.error()));
    }
}

// The file holds exactly the game's table, as the game made it: no other table or index,
// no column or constraint more or less.
Result<void> CheckLayout(sqlite3* db) {
    std::string_view schema(kSchema);
    size_t start = schema.find("CREATE TABLE");
    size_t end = schema.find(';', start);
    const std::string expected = SqlWithoutSpacing(schema.substr(start, end - start));
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        return Error{fmt::format("cannot be read: {}", Message(db))};
    }
    int tables = 0;
    std::string problem;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        auto text = [&](int column) {
            const unsigned char* t = sqlite3_column_text(stmt, column);
            return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt, column))
                     : std::string();
        };
        ++tables;
        if (text(0) != "table" || text(1) != "entries" || SqlWithoutSpacing(text(2)) != expected) {
            problem = fmt::format("holds the {} \"{}\", which is not the game's table",
                                  ReplaceInvalidUtf8(text(0).substr(0, 20)),
                                  ReplaceInvalidUtf8(text(1).substr(0, 80)));
        }
    }
    sqlite3_finalize(stmt);
    if (!problem.empty()) return Error{problem};
    if (tables != 1) return Error{"does not hold the game's table"};
    return {};
}

// Decides whether the file at `path` is a sound store this game can write.
Inspection Inspect(const std::string& path) {
    Inspection result;
    auto damaged = [&](std::string reason) {
        CloseDb(result.db);
        result.state = Inspection::Damaged;
        result.reason = std::move(reason);
        result.entries.clear();
        return std::move(result);
    };
    std::error_code ec;
    // A link is followed: the player's store may live elsewhere, and what counts is the file.
    fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        if (fs::is_symlink(fs::symlink_status(path, ec))) return damaged("is a link to nothing");
        return result;
    }
    if (status.type() == fs::file_type::directory) return damaged("is a folder, not a store file");
    if (status.type() != fs::file_type::regular) return damaged("is not a regular file");
    if (fs::file_size(path, ec) == 0) return damaged("is empty");
    if (fs::file_size(path, ec) > PrefStore::kMaxFileBytes) {
        return damaged(fmt::format("is larger than {} bytes", PrefStore::kMaxFileBytes));
    }
    if (::access(path.c_str(), R_OK) != 0) return damaged("cannot be read (no read permission)");
    if (::access(path.c_str(), W_OK) != 0) return InspectReadOnly(path);

    if (sqlite3_open_v2(path.c_str(), &result.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        return damaged(fmt::format("cannot be opened: {}", Message(result.db)));
    }
    if (auto c = Configure(result.db); !c) return damaged(c.error());
    DropStoredCode(result.db, path);
    Result<std::vector<std::string>> check = QueryLines(result.db, "PRAGMA integrity_check");
    if (!check) return damaged(fmt::format("cannot be read: {}", check.error()));
    // Values that break the table's constraints are refused one by one below; only damage to
    // the file's structure sets the whole store aside.
    for (const std::string& line : check.value()) {
        if (line != "ok" && line.rfind("CHECK constraint failed", 0) != 0 &&
            line.rfind("NOT NULL constraint failed", 0) != 0) {
            return damaged(fmt::format("fails its integrity check: {}", line));
        }
    }
    Result<std::string> version = QueryText(result.db, "PRAGMA user_version");
    if (!version) return damaged(fmt::format("cannot be read: {}", version.error()));
    int schema = std::atoi(version.value().c_str());
    if (schema > PrefStore::kSchemaVersion) {
        return damaged(
            fmt::format("was written by a newer version of the game (schema {})", schema));
    }
    if (schema != PrefStore::kSchemaVersion) return damaged("is not a preference store");
    if (Result<void> layout = CheckLayout(result.db); !layout) return damaged(layout.error());
    std::vector<std::string> refused;
    if (auto read = ReadEntries(result.db, result.entries, &refused); !read) {
        return damaged(fmt::format("cannot be read: {}", read.error()));
    }
    bool readOnly =
        sqlite3_db_readonly(result.db, "main") == 1 || ::access(path.c_str(), W_OK) != 0;
    if (!readOnly) {
        Result<void> wal = EnterWal(result.db);
        if (!wal) {
            if ((sqlite3_extended_errcode(result.db) & 0xff) != SQLITE_READONLY) {
                return damaged(fmt::format("cannot be set up: {}", wal.error()));
            }
            readOnly = true;
        }
    }
    if (readOnly) {
        CloseDb(result.db);
        result.state = Inspection::ReadOnly;
        result.reason = "cannot be written (no write permission)";
        return result;
    }
    // Refused entries go from the file, so the next start does not refuse them again.
    for (const std::string& key : refused) {
        sqlite3_stmt* drop = nullptr;
        if (sqlite3_prepare_v2(result.db, "DELETE FROM entries WHERE key = ?1", -1, &drop, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(drop, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_step(drop);
        }
        sqlite3_finalize(drop);
    }
    result.state = Inspection::Sound;
    return result;
}

void SyncFolderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A new store is made under a temporary name and renamed into place, so a game killed while
// making it leaves either no store or a whole one.
Result<void> CreateFresh(const std::string& path) {
    std::string temp = path + ".new";
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(temp + suffix, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::string error = Message(db);
        CloseDb(db);
        return Error{fmt::format("cannot make {}: {}", temp, error)};
    }
    Result<void> made = Exec(db, "PRAGMA journal_mode = WAL");
    if (made) made = Exec(db, kSchema);
    CloseDb(db);  // the last close moves the log into the file and removes it
    if (!made) return Error{fmt::format("cannot make {}: {}", temp, made.error())};
    fs::rename(temp, path, ec);
    if (ec) return Error{fmt::format("cannot rename {} to {}: {}", temp, path, ec.message())};
    SyncFolderOf(path);
    return {};
}

}  // namespace

int WalHook(void* self, sqlite3*, const char*, int pages) {
    static_cast<PrefStore*>(self)->mWalPages = pages;
    return SQLITE_OK;
}

Result<std::unique_ptr<PrefStore>> PrefStore::Open(const std::string& path, OpenFailure* failure) {
    OpenFailure ignored;
    OpenFailure& why = failure ? *failure : ignored;
    why = OpenFailure::None;
    if (path == ":memory:") return OpenInMemory();
    ConfigureSqliteOnce();
    auto where = [&](const std::string& error) {
        why = OpenFailure::Unusable;
        return Error{fmt::format("preference store {}: {}", path, error)};
    };
    if (path.empty()) return where("no file name");
    if (auto made = MakeParentFolders(path); !made) return where(made.error());
    bool inUse = false;
    Result<StoreLock> lock = StoreLock::Acquire(path + ".lock", path, &inUse);
    if (!lock) {
        why = inUse ? OpenFailure::InUse : OpenFailure::Unusable;
        return Error{lock.error()};
    }

    Inspection found = Inspect(path);
    if (found.state == Inspection::Damaged || found.state == Inspection::ReadOnly) {
        Result<std::string> aside = KeepAside(path);
        if (!aside) return where(fmt::format("{}, and {}", found.reason, aside.error()));
        if (found.state == Inspection::Damaged) {
            LogError(fmt::format("prefs: {} {}; kept it aside as {} and started an empty store",
                                 path, found.reason, aside.value()));
        } else {
            LogError(
                fmt::format("prefs: {} {}; kept it aside as {} and carried its {} entries "
                            "into a new store",
                            path, found.reason, aside.value(), found.entries.size()));
        }
    }
    if (found.state != Inspection::Sound) {
        if (auto made = CreateFresh(path); !made) return where(made.error());
        PrefStore::Entries carried = std::move(found.entries);
        found = Inspect(path);
        if (found.state != Inspection::Sound) return where("a new store " + found.reason);
        found.entries = std::move(carried);
    }

    std::unique_ptr<PrefStore> store(new PrefStore());
    store->mPath = path;
    store->mLock = std::move(lock.value());
    store->mDb = found.db;
    if (auto p = store->Prepare(); !p) return where(p.error());
    if (!found.entries.empty()) {
        // Entries carried over from a file we could not write go into the new one in one commit.
        if (auto begin = Exec(store->mDb, "BEGIN"); !begin) return where(begin.error());
        for (auto& [key, value] : found.entries) {
            if (auto w = store->Commit(key, value); !w) return where(w.error());
        }
        if (auto commit = Exec(store->mDb, "COMMIT"); !commit) return where(commit.error());
    }
    if (auto read = store->Load(); !read) return where(read.error());
    if (auto c = store->CheckpointNow(); !c) return where(c.error());
    PrefStore* self = store.get();
    // A burst of writes is one transaction per batch: the writer keeps up with any rate the
    // game thread can queue at, instead of paying a commit per change.
    auto begin = [self]() { return Exec(self->mDb, "BEGIN"); };
    auto end = [self]() -> Result<void> {
        if (sqlite3_get_autocommit(self->mDb)) {
            return Error{fmt::format("preference store {}: a write of the batch failed and undid it",
                                     self->mPath)};
        }
        Result<void> done = Exec(self->mDb, "COMMIT");
        if (!done) {
            (void)Exec(self->mDb, "ROLLBACK");
            return Error{fmt::format("preference store {}: {}", self->mPath, done.error())};
        }
        // The log's guard, here and not inside the batch, where a checkpoint cannot run and
        // its refusal read as a failed write. The batch is committed whatever the checkpoint
        // answers; one that fails is tried again after the next batch, and the next queued
        // checkpoint reports a lasting fault.
        if (self->mWalPages > kWalCeilingPages) (void)self->CheckpointNow();
        return done;
    };
    // A scene change's checkpoint waits for a quiet moment: its syncs must not hold up a burst.
    store->mWriter = std::make_unique<StoreWriter>(
        [self](const StoreChange& c) { return self->Apply(c); }, begin, end,
        /*deferQueuedCheckpoints=*/true);
    return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
    std::unique_ptr<PrefStore> store(new PrefStore());
    store->mPath = ":memory:";
    ConfigureSqliteOnce();
    sqlite3_open_v2(":memory:", &store->mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Result<void> made = Exec(store->mDb, kSchema);
    if (made) made = store->Prepare();
    // An in-memory database only fails when memory runs out; nothing can go on then.
    if (!made) std::abort();
    return store;
}

PrefStore::~PrefStore() {
    if (mWriter) {
        (void)Flush();    // every queued write is committed before the store goes
        mWriter.reset();  // the connection is this thread's again
    }
    sqlite3_finalize(mUpsert);
    sqlite3_finalize(mDelete);
    sqlite3_finalize(mDeleteAll);
    // Closing the last connection checkpoints the log into the file.
    CloseDb(mDb);
}

Result<void> PrefStore::Prepare() {
    // The table's checks guard against what a file brought from elsewhere may hold, and every
    // entry read is checked again in code; what this store writes holds by construction (the
    // kind named from the value's own type, an int32, a float or null, text). Evaluating them
    // on each write costs four times the write itself: the kind's list of three makes SQLite
    // build a small table per statement, which is most of what kept the writer behind a burst.
    if (auto off = Exec(mDb, "PRAGMA ignore_check_constraints = ON"); !off) return off;
    if (sqlite3_prepare_v3(mDb, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &mUpsert, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(mDb, "DELETE FROM entries WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &mDelete, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(mDb, "DELETE FROM entries", -1, SQLITE_PREPARE_PERSISTENT, &mDeleteAll,
                           nullptr) != SQLITE_OK) {
        return Error{Message(mDb)};
    }
    if (!inMemory()) sqlite3_wal_hook(mDb, &WalHook, this);
    return {};
}

Result<void> PrefStore::Load() {
    mEntries.clear();
    return ReadEntries(mDb, mEntries);
}

const PrefValue* PrefStore::Find(std::string_view key) const {
    auto it = mEntries.find(key);
    return it == mEntries.end() ? nullptr : &it->second;
}

int32_t PrefStore::GetInt(std::string_view key, int32_t fallback) const {
    const PrefValue* v = Find(key);
    return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
    const PrefValue* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    const PrefValue* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v)
                                                        : std::string(fallback);
}

Result<void> PrefStore::SetInt(std::string_view key, int32_t value) {
    return Write(key, value);
}
Result<void> PrefStore::SetFloat(std::string_view key, float value) {
    return Write(key, value);
}
Result<void> PrefStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, std::string(value));
}

Result<void> PrefStore::Write(std::string_view key, PrefValue value) {
    auto it = mEntries.find(key);
    if (it == mEntries.end()) {
        it = mEntries.emplace(std::string(key), value).first;
    } else {
        it->second = value;
    }
    return Submit({StoreChange::Kind::Set, it->first, std::move(value)});
}

Result<void> PrefStore::DeleteKey(std::string_view key) {
    auto it = mEntries.find(key);
    if (it != mEntries.end()) mEntries.erase(it);
    return Submit({StoreChange::Kind::Delete, std::string(key), {}});
}

Result<void> PrefStore::DeleteAll() {
    mEntries.clear();
    return Submit({StoreChange::Kind::DeleteAll, {}, {}});
}

Result<void> PrefStore::Flush() {
    if (!mWriter) return {};
    mWriter->Flush();
    return Report();
}

Result<void> PrefStore::Checkpoint() {
    if (inMemory()) return {};
    if (!mWriter) return Report(CheckpointNow());
    return Report(mWriter->Run({StoreChange::Kind::Checkpoint, {}, {}}));
}

void PrefStore::QueueCheckpoint() {
    if (inMemory()) return;
    if (!mWriter) {
        (void)Checkpoint();
        return;
    }
    mWriter->Queue({StoreChange::Kind::Checkpoint, {}, {}});
    (void)Report();
}

Result<void> PrefStore::Submit(StoreChange change) {
    if (!mWriter) return Report(Apply(change));
    mWriter->Queue(std::move(change));
    return Report();
}

Result<void> PrefStore::Apply(const StoreChange& change) {
    switch (change.kind) {
        case StoreChange::Kind::Set:
            return Commit(change.key, change.value);
        case StoreChange::Kind::Delete:
            return CommitDelete(change.key);
        case StoreChange::Kind::DeleteAll:
            return CommitDeleteAll();
        case StoreChange::Kind::Checkpoint:
            return CheckpointNow();
    }
    return {};
}

Result<void> PrefStore::Report(Result<void> own) {
    std::vector<std::string> failures;
    if (mWriter) failures = mWriter->TakeFailures();
    if (!own) failures.push_back(own.error());
    if (failures.empty()) return {};
    std::string text;
    for (const std::string& failure : failures) {
        LogError(failure);
        if (!text.empty()) text += '\n';
        text += failure;
    }
    return Error{text};
}

Result<void> PrefStore::Commit(const std::string& key, const PrefValue& value) {
    sqlite3_bind_text(mUpsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::string_view kind = KindName(KindOf(value));
    sqlite3_bind_text(mUpsert, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
    if (auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(mUpsert, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        if (std::isnan(*f)) {
            sqlite3_bind_null(mUpsert, 3);
        } else {
            sqlite3_bind_double(mUpsert, 3, *f);
        }
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(mUpsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(mUpsert);
    sqlite3_reset(mUpsert);  // every parameter is bound again by the next write
    if (rc != SQLITE_DONE) return Error{Failure("save", key)};
    if (mWalPages > kWalCeilingPages && sqlite3_get_autocommit(mDb)) return CheckpointNow();
    return {};
}

Result<void> PrefStore::CommitDelete(const std::string& key) {
    sqlite3_bind_text(mDelete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(mDelete);
    sqlite3_reset(mDelete);
    if (rc != SQLITE_DONE) return Error{Failure("delete", key)};
    return {};
}

Result<void> PrefStore::CommitDeleteAll() {
    int rc = sqlite3_step(mDeleteAll);
    sqlite3_reset(mDeleteAll);
    if (rc != SQLITE_DONE) return Error{Failure("delete all entries", {})};
    return {};
}

std::string PrefStore::Failure(std::string_view what, std::string_view key) const {
    if (key.empty()) return fmt::format("prefs: could not {} in {}: {}", what, mPath, Message(mDb));
    return fmt::format(
        "prefs: could not {} \"{}\" in {}: {}; this run keeps the change until the game closes",
        what, key, mPath, Message(mDb));
}

Result<void> PrefStore::CheckpointNow() {
    if (inMemory()) return {};
    int rc = sqlite3_wal_checkpoint_v2(mDb, "main", SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    // The first commit into a restarted log writes and syncs its header and cuts a log that
    // grew past journal_size_limit back (tens of ms for a log of 40 MB, on tmpfs too). One
    // small commit here (the schema version, rewritten as it is) pays that now, not the next
    // write of the game.
    if (rc == SQLITE_OK) {
        std::string restart = fmt::format("PRAGMA user_version = {}", kSchemaVersion);
        rc = sqlite3_exec(mDb, restart.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        return Error{fmt::format("prefs: checkpoint of {} failed: {}", mPath, Message(mDb))};
    }
    mWalPages = 0;
    return {};
}

}  // namespace engine
