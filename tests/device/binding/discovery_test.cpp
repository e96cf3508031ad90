/*
 * DiscoverModels lists the model names of the plug-in folder. The first test shows that only
 * loadable top-level .so files with a true marker are listed, sorted in byte order, so upper-case
 * names come first, 'P' < 'V' < 'w', and PendixVA comes before Pendix_Connect because 'V' sorts
 * before '_'.
 */
#include "main/device/plugin_discovery.h"
#include "main/device/plugin_loader.h"
#include "plugin_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using F = TestPluginFolder;

TEST(PluginDiscovery, ListsPluginsWithATrueMarkerSortedByName) {
    F folder({{F::Built("w571"), "w571.so"},
              {F::Built("Vireon(Sulmara)"), "Vireon(Sulmara).so"},
              {F::Built("Pendix_Connect"), "Pendix_Connect.so"},
              {F::Built("w571"), ".hidden.so"},
              {F::Built("w571"), "sub/nested.so"},
              {F::Built("w571"), "w571.so.bak"},
              {F::TestPlugin("FalseMarker"), "FalseMarker.so"},
              {F::TestPlugin("NoMarker"), "NoMarker.so"}});
    // A text file and a directory named .so are skipped, like hidden, nested, .bak, false-marker
    // and marker-less entries.
    std::ofstream(folder.Path() + "/Text.so") << "no library";
    std::filesystem::create_directory(folder.Path() + "/Folder.so");

    EXPECT_EQ(DiscoverModels(), (std::vector<std::string>{"Pendix_Connect", "Vireon(Sulmara)", "w571"}));
}

TEST(PluginDiscovery, TheBuiltPluginsAreAllFound) {
    F folder;
    // The temporary folder is set up, then the plug-in folder is pointed at the build's plug-in
    // directory.
    SetPluginFolder(BUILT_PLUGIN_DIR);
    EXPECT_EQ(DiscoverModels(),
              (std::vector<std::string>{"CorvaneGPRS", "CorvaneModbus", "PendixVA", "Pendix_Connect",
                                        "TesselBLE", "Vireon(Sulmara)", "w571", "w573_kuv", "w57x",
                                        "w7240", "wmoq"}));
}

TEST(PluginDiscovery, AMissingFolderListsNothing) {
    F folder;
    // A folder that does not exist gives an empty list rather than an error.
    SetPluginFolder(folder.Path() + "/absent");
    EXPECT_TRUE(DiscoverModels().empty());
}
