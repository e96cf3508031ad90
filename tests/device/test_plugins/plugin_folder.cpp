/*
 * Builds a throwaway plug-in folder from linked or copied files, points the plug-in loader at it
 * while the object lives, and on destruction points the loader back at the built plug-in folder.
 * The static helpers build source paths from the two build folders.
 */
#include "plugin_folder.h"

#include "main/device/plugin_loader.h"

#include <filesystem>

TestPluginFolder::TestPluginFolder(const std::vector<File>& files) {
    for (const File& file : files)
        Add(file);
    SetPluginFolder(Path());
}

// Resets to the built plug-in folder, not to whatever folder was set before construction.
TestPluginFolder::~TestPluginFolder() { SetPluginFolder(BUILT_PLUGIN_DIR); }

void TestPluginFolder::Add(const File& file) const {
    const std::filesystem::path target = std::filesystem::path(Path()) / file.Name;
    std::filesystem::create_directories(target.parent_path());
    // Both calls throw std::filesystem::filesystem_error when the target already exists, so each
    // Name can be placed only once per folder.
    if (file.Copy)
        std::filesystem::copy_file(file.Source, target);
    else
        std::filesystem::create_symlink(file.Source, target);
}

std::string TestPluginFolder::Built(const std::string& model) {
    return std::string(BUILT_PLUGIN_DIR) + "/" + model + ".so";
}

std::string TestPluginFolder::TestPlugin(const std::string& name) {
    return std::string(TEST_PLUGIN_DIR) + "/" + name + ".so";
}
