#pragma once

// A plug-in folder with every delivered plug-in and the tests' stand-ins for the models whose
// plug-ins are not part of the suite; the program's plug-in folder while it lives.

#include "plugin_folder.h"

#include <string>
#include <vector>

inline std::vector<TestPluginFolder::File> ModelPluginFiles() {
    std::vector<TestPluginFolder::File> files;
    for (const char* model : {"Vireon(Sulmara)", "Pendix_Connect", "PendixVA", "CorvaneGPRS", "CorvaneModbus",
                              "TesselBLE", "w573_kuv", "w571", "w57x", "w7240", "wmoq"})
        files.push_back({TestPluginFolder::Built(model), std::string(model) + ".so"});
    for (const char* model : {"Pendix_4C", "KUV_Climate", "KUV_Air", "W572", "W572_KUV", "W57x_PID", "W7240KR", "WD392"})
        files.push_back({std::string(STANDIN_PLUGIN_DIR) + "/" + model + ".so", std::string(model) + ".so"});
    return files;
}

class ModelPluginFolder : public TestPluginFolder {
public:
    ModelPluginFolder() : TestPluginFolder(ModelPluginFiles()) {}
};
