// A save of 300 keys in the SQLite store, shaped like the game's (levels
// and exponents as ints, stored doubles as round-trip texts, timers as
// floats), every value changed:
//
//   BM_PrefsCommit300Keys          what the commit costs the frame it ends:
//                                  handing the changes to the writer thread
//   BM_PrefsCommitAndFlush300Keys  the commit until it is on disk (what a
//                                  pause or a quit waits for)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

constexpr int kItems = 60;  // five keys each: 300 keys

void WriteSave(SqlitePrefsStore& store, std::int64_t round) {
  char text[32];
  for (int item = 0; item < kItems; ++item) {
    const std::string id = "Scenario" + std::to_string(item);
    const auto seed = static_cast<double>(round * kItems + item);
    store.Set(id + "lvl", static_cast<std::int32_t>(round + item));
    store.Set(id + "zzo", static_cast<std::int32_t>((round + item) % 7));
    std::snprintf(text, sizeof text, "%.17G", 1.0 / 3.0 * seed + 0.1);
    store.Set(id + "val", std::string(text));
    std::snprintf(text, sizeof text, "%.17G", seed * 1.07);
    store.Set(id + "val_inc", std::string(text));
    store.Set(id + "_time", static_cast<float>(seed) * 0.25f);
  }
}

void CommitRounds(benchmark::State& state, bool wait) {
  std::random_device entropy;
  const fs::path dir = fs::temp_directory_path() /
                       ("garrison-prefs-bench-" + std::to_string(getpid()) + "-" + std::to_string(entropy()));
  fs::create_directories(dir);
  {
    SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(dir / kPrefsFileName);
    if (!opened.store) {
      state.SkipWithError(opened.error.c_str());
    } else {
      std::int64_t round = 0;
      for (auto _ : state) {
        WriteSave(*opened.store, ++round);
        const auto start = std::chrono::steady_clock::now();
        if (wait) {
          opened.store->Flush();
        } else {
          opened.store->Commit();
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
      }
      opened.store->Flush();
      if (opened.store->HasUnsavedChanges()) state.SkipWithError("a commit failed");
      opened.store->Close();
    }
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}
void BM_PrefsCommit300Keys(benchmark::State& state) {
  CommitRounds(state, false);
}
BENCHMARK(BM_PrefsCommit300Keys)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsCommitAndFlush300Keys(benchmark::State& state) {
  CommitRounds(state, true);
}
BENCHMARK(BM_PrefsCommitAndFlush300Keys)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace garrison
