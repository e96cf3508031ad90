#pragma once

#include <optional>
#include <string>

// The folders the programs keep their files in. Paths are file-system paths (UTF-8 std::string).
//
// A Windows program kept its own files beside its executable; here each program has a per-user
// folder below the config folder (XDG_CONFIG_HOME, ~/.config by default):
//   Plotmira -> <config>/Kelvane/Plotmira/      Vironde -> <config>/Kelvane/Vironde/
// Files a program writes beside itself (Preferencias.ini, Plotmira.ini, PictureTemp.bmp) live in
// that folder. Files it only reads (Language.trl, VIRQ.TRL, help, videos, pictures) are looked up
// there first, then beside the executable, so a user's own copy wins over the installed one.
enum class AppProgram { Plotmira, Vironde };

namespace AppPaths {

// The program's per-user folder, with a trailing '/'. Created when missing.
std::string UserFolder(AppProgram program);

// The path of a file the program writes beside itself: in its per-user folder (created when missing).
std::string WritableFile(AppProgram program, const std::string& fileName);

// A file the program only reads: the per-user folder first, then the executable's folder; nothing
// when neither holds it.
std::optional<std::string> FindReadableFile(AppProgram program, const std::string& fileName);

// The folder of the running executable, with a trailing '/'.
std::string ExecutableFolder();
// Tests point the executable folder elsewhere; an empty text returns to the real one.
void SetExecutableFolder(const std::string& folder);

// The device-description plug-ins: plugins/ beside the main executable, with a trailing '/'.
std::string PluginFolder();

// The user's local application data folder (XDG_DATA_HOME, ~/.local/share by default), with a
// trailing '/'.
std::string LocalAppDataFolder();

}  // namespace AppPaths
