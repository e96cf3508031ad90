/*
 * Tests the dump of a logger's three areas into files through a FakeLoggerLink. The fixture loads
 * 76 calibration words valued 1000+w, 201 registers valued 3r, a memory extent with pointer 5000
 * and size 100000, and 100000 memory words. Each test calls DumpLoggerRegisters with that link and
 * a temporary folder. It then counts lines in the files and inspects the link's request log by
 * kind: 'C' for calibration, 'M' for memory blocks and 'R' for register spans. FailWith injects an
 * error code per request. RunRegisterDump's refusals are tested with FakeDumpServices.
 */
#include "dump_fixture.h"
#include "fake_logger_link.h"
#include "main/device/link_state.h"
#include "scripted_ui_scope.h"

#include <gtest/gtest.h>

namespace {

class RegisterDump : public ::testing::Test {
protected:
    RegisterDump() {
        for (int w = 0; w < 76; ++w)
            link.Calibration[w] = static_cast<uint16_t>(1000 + w);
        for (int r = 0; r < 201; ++r)
            link.Registers[r] = static_cast<uint16_t>(r * 3);
        SetExtent(5000, 100000);
        link.Memory.assign(100000, 0x1234);
    }
    // Splits each 32-bit value into words: the size's high word goes to 180 and its low word to
    // 196, and the pointer's high word goes to 182 and its low word to 195. A pointer of 5000 puts
    // 0 at 182 and 5000 at 195. All four registers lie in the 17-register span at 180 that is read
    // first.
    void SetExtent(uint32_t pointer, uint32_t size) {
        link.Registers[180] = static_cast<uint16_t>(size >> 16);
        link.Registers[196] = static_cast<uint16_t>(size);
        link.Registers[182] = static_cast<uint16_t>(pointer >> 16);
        link.Registers[195] = static_cast<uint16_t>(pointer);
    }
    std::string File(const char* name) const { return ReadWholeFile(dir.filePath(name)); }
    // Counts '\n' characters, one per DumpLine since each ends "\r\r\n"; a missing file reads as
    // "<missing>" and counts 0.
    size_t LineCount(const char* name) const {
        const std::string text = File(name);
        return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    QTemporaryDir dir;
    std::string folder = dir.path().toStdString();
    FakeLoggerLink link;
};

}  // namespace

// Non-negative words show four hex digits and six zero-padded decimal digits. Negative words are
// sign-extended to eight hex digits and show a minus sign with five digits, for example -1 gives
// FFFFFFFFH  -00001.
TEST(DumpLineFormat, SignedWordsInHexadecimalAndDecimal) {
    EXPECT_EQ(DumpLine(0), "0000H  000000\r\r\n");
    EXPECT_EQ(DumpLine(0x1234), "1234H  004660\r\r\n");
    EXPECT_EQ(DumpLine(0x7FFF), "7FFFH  032767\r\r\n");
    EXPECT_EQ(DumpLine(static_cast<int16_t>(0x8000)), "FFFF8000H  -32768\r\r\n");
    EXPECT_EQ(DumpLine(-1), "FFFFFFFFH  -00001\r\r\n");
}

TEST_F(RegisterDump, ReadsTheThreeAreasIntoTheirFiles) {
    ASSERT_EQ(DumpLoggerRegisters(link, folder), DumpOk);
    EXPECT_EQ(LineCount(DumpCalibrationFile), 76u);
    // Each line is 16 characters ("03E8H  001000\r\r\n" for 1000), so the first 32 characters are
    // the first two words.
    EXPECT_EQ(File(DumpCalibrationFile).substr(0, 32), DumpLine(1000) + DumpLine(1001));
    // The memory file follows the pointer, 5000 words, not the size of 100000.
    EXPECT_EQ(LineCount(DumpMemoryFile), 5000u);
    EXPECT_EQ(LineCount(DumpConfigurationFile), 201u);
    // The extent, then the configuration in two parts.
    EXPECT_EQ(link.SpansOf('R'), (FakeLoggerLink::Spans{{180, 17}, {0, 125}, {125, 76}}));
}

// Memory is read in blocks of at most 2048 words up to the pointer, capped by the size. 5000 gives
// 2048+2048+904. 4096 gives exactly two blocks with no empty third. 0 gives none. A pointer of
// 200000 with a size of 10000 reads 4×2048+1808 = 10000.
TEST_F(RegisterDump, MemoryBlocksFollowTheExtentAndAreNeverEmpty) {
    struct Case {
        uint32_t pointer, size;
        std::vector<uint32_t> blocks;
    } const cases[] = {
        {5000, 100000, {2048, 2048, 904}},
        {4096, 100000, {2048, 2048}},
        {0, 100000, {}},
        {200000, 10000, {2048, 2048, 2048, 2048, 1808}},
    };
    for (const Case& c : cases) {
        // Clearing the log makes Requests('M') count only this case's blocks.
        link.Log.clear();
        SetExtent(c.pointer, c.size);
        ASSERT_EQ(DumpLoggerRegisters(link, folder), DumpOk) << c.pointer;
        std::vector<uint32_t> counts;
        for (const auto& r : link.Requests('M'))
            counts.push_back(r.Count);
        EXPECT_EQ(counts, c.blocks) << c.pointer;
    }
}

TEST_F(RegisterDump, ASingleFailedCalibrationWordIsLeftOut) {
    // A failure on calibration word 5 alone drops that one line and the dump still ends with
    // DumpOk, leaving 75 lines.
    link.FailWith = [](size_t, const FakeLoggerLink::Request& r) -> int16_t { return r.Kind == 'C' && r.Start == 5 ? 8 : 0; };
    EXPECT_EQ(DumpLoggerRegisters(link, folder), DumpOk);
    EXPECT_EQ(LineCount(DumpCalibrationFile), 75u);
}

TEST_F(RegisterDump, AfterAnErrorTheLaterFilesAreCreatedButGetNoLines) {
    // With words 5 to 8 failing, calibration stops after words 0 to 4 with DumpCalibrationFailed.
    // The memory and configuration files are still created but stay empty, although the log shows
    // a memory block and three register reads.
    link.FailWith = [](size_t, const FakeLoggerLink::Request& r) -> int16_t {
        return r.Kind == 'C' && r.Start >= 5 && r.Start <= 8 ? 8 : 0;
    };
    EXPECT_EQ(DumpLoggerRegisters(link, folder), DumpCalibrationFailed);
    EXPECT_EQ(LineCount(DumpCalibrationFile), 5u);
    EXPECT_EQ(File(DumpMemoryFile), "");
    EXPECT_EQ(File(DumpConfigurationFile), "");
    EXPECT_EQ(link.Requests('M').size(), 1u);  // the first block is still read
    EXPECT_EQ(link.Requests('R').size(), 3u);
}

// Span 0 fails on every try: the log shows the extent read plus four attempts at 0, and the 125
// span is never requested. The memory file was already written in full, so memory is dumped before
// the configuration.
TEST_F(RegisterDump, AFirstConfigurationReadFailingFourTimesSkipsTheSecond) {
    link.FailWith = [](size_t, const FakeLoggerLink::Request& r) -> int16_t {
        return r.Kind == 'R' && r.Start == 0 ? 8 : 0;
    };
    EXPECT_EQ(DumpLoggerRegisters(link, folder), DumpConfigurationFailed);
    const auto reads = link.Requests('R');
    EXPECT_EQ(reads.size(), 1u + 4u);
    EXPECT_EQ(reads.back().Start, 0u);
    EXPECT_EQ(LineCount(DumpMemoryFile), 5000u);
}

// If the extent cannot be read, no memory block is requested and the memory file stays empty.
TEST_F(RegisterDump, FailedMemoryExtentReadsNoBlock) {
    link.FailWith = [](size_t, const FakeLoggerLink::Request& r) -> int16_t {
        return r.Kind == 'R' && r.Start == 180 ? 8 : 0;
    };
    EXPECT_EQ(DumpLoggerRegisters(link, folder), DumpMemoryFailed);
    EXPECT_TRUE(link.Requests('M').empty());
    EXPECT_EQ(File(DumpMemoryFile), "");
}

// A folder that does not exist means the files cannot be created.
TEST_F(RegisterDump, AFolderThatCannotBeWrittenIsADumpError) {
    EXPECT_EQ(DumpLoggerRegisters(link, folder + "/missing"), DumpFileNotWritten);
}

// The item list starts with "Non". Choosing it gives "Dump Error" before any pause, and no file is
// written.
TEST(RegisterDumpPress, ListStartsWithNonAndNonIsADumpErrorWithoutFiles) {
    ScriptedUiScope ui;
    FakeDumpServices services;
    EXPECT_EQ(DumpDeviceItems(services), (std::vector<std::string>{"Non", "Logger", "Forno"}));
    QTemporaryDir dir;
    RunRegisterDump("Non", "", services, dir.path().toStdString());
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{"Dump Error"});
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(services.pauses, 0);
}

