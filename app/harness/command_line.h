#pragma once
// The command line's own answers: the version line, the top-level help's closing notes, and
// usage errors, each naming the word at fault and ending the program with kUsageError.

#include <string>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace app {

inline constexpr int kUsageError = 2;

// "roadhaul 0.1.0 (commit 1a2b3c4d5e6f)"; without the commit when the build did not know it.
std::string VersionText();
// Where the program looks for its files and what its exit codes mean, for `roadhaul --help`.
std::string HelpFooter();
// Prints what went wrong with the command line (or the help or version asked for) and returns
// the exit code: 0 for --help and --version, kUsageError for everything else.
int ReportParseError(CLI::App& cli, const CLI::ParseError& e, int argc, char** argv);

}  // namespace app
