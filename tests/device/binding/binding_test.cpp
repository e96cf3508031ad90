/*
 * Calls each CallDv wrapper by model name against a temporary plug-in folder set up by
 * TestPluginFolder and checks the results, the -1 and untouched-buffer answers when a model,
 * export or marker is missing, the refusal of names that are not bare file names, the cutting of
 * texts to their width, and two threads loading at once. IsLoaded walks the objects loaded in the
 * process with dl_iterate_phdr, so a refused name can be shown to have loaded nothing.
 */
#include "main/device/plugin_binding.h"
#include "main/device/plugin_loader.h"
#include "plugin_folder.h"

#include <gtest/gtest.h>

#include <link.h>

#include <filesystem>
#include <string>
#include <thread>

namespace {

using F = TestPluginFolder;

// True when a shared object whose path contains `part` is loaded in this process.
bool IsLoaded(const std::string& part) {
    // Passes the searched text into the callback and carries the result back, since the callback
    // is a captureless lambda given only a void pointer.
    struct Search {
        const std::string* Part;
        bool Found = false;
    } search{&part};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            // dlpi_name is checked for null before a string is built from it; returning 0 lets the
            // walk go on over every loaded object.
            if (info->dlpi_name && std::string(info->dlpi_name).find(*s->Part) != std::string::npos)
                s->Found = true;
            return 0;
        },
        &search);
    return search.Found;
}

}  // namespace

TEST(PluginBinding, CallsReachTheModelsPlugin) {
    F folder({{F::Built("w571"), "w571.so"}, {F::Built("Vireon(Sulmara)"), "Vireon(Sulmara).so"}});
    std::string text = "old";
    CallDvGetDeviceParam("w571", 3, text);
    EXPECT_EQ(text, "SV2");
    EXPECT_EQ(CallDvGetDeviceChannelsNumber("Vireon(Sulmara)"), 216);
    EXPECT_EQ(CallDvGetOffSetReg("w571", "SV2"), 10);
    EXPECT_EQ(CallDvGetInitReg("w571"), 0);
    EXPECT_EQ(CallDvGetCommandType("w571", 0), 3);
    CallDvGetInputType("Vireon(Sulmara)", 19, text);
    EXPECT_EQ(text, "0-50mV");
    // The name is the file name exactly: no case folding.
    EXPECT_EQ(CallDvGetDeviceChannelsNumber("W571"), -1);
}

TEST(PluginBinding, AbsentModelFailsWithoutTouchingTheNameBuffer) {
    F folder;
    std::string text = "old";
    CallDvGetDeviceParam("w571", 1, text);
    EXPECT_EQ(text, "old");
    for (int result : {CallDvGetDeviceChannelsNumber("w571"), CallDvGetOffSetReg("w571", "PV"),
                       CallDvGetInitReg("w571"), CallDvGetCommandType("w571", 0)})
        EXPECT_EQ(result, -1);
    // Unlike the parameter text, the input type text is emptied when the model is absent.
    CallDvGetInputType("w571", 0, text);
    EXPECT_EQ(text, "");
}

TEST(PluginBinding, MissingExportLeavesTheBufferAndGivesMinusOne) {
    F folder({{F::TestPlugin("StubNoInputType"), "StubNoInputType.so"}});
    std::string text = "old";
    CallDvGetInputType("StubNoInputType", 0, text);
    EXPECT_EQ(text, "old");
    // StubNoInputType loads and answers the calls it exports; only the missing export fails.
    EXPECT_EQ(CallDvGetInitReg("StubNoInputType"), 5);  // the plug-in itself is there

    F other({{F::TestPlugin("NoMarker"), "NoMarker.so"}});
    // NoMarker is there as a file, but every call fails and leaves the buffer as it was.
    EXPECT_EQ(CallDvGetInitReg("NoMarker"), -1);
    CallDvGetDeviceParam("NoMarker", 1, text);
    EXPECT_EQ(text, "old");
}

TEST(PluginBinding, NamesThatAreNoBareFileNameAreRefusedWithoutLoading) {
    // Every refused name would reach a loadable copy of a plug-in if it were used as a path.
    F folder({{F::Built("w571"), "sub/EvilSub.so", true},
              {F::Built("w571"), ".EvilHidden.so", true},
              {F::Built("w571"), "EvilNul.so", true},
              {F::Built("w571"), "sub\\EvilBackslash.so", true}});
    F cwd({{F::Built("w571"), "EvilCwd.so", true}});
    SetPluginFolder(folder.Path());
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(cwd.Path());

    // The NUL name is 9 characters long, so a name cut at its NUL would be EvilNul, a file that is
    // there; the last name climbs out of the folder and back in to reach sub/EvilSub.
    const std::string refused[] = {"", "sub/EvilSub", ".EvilHidden", std::string("EvilNul\0x", 9),
                                   "sub\\EvilBackslash", "../" + std::filesystem::path(
                                   folder.Path()).filename().string() + "/sub/EvilSub"};
    for (const std::string& name : refused) {
        EXPECT_FALSE(IsBareModelName(name)) << name;
        EXPECT_EQ(CallDvGetDeviceChannelsNumber(name), -1) << name;
    }
    // A bare name is looked for in the plug-in folder only, never in the working directory.
    EXPECT_EQ(CallDvGetDeviceChannelsNumber("EvilCwd"), -1);
    std::filesystem::current_path(old);
    // None of the refused names, nor EvilCwd, loaded an Evil copy, by any path.
    EXPECT_FALSE(IsLoaded("Evil"));

    EXPECT_EQ(CallDvGetDeviceChannelsNumber("EvilNul"), 3);  // the same file by its bare name
    EXPECT_TRUE(IsLoaded("EvilNul"));
}

TEST(PluginBinding, TextsAreExactlyThePluginsTextCutToItsWidth) {
    F folder({{F::TestPlugin("Stub"), "Stub.so"}});
    std::string text = std::string(2000, 'x');
    // All 2000 characters of the buffer are replaced: the text is exactly the plug-in's, with no
    // old characters left after it.
    CallDvGetDeviceParam("Stub", 0, text);
    EXPECT_EQ(text, "3");
    CallDvGetInputType("Stub", 7, text);
    EXPECT_EQ(text, "An input type text longer ");  // 26 characters
}

TEST(PluginBinding, TwoThreadsLoadingAndCallingAtOnceGetTheSameAnswers) {
    // Fresh copies, so both threads race for the first load too.
    F folder({{F::Built("w571"), "w571.so", true},
              {F::Built("Pendix_Connect"), "Pendix_Connect.so", true},
              {F::Built("Vireon(Sulmara)"), "Vireon(Sulmara).so", true}});
    // Each thread makes 300 rounds of four calls and counts its wrong answers in its own counter,
    // so the two never write to the same int.
    auto work = [](int* failures) {
        std::string text;
        for (int i = 0; i < 300; ++i) {
            CallDvGetDeviceParam("Pendix_Connect", 34, text);
            *failures += text != "Digital IN 8 State";
            *failures += CallDvGetOffSetReg("w571", "SV2") != 10;
            *failures += CallDvGetDeviceChannelsNumber("Vireon(Sulmara)") != 216;
            CallDvGetInputType("w571", 6, text);
            *failures += text != "Pt100";
        }
    };
    int failures[2] = {0, 0};
    std::thread first(work, &failures[0]);
    std::thread second(work, &failures[1]);
    first.join();
    second.join();
    EXPECT_EQ(failures[0], 0);
    EXPECT_EQ(failures[1], 0);
}
