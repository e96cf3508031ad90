#pragma once

#include <string>
#include <vector>

// The models a user can choose: the names (file name less ".so") of the plug-ins in the plug-in
// folder whose DV_IsPlotmiraDLL answers true, sorted by name. Files that do not load, lack the
// marker or answer false are left out silently. The plug-ins loaded here stay loaded.
std::vector<std::string> DiscoverModels();
