#pragma once
// What the build knew about itself, written by cmake/build_info.cmake at every build.

namespace app::build {

extern const char* const kVersion;    // the project's version
extern const char* const kCommit;     // the git commit built from ("-dirty" with local edits); "" when unknown
extern const char* const kSourceDir;  // the source tree
extern const char* const kBinaryDir;  // the build folder

}  // namespace app::build
