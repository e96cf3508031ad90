// The binding of the download library: loaded by full path only, all entry points required,
// 8-bit results widened with their sign, Init once and Destroy when the binding ends.

#include "main/history/deviceinterface.h"
#include "simulated_logger.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {
const std::string kLogger = "serial;4711\nfirmware;203\nresult;-8\n";
}

TEST(NewLoggerBinding, RefusesAMissingLibraryAndABareNameWithoutCallingAnything) {
    SimulatedLogger logger(kLogger);
    EXPECT_EQ(CreateDeviceInterface("/nonexistent/VireonSulm.so"), nullptr);

    // A library planted in the working folder is not loaded through a bare name.
    QTemporaryDir work;
    std::filesystem::copy_file(StandInLibrary(), work.path().toStdString() + "/VireonSulm.so");
    const auto oldDir = std::filesystem::current_path();
    std::filesystem::current_path(work.path().toStdString());
    EXPECT_EQ(CreateDeviceInterface("VireonSulm.so"), nullptr);
    std::filesystem::current_path(oldDir);

    EXPECT_TRUE(logger.Calls().empty());
}

TEST(NewLoggerBinding, RefusesALibraryLackingAnEntryPointTheProgramNeverCalls) {
    SimulatedLogger logger(kLogger);
    EXPECT_EQ(CreateDeviceInterface(PLOTMIRA_TOOLS_DIR "/VireonSulmNoDllVersion.so"), nullptr);
    EXPECT_TRUE(logger.Calls().empty());
}

TEST(NewLoggerBinding, InitialisesOnceWidensCodesWithTheirSignAndDestroysAtItsEnd) {
    SimulatedLogger logger(kLogger);
    auto binding = CreateDeviceInterface(StandInLibrary());
    ASSERT_NE(binding, nullptr);
    binding->ConnectSerial(1, 9600, 0, 0, 1, 300, 3);
    EXPECT_EQ(binding->GetDeviceSerialNumber(), 4711);
    EXPECT_EQ(binding->DownloadFlash(4711, logger.Folder().c_str(), false), -8);
    EXPECT_EQ(binding->DownloadWholeSD(4711, logger.Folder().c_str(), false), -8);
    binding.reset();
    const auto calls = logger.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "Init");
    EXPECT_EQ(calls.back(), "Destroy");
    EXPECT_EQ(logger.CountCalls("Init"), 1);
}

TEST(NewLoggerBinding, DefaultLibraryIsBesideTheRunningProgram) {
    const std::filesystem::path path = DeviceInterface::DefaultLibraryPath();
    EXPECT_TRUE(path.is_absolute());
    EXPECT_EQ(path.filename(), "VireonSulm.so");
    EXPECT_EQ(path.parent_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
}
