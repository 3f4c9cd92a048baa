// The preference store against raw SQLite statements on the same file: a committed write and
// a read, and the worst single write on the game thread across 10,000.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace {

// A fresh folder for the run, removed when the run ends.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "ironway-bench-XXXXXX";
        path = mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::string StorePath() {
    static BenchFolder folder;
    return folder.path + "/prefs.db";
}

std::unique_ptr<engine::PrefStore> OpenStore() {
    engine::SetLogEcho(false);
    auto store = engine::PrefStore::Open(StorePath());
    if (!store.ok()) std::abort();
    return std::move(store.value());
}

// The same statements the store runs, with the same connection settings, with no store around.
struct RawSqlite {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    RawSqlite() {
        sqlite3_open_v2(StorePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db,
                     "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; "
                     "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO entries (key, kind, value) VALUES (?1, 'int', ?2) "
                           "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = "
                           "excluded.value",
                           -1, &upsert, nullptr);
        sqlite3_prepare_v2(db, "SELECT kind, value FROM entries WHERE key = ?1", -1, &select,
                           nullptr);
    }
    ~RawSqlite() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        sqlite3_close(db);
    }
};

constexpr const char* kKey = "TotalCoins";

// A write and the wait until the writer thread has committed it.
void BM_StoreWrite(benchmark::State& state) {
    auto store = OpenStore();
    int32_t i = 0;
    for (auto _ : state) {
        if (!store->SetInt(kKey, ++i).ok() || !store->Flush().ok()) {
            state.SkipWithError("write failed");
        }
        if ((i & 1023) == 0) {  // scene changes checkpoint; keep the log as a game would
            state.PauseTiming();
            (void)store->Checkpoint();
            state.ResumeTiming();
        }
    }
}

void BM_RawWrite(benchmark::State& state) {
    OpenStore();  // makes the file with its table
    RawSqlite raw;
    int32_t i = 0;
    for (auto _ : state) {
        sqlite3_bind_text(raw.upsert, 1, kKey, -1, SQLITE_STATIC);
        sqlite3_bind_int(raw.upsert, 2, ++i);
        if (sqlite3_step(raw.upsert) != SQLITE_DONE) state.SkipWithError("write failed");
        sqlite3_reset(raw.upsert);
        if ((i & 1023) == 0) {
            state.PauseTiming();
            sqlite3_wal_checkpoint_v2(raw.db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            state.ResumeTiming();
        }
    }
}

void BM_StoreRead(benchmark::State& state) {
    auto store = OpenStore();
    (void)store->SetInt(kKey, 450);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(kKey));
}

void BM_RawRead(benchmark::State& state) {
    OpenStore()->SetInt(kKey, 450).ok();
    RawSqlite raw;
    for (auto _ : state) {
        sqlite3_bind_text(raw.select, 1, kKey, -1, SQLITE_STATIC);
        if (sqlite3_step(raw.select) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int(raw.select, 1));
        }
        sqlite3_reset(raw.select);
    }
}

// Writes as the game does them, keys spread over a table of a few hundred entries: the time
// each write holds the game thread, and the time until all 10,000 are committed.
void BM_WorstOf10000Writes(benchmark::State& state) {
    auto store = OpenStore();
    double worst = 0.0;
    double total = 0.0;
    double committed = 0.0;
    int overOneMs = 0;
    for (auto _ : state) {
        (void)store->Checkpoint();
        auto first = std::chrono::steady_clock::now();
        for (int i = 0; i < 10000; ++i) {
            std::string key = "Key" + std::to_string(i % 300);
            auto start = std::chrono::steady_clock::now();
            if (!store->SetInt(key, i).ok()) state.SkipWithError("write failed");
            double took =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
            worst = std::max(worst, took);
            overOneMs += took > 1000.0;
            total += took;
        }
        if (!store->Flush().ok()) state.SkipWithError("commit failed");
        committed +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first)
                .count();
    }
    state.counters["worst_us"] = worst;
    state.counters["over_1ms"] = overOneMs;
    state.counters["mean_us"] = total / (10000.0 * state.iterations());
    state.counters["all_committed_ms"] = committed / state.iterations();
}

}  // namespace

BENCHMARK(BM_StoreWrite);
BENCHMARK(BM_RawWrite);
BENCHMARK(BM_StoreRead);
BENCHMARK(BM_RawRead);
BENCHMARK(BM_WorstOf10000Writes)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
