#pragma once
// Pictures: a texture of the running game written as a PNG file, so a person can look at what
// the game painted (the windscreen's wipe mask) or at any texture of the catalogue.
//
//   picture WHAT NAME        (play script) writes WHAT as NAME.png into the --pictures folder
//                            (without one it only checks that WHAT is a texture)
//   --picture WHAT=FILE      (program option, repeatable) writes WHAT to FILE as the run ends
//
// WHAT is a texture's asset name (`WipeMask`) or a field path to a texture reference
// (`WiperOnMesh.wipeMask`). A script picks only a plain file name in the folder the command line
// gave; it cannot write anywhere else.

#include <string>

namespace app {

class Session;

// The texture WHAT names, written as a PNG to `file`; false with the reason in `error`.
bool WritePicture(Session& session, const std::string& what, const std::string& file, std::string& error);

// The program's --picture requests, as the session ends (errors go to the log).
void WriteRunPictures(Session& session);

// "" or why NAME is not a plain picture name (letters, digits, '-', '_', '.'; not starting with '.').
std::string CheckPictureName(const std::string& name);

}  // namespace app
