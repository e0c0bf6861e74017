/*
 * Builds the version and help texts and turns the parser's errors into messages. ReportParseError
 * goes by how far parsing got: a help or version request is answered as such, an error before any
 * subcommand is put down to the first word, and a later one is reported under the subcommand's
 * name.
 */
#include "app/harness/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string_view>

#include "app/harness/build_info.h"

namespace app {

std::string VersionText() {
  std::string text = std::string("roadhaul ") + build::kVersion;
  // An empty commit string stands for an unknown commit and leaves the brackets out.
  if (*build::kCommit) text += std::string(" (commit ") + build::kCommit + ")";
  return text;
}

std::string HelpFooter() {
  return "The scene folder: --scenes DIR; else $ROADHAUL_SCENES; else ./scenes when it holds build.json;\n"
         "else <prefix>/share/roadhaul/scenes beside <prefix>/bin/roadhaul; else, for a program run from\n"
         "its build folder, the source tree's scenes.\n\n"
         "The store: DIR/store.json with --save DIR; else $XDG_DATA_HOME/roadhaul/store.json; else\n"
         "~/.local/share/roadhaul/store.json.\n\n"
         "Exit status: 0 when the subcommand did what it was asked; 1 when a check, a script command or a\n"
         "level failed, or the store or the scenes could not be read; 2 for a usage error or a malformed\n"
         "script; 3 when a run's store or trace could not be written. 'roadhaul SUBCOMMAND --help'\n"
         "describes each subcommand.";
}

namespace {
std::string SubcommandNames(const CLI::App& cli) {
  std::string names;
  // With a filter that accepts everything, CLI11 lists the subcommands that are defined; the call
  // without a filter, used below, lists those found on the command line.
  for (const CLI::App* sub : cli.get_subcommands([](const CLI::App*) { return true; }))
    names += (names.empty() ? "" : ", ") + sub->get_name();
  return names;
}
}  // namespace

int ReportParseError(CLI::App& cli, const CLI::ParseError& e, int argc, char** argv) {
  // CLI11 reports --help and --version as exceptions too, with exit code 0; exit() prints their
  // text and returns that code.
  if (e.get_exit_code() == 0) return cli.exit(e);  // --help, --version
  std::vector<CLI::App*> chosen = cli.get_subcommands();
  if (chosen.empty()) {
    // Before any subcommand: the first word is the one at fault.
    std::string_view first = argc > 1 ? argv[1] : "";
    // With no words at all argc is 1 and first stays empty, which leads to the message that a
    // subcommand is required.
    if (first.empty())
      std::cerr << "roadhaul: a subcommand is required (" << SubcommandNames(cli) << ")\n";
    else if (first.front() == '-')
      std::cerr << "roadhaul: unknown option '" << first << "'\n";
    else
      std::cerr << "roadhaul: unknown subcommand '" << first << "' (the subcommands: " << SubcommandNames(cli)
                << ")\n";
    std::cerr << "Run 'roadhaul --help' for the usage.\n";
    return kUsageError;
  }
  const std::string name = chosen.back()->get_name();
  std::cerr << "roadhaul " << name << ": " << e.what() << "\n"
            << "Run 'roadhaul " << name << " --help' for its usage.\n";
  return kUsageError;
}

}  // namespace app
