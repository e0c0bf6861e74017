// `roadhaul report TRACE -o FILE.html`: the report page of a JSON Lines trace, made afterwards.
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/harness/program.h"
#include "app/harness/report.h"

namespace app {
namespace {

// CLI11 fills this while it parses the command line, and the run callback reads it afterwards.
// That callback is handed only Options and SubcommandArgs, so the two file names reach it through
// g_args.
struct ReportArgs {
  std::string trace;
  std::string output;
} g_args;

const SubcommandRegistrar kReport({
    "report", "make the report page (one HTML file, nothing fetched) of a JSON Lines trace",
    [](CLI::App& sub, SubcommandArgs&) {
      sub.add_option("TRACE", g_args.trace, "the trace, as written by --trace FILE")->required();
      sub.add_option("-o,--output", g_args.output, "the page to write (FILE.html)")->required();
    },
    [](const Options& options, const SubcommandArgs&) {
      TraceRecords records;
      // A copy, since options is const and the trace has to be in readFiles before
      // CheckWrittenFile runs on the same object.
      Options o = options;
      o.readFiles.push_back(g_args.trace);
      if (std::string why = o.CheckWrittenFile(g_args.output, "-o"); !why.empty()) {
        std::cerr << "report: " << why << "\n";
        return 1;
      }
      std::string error, warning;
      if (!ReadTrace(g_args.trace, records, o.fps, error, warning)) {
        std::cerr << "report: " << error << "\n";
        return 1;
      }
      // A warning does not stop the run: the page is still written, and the exit code stays 0
      // unless WriteReport fails.
      if (!warning.empty()) std::cerr << "report: " << warning << "\n";
      if (!WriteReport(o, records, "trace " + g_args.trace, "", g_args.output, error)) {
        std::cerr << "report: " << error << "\n";
        return 1;
      }
      return 0;
    },
    false});

}  // namespace
}  // namespace app
