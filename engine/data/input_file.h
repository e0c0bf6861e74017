#pragma once
// Reading a file the game was pointed at (a scene, the build list, the store, a play script)
// without trusting what sits at that path: a FIFO, a device or a folder is named as such and
// never opened for reading, so a wrong path cannot hang the program or read a device forever.

#include <filesystem>
#include <string>

namespace eng {

enum class InputRead { kOk, kMissing, kFailed };

struct InputReadOptions {
  bool allowStreams = false;  // also read a FIFO or a character device to its end (a script on a pipe)
};

// Reads the whole file into `bytes`. kMissing when nothing is there (or a parent is not a folder);
// kFailed with `error` ("it is a folder, not a regular file", "cannot open it: Permission denied").
InputRead ReadInputFile(const std::filesystem::path& path, std::string& bytes, std::string& error,
                        InputReadOptions options = {});

// "a folder", "a FIFO (named pipe)", "a device", "a socket", "a regular file", ... for `mode`
// as stat() reports it.
std::string FileKindName(unsigned mode);

}  // namespace eng
