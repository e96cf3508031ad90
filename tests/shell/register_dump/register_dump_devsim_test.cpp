// The dump window's press against devsim on a pseudo-terminal: the three files of a classic logger
// equal the texts expected from its registers, calibration words and memory.

#include "classic_logger_image.h"
#include "devsim_process.h"
#include "dump_fixture.h"
#include "main/device/modbus.h"
#include "platform/port_catalog.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include <gtest/gtest.h>

TEST(RegisterDumpDevsim, FilesOfALoggerEqualItsRegistersCalibrationAndMemory) {
    TempHome home;
    ScriptedUiScope ui;
    ClassicLoggerImage image;
    image.SetChannel(0, 1, 3, "Temp", "\xB0" "C");
    image.SetChannel(1, 2);
    image.SetMemorySize(6000);
    image.BeginAcquisition({2026, 3, 2, 8, 0, 0, 0}, true);
    // Channel 0 stores -i-1 and channel 1 stores i+7 at tick i: tick 0 gives -1 and 7, tick 1
    // gives -2 and 8. This gives the memory file distinct words of both signs.
    image.AddTicks(2000, [](int ch, int i) { return static_cast<int16_t>(ch == 0 ? -i - 1 : i + 7); });
    std::vector<uint16_t> calibration;
    // Even w gives 0x8000+w (0 gives 0x8000) and odd w gives 0xFFFF-w (1 gives 0xFFFE). All 76
    // words are negative as int16, so every calibration line takes the sign-extended FFFF form.
    for (int w = 0; w < 76; ++w)
        calibration.push_back(static_cast<uint16_t>(w % 2 ? 0xFFFF - w : 0x8000 + w));
    image.SetCalibration(calibration);

    // Slave 9 serves the image's registers and memory; ListedDevice below uses the same address,
    // and port 12 is mapped to the pty.
    DevsimProcess sim(DevsimProcess::Options().slave(9, image.RegisterMapText()).memory(image.MemoryImageBytes()));
    ASSERT_TRUE(sim.running()) << sim.error();
    ASSERT_TRUE(PortCatalog().assign(12, sim.ptyPath()));
    ASSERT_TRUE(OpenSerialLink(12, static_cast<int16_t>(57600)));
    ListedDevice device("Logger", 9);
    FakeDumpServices services;
    QTemporaryDir dir;
    // The dump writes three files into the temporary folder, pausing and restoring the acquisition
    // once each and ending with "Dump Finished".
    RunRegisterDump("Logger", "Vireon", services, dir.path().toStdString());
    CloseSerialLink();
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{"Dump Finished"});

    const auto regs = image.Registers();
    const auto memory = image.Memory();
    // Only the first WordsWritten memory words are expected, not the whole memory image.
    EXPECT_EQ(ReadWholeFile(dir.filePath(DumpCalibrationFile)), Lines({calibration.begin(), calibration.end()}));
    EXPECT_EQ(ReadWholeFile(dir.filePath(DumpMemoryFile)),
              Lines({memory.begin(), memory.begin() + image.WordsWritten()}));
    // The configuration file holds every register of the image, in order.
    EXPECT_EQ(ReadWholeFile(dir.filePath(DumpConfigurationFile)), Lines({regs.begin(), regs.end()}));
    EXPECT_EQ(services.pauses, 1);
    EXPECT_EQ(services.restores, 1);
}
