#pragma once

// Where the device-description plug-ins live and how a model name becomes a loaded plug-in.
//
// A model's plug-in is the file <model>.so in the plug-in folder. Model names come from settings
// and monitoring files, so only a bare name is ever bound (no '/', '\\', NUL, no leading '.', not
// empty); anything else is refused before any load attempt. The plug-in is loaded by its full path:
// neither the working directory nor the loader's search path is ever used.
//
// Loaded plug-ins stay loaded for the life of the process (keyed by full path), so the pointers
// handed out here stay valid. All functions are safe to call from several threads at once.

#include "platform/library.h"

#include <string>
#include <string_view>

inline constexpr std::string_view PluginSuffix = ".so";

// The plug-in folder: by default "plugins" beside the executable; tests point it elsewhere. The
// folder must be an absolute path (a relative one loads nothing).
void SetPluginFolder(const std::string& folder);
std::string PluginFolder();

bool IsBareModelName(std::string_view model);

// The loaded plug-in of the model, or nullptr when the name is refused, the file is not in the
// plug-in folder or it does not load. A failed load is tried again on the next call.
const Library* LoadPlugin(const std::string& model);
