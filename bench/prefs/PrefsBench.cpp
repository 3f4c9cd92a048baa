// The preference store against raw SQLite statements on the same file: a committed write and
// a read, the worst single write on the game thread across 10,000, and how far the writer thread
// falls behind the game under a burst of writes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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

// The writer's lag: for each write, the time from its queueing on the game thread until the
// writer thread has committed it. The game writes for one second at the argument's pace (60,000
// writes a second, a pace no game reaches, the one the store was once seen to fall 219 ms
// behind at; 6,000, still far more than a game writes), then
// 20,000 writes as fast as it can, with a scene change (a checkpoint queued behind the writes)
// every quarter of a second. A watcher thread spins on the committed count and notes the time
// of each change of it.
void BM_WriterLagUnderBurst(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto store = OpenStore();
    std::vector<double> lags;
    for (auto _ : state) {
        (void)store->Checkpoint();
        const uint32_t base = store->writerProgress().queued;
        const int kPaced = static_cast<int>(state.range(0)), kFlat = 20000,
                  kWrites = kPaced + kFlat;
        std::vector<Clock::time_point> queuedAt;
        queuedAt.reserve(kWrites);
        std::vector<std::pair<Clock::time_point, uint32_t>> seen;
        seen.reserve(1 << 22);
        std::atomic<bool> done{false};
        std::thread watcher([&] {
            uint32_t last = 0;
            for (bool end = false; !end;) {
                end = done.load(std::memory_order_acquire);
                uint32_t committed = store->writerProgress().committed - base;
                if (committed != last || end) seen.emplace_back(Clock::now(), committed);
                last = committed;
            }
        });
        const auto start = Clock::now();
        auto lastSceneChange = start;
        for (int i = 0; i < kWrites; ++i) {
            if (i < kPaced) {
                const auto due = start + std::chrono::nanoseconds(1000000000LL * i / kPaced);
                while (Clock::now() < due) {
                }
            }
            const auto now = Clock::now();
            if (now - lastSceneChange > std::chrono::milliseconds(250)) {
                store->QueueCheckpoint();
                lastSceneChange = now;
            }
            if (!store->SetInt("Key" + std::to_string(i % 300), i).ok()) {
                state.SkipWithError("write failed");
            }
            queuedAt.push_back(now);
        }
        // Everything committed without the game thread's help, then the watch ends.
        while (store->writerProgress().committed != store->writerProgress().queued) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        done = true;
        watcher.join();
        // Write i is change number `number[i]`, counting the checkpoints queued before it by the
        // same rule as above; each is matched to the first watch that saw it committed.
        std::vector<uint32_t> number;
        number.reserve(kWrites);
        {
            uint32_t n = 0;
            auto last = start;
            for (int i = 0; i < kWrites; ++i) {
                if (queuedAt[i] - last > std::chrono::milliseconds(250)) {
                    ++n;
                    last = queuedAt[i];
                }
                number.push_back(n++);
            }
        }
        size_t w = 0;
        for (int i = 0; i < kWrites; ++i) {
            while (w < seen.size() && seen[w].second <= number[i]) ++w;
            if (w == seen.size()) break;
            lags.push_back(
                std::chrono::duration<double, std::milli>(seen[w].first - queuedAt[i]).count());
        }
    }
    std::sort(lags.begin(), lags.end());
    auto at = [&](double q) {
        return lags.empty() ? 0.0 : lags[static_cast<size_t>(q * (lags.size() - 1))];
    };
    state.counters["lag_max_ms"] = lags.empty() ? 0.0 : lags.back();
    state.counters["lag_p99_ms"] = at(0.99);
    state.counters["lag_p50_ms"] = at(0.5);
    state.counters["over_10ms"] =
        static_cast<double>(lags.end() - std::upper_bound(lags.begin(), lags.end(), 10.0));
}

}  // namespace

BENCHMARK(BM_StoreWrite);
BENCHMARK(BM_RawWrite);
BENCHMARK(BM_StoreRead);
BENCHMARK(BM_RawRead);
BENCHMARK(BM_WorstOf10000Writes)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriterLagUnderBurst)
    ->Arg(60000)
    ->Arg(6000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
