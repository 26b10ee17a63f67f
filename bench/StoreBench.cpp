// Saved-data speed: the latency of a durable Set (every one committed to the WAL before it
// returns) as a distribution over 10,000 Sets, the cost of a Sync afterwards, and Get.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Owns one unique temporary folder. Callers declare it before the store that writes there, so it
// is destroyed after the store and the folder outlives the save file's use.
class BenchDir {
 public:
  BenchDir() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string. If it fails, path
    // stays empty and the destructor removes nothing.
    std::string pattern = (fs::temp_directory_path() / "rigrun-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  fs::path path;
};

// Keys shaped like the game's own.
std::vector<std::string> GameKeys(int count) {
  std::vector<std::string> keys;
  const char* types[] = {"EASY", "HARD", "FREE"};
  // Each pass adds three keys, so the list can overshoot and is cut afterwards: for 10,000 it
  // takes 3,334 passes, giving 10,002 keys. The number in each key keeps them all distinct.
  for (int i = 0; static_cast<int>(keys.size()) < count; ++i) {
    std::string n = std::to_string(i);
    keys.push_back(std::string(types[i % 3]) + "Level" + n + "Unlocked");
    keys.push_back(std::string(types[i % 3]) + "Level" + n + "TimeCompleted");
    keys.push_back("Vehicle" + n + "Unlocked");
  }
  keys.resize(static_cast<size_t>(count));
  return keys;
}

constexpr int kSets = 10000;

// Counts for the calling thread alone, since it started; a caller takes the difference of two
// readings.
long InvoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nivcsw;
}

