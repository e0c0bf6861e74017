// The whole game from a fresh install, as `roadhaul autoplay --fresh` plays it: boot, intro,
// splash, menu, every level in turn, back to the menu. Reported as simulated game seconds per
// wall second of real time (the target is at least 5,000).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "bench/mission_world.h"
#include "app/mission/autoplay.h"
#include "state/statics.h"

namespace {

void BM_WholeGameFromFreshInstall(benchmark::State& state) {
  app::Options options;
  options.scenesDir = bench::ScenesDir();
  // The store on a memory file system when there is one: the figure is the game's, not the disk's
  // (the two fsyncs of the store's flush at exit cost tens of milliseconds on a busy shared disk).
  const std::filesystem::path room =
      std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  options.saveDir = room / ("roadhaul-bench-game-" + std::to_string(::getpid()));
  options.fresh = true;
  double simulated = 0;
  std::string last;
  for (auto _ : state) {
    statics::ResetStatics();
    std::ostringstream out;
    if (app::AutoplayFromLaunch(options, out) != 0) {
      state.SkipWithError("the whole-game autoplay did not get through");
      break;
    }
    // The last line: "[  494.78 s] menu: Pannel[1] Profile".
    const std::string text = out.str();
    const size_t open = text.rfind("\n[", text.size() - 2) + 1;
    simulated += std::stod(text.substr(open + 1));
    last = text.substr(open);
  }
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.SetLabel(last.substr(0, last.find('\n')));
  std::filesystem::remove_all(options.saveDir);
  statics::ResetStatics();
}
BENCHMARK(BM_WholeGameFromFreshInstall)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
