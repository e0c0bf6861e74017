/*
 * Saves textures of the running world as PNG files, either for a script's picture command or for
 * the requests listed in the session's options. Both ways go through WritePicture, which looks the
 * texture up with FindTexture and hands it to Graphics::SavePng. A failure comes back as text in
 * `error`: the command turns it into a failed result, while WriteRunPictures logs it and goes on
 * with the next request.
 */
#include "app/harness/picture.h"

#include <filesystem>
#include <system_error>

#include "app/harness/command_words.h"
#include "app/harness/session.h"
#include "engine/data/asset.h"
#include "engine/inspect/field_path.h"
#include "engine/services/graphics.h"
#include "engine/services/texture.h"

namespace app {
namespace {

const eng::Texture* FindTexture(Session& s, const std::string& what, std::string& error) {
  eng::World& w = s.world();
  // The catalogue comes first, so a word that is both an asset name and a path means the asset.
  if (const eng::Texture* t = eng::Texture::Find(w.service<eng::AssetCatalogue>(), what)) return t;
  std::string pathError;
  auto v = eng::ResolvePath(w, what, pathError);
  if (!v) {
    error = "'" + what + "' is neither a texture of the catalogue nor a path: " + pathError;
    return nullptr;
  }
  if (v->kind == eng::PathValue::Kind::Field && v->type && v->type->kind == eng::FieldKind::AssetRef) {
    // The cast gives null for an empty reference as well as for an asset of another type, so both
    // end in the message below.
    if (auto* t = dynamic_cast<const eng::Texture*>(v->type->getRef(v->address))) return t;
    error = "'" + what + "' holds no texture";
    return nullptr;
  }
  error = "'" + what + "' is not a texture reference";
  return nullptr;
}

}  // namespace

std::string CheckPictureName(const std::string& name) {
  if (name.empty() || name.size() > 100) return "a picture name has 1 to 100 characters";
  if (name[0] == '.') return "a picture name does not start with '.'";
  for (char c : name) {
    // With no '/' allowed and no leading '.', the name cannot lead out of the pictures folder.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
    if (!ok) return "'" + name + "' is not a plain picture name (letters, digits, '-', '_', '.')";
  }
  return "";
}

bool WritePicture(Session& s, const std::string& what, const std::string& file, std::string& error) {
  const eng::Texture* t = FindTexture(s, what, error);
  if (!t) return false;
  if (!eng::Graphics::SavePng(*t, file)) {
    error = "the picture '" + file + "' could not be written";
    return false;
  }
  return true;
}

void WriteRunPictures(Session& s) {
  if (s.options().pictures.empty() || !s.launched()) return;
  for (const std::string& request : s.options().pictures) {
    // The split is at the first '=', so WipeMask=a=b.png writes the texture WipeMask to the file
    // a=b.png.
    const size_t eq = request.find('=');
    std::string error;
    if (!WritePicture(s, request.substr(0, eq), request.substr(eq + 1), error))
      eng::Log::Error("--picture " + request + ": " + error);
  }
}

namespace {

CommandResult Picture(Session& s, const Args& a) {
  if (CommandResult r = Launched(s); Failed(r)) return r;
  std::string error;
  if (!FindTexture(s, a[0], error)) return CommandResult::Fail(error);
  std::string name = a[1];
  // The length test comes first because size() - 4 would wrap round for a shorter name. Both wipe
  // and wipe.png end up as wipe.png.
  if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) name += ".png";
  // Without a folder the script still checks what it names, and says where the picture would go.
  const std::filesystem::path& dir = s.options().picturesDir;
  if (dir.empty()) return CommandResult::Ok("picture " + name + " not written: run with --pictures DIR");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The error code is tested rather than the return value, which is also false when the folder
  // already exists.
  if (ec) return CommandResult::Fail("the picture folder '" + dir.string() + "' cannot be made: " + ec.message());
  if (!WritePicture(s, a[0], (dir / name).string(), error)) return CommandResult::Fail(error);
  return CommandResult::Ok();
}

const ScriptCommandRegistrar kPicture({.name = "picture",
  .usage = "picture WHAT NAME",
  .help = "write a texture (an asset name such as WipeMask, or a path such as WiperOnMesh.wipeMask) as NAME.png "
          "into the --pictures folder",
  .check = [](const Args& a) -> std::string {
    // Picture reads a[0] and a[1] without counting them, so it relies on this check for exactly
    // two words.
    if (std::string c = Count(a, 2, 2); !c.empty()) return c;
    return CheckPictureName(a[1]);
  },
  .run = Picture});

}  // namespace
}  // namespace app
