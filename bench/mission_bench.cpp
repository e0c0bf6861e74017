// The mission's costs: one frame of the shipped mission scene while the truck drives in level 0
// (monitor, cameras, traffic, minimap, physics and every other component running), with the heap
// allocations it makes; and the whole level-0 autoplay as simulated seconds per wall second, both
// in process (after start-up) and as the program itself, from process start to exit.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <sstream>
#include <string>

#include "bench/mission_world.h"
#include "app/mission/autoplay.h"
#include "gameplay/gameplay.h"
#include "gameplay/player.h"
#include "stand_ins/ad_network.h"
#include "bench/allocation_counter.h"
#include "engine/engine.h"
#include "engine/data/scene_file.h"
#include "stand_ins/vehicle.h"
#include "state/keys.h"
#include "state/statics.h"



namespace {

// Level 0 with the truck boarded, its engine on, circling on the open ground by its parking place.
void BM_MissionFrameDrivingLevel0(benchmark::State& state) {
  statics::ResetStatics();
  eng::World world;
  if (!bench::StartMission(world, 0, state)) return;
  world.RunFor(10.5, bench::kFrame);
  Gameplay& g = *Gameplay::instance;
  g.Man_Setting();
  Player::Instance->Enginestart();
  world.RunFor(1.5, bench::kFrame);
  auto& hands = world.service<eng::DriverInput>();
  eng::Car& car = *g.Truck.Main_Player->Get<eng::Car>();
  hands.tilt = 1.0f;
  auto step = [&] {
    hands.gas = car.speed() < 30.0f ? 1.0f : 0.0f;
    world.Frame(bench::kFrame);
  };
  for (int i = 0; i < 600; ++i) step();  // settle: every list and heap at its working size

  const long long before = bench::allocations.load();
  for (auto _ : state) step();
  const double allocs = static_cast<double>(bench::allocations.load() - before);
  state.counters["allocs_per_frame"] = allocs / static_cast<double>(state.iterations());
  state.counters["speed_kmh"] = car.speed();
  if (!g.Truck.Ui->activeSelf() || g.Truck.Main_Player->position().z > 20.0f) state.SkipWithError("the truck left its circle");
  statics::ResetStatics();
}
BENCHMARK(BM_MissionFrameDrivingLevel0);

// `roadhaul autoplay --level 0` inside this process: opening the session (reading the scene files)
// to the complete panel and the end of the run (teardown, the store's write to the temp folder with
// its fsyncs). What the process around it costs is BM_AutoplayLevel0Process's minus this.
void BM_AutoplayLevel0(benchmark::State& state) {
  app::Options options;
  options.scenesDir = bench::ScenesDir();
  options.saveDir = std::filesystem::temp_directory_path() / ("roadhaul-bench-" + std::to_string(::getpid()));
  options.fresh = true;
  double simulated = 0;
  for (auto _ : state) {
    statics::ResetStatics();
    std::ostringstream out;
    if (app::Autoplay(options, std::string(scenes::kGamePlay), 0, out) != 0) {
      state.SkipWithError("autoplay did not complete level 0");
      break;
    }
    // The last line: "[   44.77 s] level complete".
    const std::string text = out.str();
    const size_t open = text.rfind('[');
    simulated += std::stod(text.substr(open + 1));
  }
  // A rate over real time (UseRealTime below): simulated seconds per wall-clock second.
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  std::filesystem::remove_all(options.saveDir);
  statics::ResetStatics();
}
BENCHMARK(BM_AutoplayLevel0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The roadhaul of the same build: beside this benchmark or one folder up; empty when missing.
std::string ProgramPath() {
  const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  for (const std::filesystem::path& exe : {here / "roadhaul", here.parent_path() / "roadhaul"})
    if (std::filesystem::exists(exe)) return exe.string();
  return {};
}

// Runs `args` (the program first) as its own process once an iteration, its standard output into
// `log`, and sets each iteration's time to the wall time from spawning it to its exit. The
// counters give the spread of those times (the machine is shared, so a mean alone misleads):
// wall_ms_min, wall_ms_median and wall_ms_p90. False, with the benchmark skipped, when the program
// did not start or did not exit 0.
bool TimeProcess(benchmark::State& state, std::vector<std::string> args, const std::string& log) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<double> walls;
  bool ok = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), ::environ) != 0) {
      state.SkipWithError("could not start the program");
      ok = false;
      break;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed");
      ok = false;
      break;
    }
    state.SetIterationTime(wall);
    walls.push_back(wall);
  }
  posix_spawn_file_actions_destroy(&quiet);
  if (!ok || walls.empty()) return false;
  std::sort(walls.begin(), walls.end());
  auto at = [&](double q) { return walls[static_cast<size_t>(q * static_cast<double>(walls.size() - 1) + 0.5)] * 1e3; };
  state.counters["wall_ms_min"] = walls.front() * 1e3;
  state.counters["wall_ms_median"] = at(0.5);
  state.counters["wall_ms_p90"] = at(0.9);
  return true;
}