// Times each of kSets Sets on a fresh save file and reports the distribution in microseconds.
void RunDurableSets(benchmark::State& state, const std::function<void(rr::KeyValueStore&, int)>& set) {
  // Sized once, outside the timed part, so storing a sample never allocates between two Sets.
  std::vector<double> micros(kSets);
  for (auto _ : state) {
    state.PauseTiming();
    BenchDir dir;
    rr::Log log;
    rr::SqliteKeyValueStore store(dir.path / "save.db", log);
    if (!store.IsPersistent()) {
      state.SkipWithError("cannot open the save file");
      return;
    }
    const long switchesBefore = InvoluntarySwitches();
    state.ResumeTiming();
    for (int i = 0; i < kSets; ++i) {
      // Each Set gets its own clock readings, because the benchmark's total would only give a mean
      // and hide the slow tail.
      auto start = Clock::now();
      set(store, i);
      micros[static_cast<size_t>(i)] = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    state.PauseTiming();
    const long switches = InvoluntarySwitches() - switchesBefore;
    auto t0 = Clock::now();
    // Timing is paused here, so the Sync shows up only in its own counter and not in the time of
    // the Sets.
    store.Sync();
    double syncMicros = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    std::sort(micros.begin(), micros.end());
    // Reads a quantile by index and relies on the sort above. With 10,000 samples, 0.99 gives
    // 9899.01, cut to index 9899, and 0.999 gives index 9989.
    auto at = [&](double q) { return micros[static_cast<size_t>(q * (kSets - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
    state.counters["over_1ms"] = static_cast<double>(std::count_if(micros.begin(), micros.end(), [](double m) { return m > 1000.0; }));
    state.counters["sync_after_us"] = syncMicros;
    // Times the thread was taken off the CPU during the Sets: on a busy machine the largest
    // latencies are these, not the store.
    state.counters["preempted"] = static_cast<double>(switches);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSets);
}

void BM_DurableSetInt(benchmark::State& state) {
  auto keys = GameKeys(300);
  // 10,000 Sets over 300 keys write each key 33 or 34 times, so after the first 300 they are
  // updates of existing keys. The value i differs every time.
  RunDurableSets(state, [&](rr::KeyValueStore& s, int i) { s.SetInt(keys[static_cast<size_t>(i) % keys.size()], i); });
}
// One iteration is already 10,000 Sets; the five repetitions each start from a new folder and show
// the spread between runs.
BENCHMARK(BM_DurableSetInt)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_DurableSetFloat(benchmark::State& state) {
  auto keys = GameKeys(300);
  RunDurableSets(state,
                 [&](rr::KeyValueStore& s, int i) { s.SetFloat(keys[static_cast<size_t>(i) % keys.size()], i * 0.25f); });
}
BENCHMARK(BM_DurableSetFloat)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_DurableSetString(benchmark::State& state) {
  auto keys = GameKeys(300);
  // A changed value each time: SQLite skips the page write when a row is rewritten unchanged.
  std::vector<std::string> values;
  // Built before the timed run, so that the Sets don't pay for formatting. The 48 extra characters
  // make each value longer than a bare name.
  for (int i = 0; i < kSets; ++i) values.push_back("Truck name " + std::to_string(i) + std::string(48, 'v'));
  RunDurableSets(state, [&](rr::KeyValueStore& s, int i) {
    s.SetString(keys[static_cast<size_t>(i) % keys.size()], values[static_cast<size_t>(i)]);
  });
}
BENCHMARK(BM_DurableSetString)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

// Every Set a key the file has not seen: the table grows to 10,000 rows.
void BM_DurableSetNewKeys(benchmark::State& state) {
  // As many keys as Sets, so the index needs no wrapping and no key comes up twice.
  auto keys = GameKeys(kSets);
  RunDurableSets(state, [&](rr::KeyValueStore& s, int i) { s.SetInt(keys[static_cast<size_t>(i)], i); });
}
BENCHMARK(BM_DurableSetNewKeys)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

// Get against a save of 1,000 keys, each a different one in turn.
template <class Read>
void RunGets(benchmark::State& state, rr::KeyValueStore& store, Read read) {
  // Filling the store comes before the benchmark loop and is not timed. Each key holds an int, and
  // the same key with "Name" added holds a string, which is what the string benchmark reads.
  auto keys = GameKeys(1000);
  for (size_t i = 0; i < keys.size(); ++i) {
    store.SetInt(keys[i], static_cast<int>(i));
    store.SetString(keys[i] + "Name", "truck " + std::to_string(i));
  }
  size_t i = 0;
  for (auto _ : state) {
    read(store, keys[i]);
    i = (i + 1) % keys.size();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SqliteGetInt(benchmark::State& state) {
  BenchDir dir;
  rr::Log log;
  rr::SqliteKeyValueStore store(dir.path / "save.db", log);
  // DoNotOptimize keeps the compiler from dropping a read whose result is otherwise unused.
  RunGets(state, store, [](rr::KeyValueStore& s, const std::string& k) { benchmark::DoNotOptimize(s.GetInt(k, 0)); });
}
BENCHMARK(BM_SqliteGetInt)->Unit(benchmark::kNanosecond);

void BM_SqliteGetString(benchmark::State& state) {
  BenchDir dir;
  rr::Log log;
  rr::SqliteKeyValueStore store(dir.path / "save.db", log);
  // The key is joined with its suffix inside the timed call, so the figure includes building that
  // string.
  RunGets(state, store, [](rr::KeyValueStore& s, const std::string& k) {
    benchmark::DoNotOptimize(s.GetString(k + "Name", ""));
  });
}
BENCHMARK(BM_SqliteGetString)->Unit(benchmark::kNanosecond);

void BM_SqliteGetAbsent(benchmark::State& state) {
  BenchDir dir;
  rr::Log log;
  rr::SqliteKeyValueStore store(dir.path / "save.db", log);
  // No stored key ends in "Absent", so every lookup misses. As with the string reads, joining the
  // key is part of the time.
  RunGets(state, store,
          [](rr::KeyValueStore& s, const std::string& k) { benchmark::DoNotOptimize(s.GetFloat(k + "Absent", 1.0f)); });
}
BENCHMARK(BM_SqliteGetAbsent)->Unit(benchmark::kNanosecond);

// The same keys and loop as BM_SqliteGetInt on the in-memory store, so the gap between the two is
// the cost of the SQLite store.
void BM_MemoryGetInt(benchmark::State& state) {
  rr::MemoryKeyValueStore store;
  RunGets(state, store, [](rr::KeyValueStore& s, const std::string& k) { benchmark::DoNotOptimize(s.GetInt(k, 0)); });
}
BENCHMARK(BM_MemoryGetInt)->Unit(benchmark::kNanosecond);

}  // namespace