// A device whose model is w571 ends the press with no UI call and no pause.
TEST(RegisterDumpPress, OtherModelsAreIgnoredSilently) {
    ScriptedUiScope ui;
    FakeDumpServices services;
    ListedDevice device("Forno", 2);
    RunRegisterDump("Forno", "w571", services);
    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_EQ(services.pauses, 0);
}

// Even when the link fails to open, the one pause is matched by one restore.
TEST(RegisterDumpPress, LinkThatDoesNotOpenIsADumpErrorAndTheAcquisitionRunsAgain) {
    ScriptedUiScope ui;
    FakeDumpServices services;
    services.linkOpens = false;
    ListedDevice device("Logger", 2);
    RunRegisterDump("Logger", "Vireon", services);
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{"Dump Error"});
    EXPECT_EQ(services.pauses, 1);
    EXPECT_EQ(services.restores, 1);
}

// The globals are reset after the call so later tests see no link; the refusal writes no file and
// still restores the acquisition.
TEST(RegisterDumpPress, ModbusTcpIsRefusedWithAMessage) {
    ScriptedUiScope ui;
    FakeDumpServices services;
    ListedDevice device("Logger", 2);
    g_LinkKind = LinkModbusTcp;
    g_DriverExists = true;
    QTemporaryDir dir;
    RunRegisterDump("Logger", "Vireon", services, dir.path().toStdString());
    g_LinkKind = LinkNone;
    g_DriverExists = false;
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains("Modbus TCP"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(services.restores, 1);
}