// The program as a player's shell runs it: `roadhaul autoplay --fresh --save D --start 5_GamePlay
// --level 0`, wall time from spawning the process to its exit (loading, start-up, scene parsing,
// the store's write with its fsyncs, and exit included). Every run starts from an empty store and
// writes D/store.json over the last run's, as a player who runs it again would. D is in the temp
// folder (on disk, the figure of the goal), or on a memory file system where there is one, which
// leaves out the wait for the disk.
// sim_s_per_wall_s: game seconds played per wall second of the median run.
void BM_AutoplayLevel0Process(benchmark::State& state, bool saveInMemory) {
  const std::string program = ProgramPath();
  if (program.empty()) {
    state.SkipWithError("no roadhaul beside this benchmark or one folder up");
    return;
  }
  const std::filesystem::path room = saveInMemory && std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  const std::string save = (room / ("roadhaul-bench-proc-" + std::to_string(::getpid()))).string();
  const std::string log = save + ".out";
  const bool ok = TimeProcess(state, {program, "autoplay", "--fresh", "--save", save, "--start", "5_GamePlay",
                                      "--level", "0", "--scenes", bench::ScenesDir()}, log);
  // Every run plays the same game time; the last run's last line says how much.
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t open = text.rfind('[');
  const double simulated = open == std::string::npos ? 0.0 : std::stod(text.substr(open + 1));
  std::filesystem::remove_all(save);
  std::filesystem::remove(log);
  if (!ok) return;
  state.counters["game_s"] = simulated;
  state.counters["sim_s_per_wall_s"] = simulated / (state.counters["wall_ms_median"] / 1e3);
}
BENCHMARK_CAPTURE(BM_AutoplayLevel0Process, save_on_disk, false)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_AutoplayLevel0Process, save_in_memory, true)->Unit(benchmark::kMillisecond)->UseManualTime();

// The floor under the figure above: `roadhaul --version`, a process that loads, runs its static
// set-up (every component, command and look registration), reads its command line and exits.
void BM_ProgramStartAndExit(benchmark::State& state) {
  const std::string program = ProgramPath();
  if (program.empty()) {
    state.SkipWithError("no roadhaul beside this benchmark or one folder up");
    return;
  }
  const std::string log = (std::filesystem::temp_directory_path() / ("roadhaul-bench-version-" + std::to_string(::getpid()))).string();
  TimeProcess(state, {program, "--version"}, log);
  std::filesystem::remove(log);
}
BENCHMARK(BM_ProgramStartAndExit)->Unit(benchmark::kMillisecond)->UseManualTime();

// The store's write at the end of a run: a level-0 run's three keys, one changed, written with
// the temporary file, its fsync, the rename over the last file and the folder's fsync, as Flush()
// always does (wall time; most of it waits for the disk).
void BM_StoreFlush(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("roadhaul-bench-store-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  eng::PersistentStore store = eng::PersistentStore::Open(dir / "store.json", true);
  store.SetInt(keys::kFor1Animation, 1);
  store.SetInt("Profile", 1);
  int32_t n = 0;
  for (auto _ : state) {
    store.SetInt("level0", ++n);
    if (!store.Flush()) {
      state.SkipWithError("the store could not be written");
      break;
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreFlush)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
