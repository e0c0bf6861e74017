#pragma once
// The roadhaul program: `check`, `store`, `run`, `play`, and subcommands that other modules add
// (the mission module's `autoplay`):
//
//   namespace {
//   const app::SubcommandRegistrar kAutoplay({"autoplay", "play from the boot scene through every level",
//       [](CLI::App& sub, app::SubcommandArgs& args) { sub.add_option("--levels", args.number, "..."); },
//       [](const app::Options& options, const app::SubcommandArgs& args) { ...; return 0; }});
//   }
//
// Every subcommand takes the common options (--save, --fresh, --fps, --trace, --trace-format,
// --trace-extra, --realtime, --scenes) and answers --help; one that plays the game takes --report.

#include <functional>
#include <string>
#include <vector>

#include "app/harness/options.h"

namespace CLI {
class App;
}

namespace app {

// Room for a subcommand's own options.
struct SubcommandArgs {
  std::vector<std::string> words;
  std::string text;
  double number = 0;
  int whole = 0;
  bool flag = false;
};

struct Subcommand {
  std::string name;
  std::string help;
  // Adds the subcommand's own options; may be null. Called only when the subcommand's name is on
  // the command line, so it sets up options and their defaults and nothing else.
  std::function<void(CLI::App&, SubcommandArgs&)> setup;
  std::function<int(const Options&, const SubcommandArgs&)> run;
  bool playsTheGame = true;  // takes --report (the run's page, written when it ends)
};
void AddSubcommand(Subcommand command);
struct SubcommandRegistrar {
  explicit SubcommandRegistrar(Subcommand c) { AddSubcommand(std::move(c)); }
};

int Main(int argc, char** argv);

// The subcommands themselves, for tests.
int Check(const std::string& dir);  // empty: FindScenesDir()
int PrintStore(const Options& options);
int RunScriptFile(const Options& options, const std::string& script);
int Play(const Options& options);

}  // namespace app
