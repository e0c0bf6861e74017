/*
 * Turns a command line into one run of a subcommand and an exit code. Main declares the
 * subcommands, parses, and hands the filled Options to the function of the one that was given;
 * running a script or playing builds a Session and ends through FinishRun. Subcommands of other
 * modules wait in a list that has to be filled before Main walks it. When a report is asked for,
 * Main checks the target first, has the trace kept in memory during the run, and writes the page
 * afterwards.
 */
#include "app/harness/program.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/harness/command_line.h"
#include "app/harness/report.h"
#include "app/harness/script.h"
#include "app/harness/session.h"
#include "engine/core/printable.h"
#include "engine/data/asset.h"
#include "engine/data/input_file.h"
#include "engine/data/scene_file.h"
#include "engine/data/store.h"

namespace app {

namespace {
// The list is a static inside a function because registrars in other source files add to it while
// globals are being constructed, in no fixed order between files. The first caller constructs it,
// so it exists whenever it is needed.
std::vector<Subcommand>& Extra() {
  static std::vector<Subcommand> list;
  return list;
}

// Only binds names to the fields of `o`; the values arrive when Main parses, so `o` has to live
// until then.
void CommonOptions(CLI::App& sub, Options& o) {
  sub.add_option("--save", o.saveDir, "folder of the store file (default: $XDG_DATA_HOME/roadhaul or ~/.local/share/roadhaul)");
  sub.add_flag("--fresh", o.fresh, "start from an empty store, as a fresh install");
  sub.add_option("--fps", o.fps, "simulated frames per second")->check(CLI::Range(1, 1000));
  sub.add_option("--trace", o.traceFile, "write what changes, as JSON Lines, to this file");
  // The word is swapped for its enum value before it is stored, and an unknown word fails the
  // parse.
  sub.add_option("--trace-format", o.traceFormat, "jsonl (default) or chrome (the timeline format of trace viewers)")
      ->transform(CLI::CheckedTransformer(std::map<std::string, TraceFormat>{{"jsonl", TraceFormat::JsonLines}, {"chrome", TraceFormat::Chrome}}));
  sub.add_flag("--trace-extra", o.traceExtra, "also trace timed sequences, milestones and the player's position and speed every 0.25 s");
  sub.add_flag("--realtime", o.realtime, "pace frames to the wall clock");
  sub.add_option("--scenes", o.scenesDir, "the scene folder (default: see 'roadhaul --help')");
  sub.add_option("--pictures", o.picturesDir, "the folder a play script's `picture` command writes into");
  // Checks the shape only: `WipeMask`, `=a.png` and `WipeMask=` are refused, `WipeMask=a.png`
  // passes. An empty string from the checker means accepted. An empty value stops at the find
  // test, so front() and back() are not called on it.
  sub.add_option("--picture", o.pictures, "WHAT=FILE: write the texture WHAT (WipeMask, WiperOnMesh.wipeMask) as a PNG "
                 "to FILE when the run ends (repeatable)")
      ->check([](const std::string& v) { return v.find('=') == std::string::npos || v.front() == '=' || v.back() == '='
                                                    ? std::string("write WHAT=FILE") : std::string(); });
}
void ReportOption(CLI::App& sub, Options& o) {
  sub.add_option("--report", o.reportFile, "when it ends, write the run's report page (FILE.html: summary, timeline, map)");
}
}  // namespace

void AddSubcommand(Subcommand command) { Extra().push_back(std::move(command)); }

// Loads the whole scene folder without starting a game and collects the errors instead of stopping
// at the first one. Returns 0 with a count of what was loaded, or 1 with the errors on stderr.
int Check(const std::string& given) {
  std::string dir = given, notFound;
  // Without a folder given, the search supplies one; if that comes back empty too, `notFound`
  // holds the text to print.
  if (dir.empty() && (dir = FindScenesDir(&notFound).string()).empty()) {
    std::cerr << notFound;
    return 1;
  }
  eng::LoadErrors errors;
  eng::SceneFolder folder = eng::SceneFolder::Load(dir, errors);
  // Installing into a throwaway catalogue is done for its errors alone, and only when the load
  // itself reported none.
  if (errors.empty() && folder.assets) {
    eng::AssetCatalogue scratch;
    folder.assets->Install(scratch, errors);
  }
  // Reported only when nothing else went wrong, so a failed load is not also blamed on an empty
  // build list.
  if (errors.empty() && folder.scenes.empty()) errors.push_back({dir + "/build.json", "/scenes", "the build list is empty"});
  if (!errors.empty()) {
    std::cerr << eng::ToString(errors) << errors.size() << (errors.size() == 1 ? " error\n" : " errors\n");
    return 1;
  }
  size_t objects = 0;
  for (const auto& s : folder.scenes) objects += s.source->objectCount();
  std::cout << "ok: " << folder.scenes.size() << " scenes, " << objects << " objects, "
            << (folder.assets ? folder.assets->entries().size() : 0) << " assets\n";
  return 0;
}

// Only reads: a game running beside it may be writing the same file, and a broken file is
// reported, not moved aside (the next game that opens the store does that).
int PrintStore(const Options& options) {
  // Stands as the result when the file is missing or --fresh is given: an empty store is printed
  // and the exit code is 0.
  std::optional<eng::PersistentStore> store = eng::PersistentStore::InMemory();
  const std::filesystem::path file = options.storeFile();
  if (std::string why = options.CheckSaveDir(); !why.empty()) {
    std::cerr << "cannot read the store: " << why << "\n";
    return 1;
  }
  std::string bytes, why;
  // --fresh counts as a missing file, so the disk is not read.
  const eng::InputRead read = options.fresh ? eng::InputRead::kMissing : eng::ReadInputFile(file, bytes, why);
  if (read == eng::InputRead::kOk) store = eng::PersistentStore::FromText(bytes, &why);
  // Two ways to fail: the file could not be read, or its text did not make a store. A missing file
  // is neither.
  if (read == eng::InputRead::kFailed || !store) {
    std::cerr << "cannot read the store '" << eng::Printable(file.string()) << "': " << eng::Printable(why, 1000) << "\n";
    return 1;
  }
  // With `replace`, bytes that are not valid UTF-8 print as the replacement character; the
  // library's default would throw here.
  std::cout << store->ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return 0;
}

// The script is read in full before the Session is made, so an unreadable one returns 2 without
// starting a game.
int RunScriptFile(const Options& options, const std::string& script) {
  // A script may come down a pipe (run /dev/stdin); a folder or a missing file runs nothing.
  std::string text, why = "no such file";
  if (eng::ReadInputFile(script, text, why, {.allowStreams = true}) != eng::InputRead::kOk) {
    std::cerr << "cannot read the script '" << eng::Printable(script) << "': " << why << "\n";
    return 2;
  }
  Options withScript = options;
  // Lists the script among the files this run reads, as Main does on its own copy before it checks
  // the report path.
  withScript.readFiles.push_back(script);
  Session session(withScript);
  const int code = RunScript(session, text, eng::Printable(script), std::cout, std::cerr);
  return FinishRun(session, code, std::cerr);
}

int Play(const Options& options) {
  Session session(options);
  const int code = RunInteractive(session, std::cin, std::cout, ::isatty(STDIN_FILENO));
  return FinishRun(session, code, std::cerr);
}

int Main(int argc, char** argv) {
  CLI::App cli{"roadhaul: the driving game, played by script, autopilot or at a prompt", "roadhaul"};
  cli.require_subcommand(1);
  cli.set_version_flag("--version", VersionText(), "print the version and the commit built from");
  Options options;

  // A subcommand's options are built only when its name is on the command line (only then can it
  // run or print its help): building every subcommand's options was most of the program's start.
  const std::vector<std::string_view> words(argv + std::min(argc, 1), argv + argc);
  // Matches a word in any position, so `run play` also builds play's options. That costs a little
  // time and no more: the parse decides which subcommand runs.
  auto named = [&](std::string_view name) { return std::find(words.begin(), words.end(), name) != words.end(); };

  std::string checkDir;
  auto* check = cli.add_subcommand("check", "load and validate every scene of the build list");
  if (named("check")) {
    check->add_option("DIR", checkDir, "the scene folder (default: as for --scenes, see 'roadhaul --help')");
    check->add_option("--scenes", checkDir, "the same as DIR");
  }

  auto* store = cli.add_subcommand("store", "print the persistent store (JSON)");
  if (named("store")) CommonOptions(*store, options);

  std::string script;
  auto* run = cli.add_subcommand("run", "run a play script: exit 0 at its end, 1 at a failed command, 2 if malformed");
  if (named("run")) {
    run->add_option("SCRIPT", script, "the play script")->required();
    CommonOptions(*run, options);
    ReportOption(*run, options);
    // Passed as a function, so the command list is put together only when help is printed.
    run->footer([] { return "\nScript commands (one a line; # starts a comment):\n" + CommandsHelp(); });
  }

  auto* play = cli.add_subcommand("play", "play at an interactive prompt (the script commands, plus look)");
  if (named("play")) {
    CommonOptions(*play, options);
    play->footer([] { return "\nCommands (help at the prompt lists them too):\n" + CommandsHelp(); });
  }

  std::vector<std::pair<CLI::App*, const Subcommand*>> extra;
  // Sized once, before the loop: setup binds options to the addresses of these elements, and
  // growing the vector later would leave the parser writing to freed memory.
  std::vector<SubcommandArgs> extraArgs(Extra().size());
  for (size_t k = 0; k < Extra().size(); ++k) {
    const Subcommand& c = Extra()[k];
    auto* sub = cli.add_subcommand(c.name, c.help);
    if (named(c.name)) {
      CommonOptions(*sub, options);
      if (c.playsTheGame) ReportOption(*sub, options);
      if (c.setup) c.setup(*sub, extraArgs[k]);
    }
    extra.push_back({sub, &c});
  }

  cli.footer(HelpFooter());  // after the subcommands, which would inherit it
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return ReportParseError(cli, e, argc, argv);
  }
  if (*check) return Check(checkDir);
  if (*store) return PrintStore(options);
  // Lives in Main because options.keepTrace points to it during the run and WriteReport reads it
  // after the run.
  TraceRecords kept;
  if (!options.reportFile.empty()) {
    Options reads = options;
    // The script goes into the copy only; RunScriptFile adds it to the real options itself, and it
    // would be listed twice otherwise.
    if (*run) reads.readFiles.push_back(script);
    if (std::string why = reads.CheckWrittenFile(options.reportFile, "--report"); !why.empty()) {
      std::cerr << why << "\n";
      return 1;
    }
    // Opening for append shows before a long run that the file can be written, and leaves an old
    // report's content in place. A file that did not exist is created empty.
    if (!std::ofstream(options.reportFile, std::ios::app)) {
      std::cerr << "cannot write the report '" << eng::Printable(options.reportFile.string()) << "'\n";
      return 1;
    }
    options.keepTrace = &kept;
  }
  const int code = [&] {
    if (*run) return RunScriptFile(options, script);
    if (*play) return Play(options);
    for (size_t k = 0; k < extra.size(); ++k)
      if (*extra[k].first) return extra[k].second->run(options, extraArgs[k]);
    return 0;
  }();
  if (options.reportFile.empty()) return code;
  std::string command = "roadhaul", error;
  for (int i = 1; i < argc; ++i) command += std::string(" ") + argv[i];
  // BuildReport tests this text for the prefix `exit 0` to choose the colour of the result, so the
  // two have to change together.
  if (!WriteReport(options, kept, command, "exit " + std::to_string(code) + (code == 0 ? " (ok)" : " (failed)"),
                   options.reportFile, error)) {
    std::cerr << error << "\n";
    // A failed report turns a good run into 1 but does not hide the code of a failed run: 2 stays
    // 2.
    return code == 0 ? 1 : code;
  }
  return code;
}

}  // namespace app
