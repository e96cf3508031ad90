// The "Calibração" tab's offsets against a simulated logger's calibration words: reading, stepping,
// restoring, and the offset files.

#include "classic_logger_image.h"
#include "configurator/offset_calibration.h"
#include "configurator/status_texts.h"
#include "devsim_process.h"
#include "file_limits.h"
#include "platform/port_catalog.h"
#include "scripted_ui_scope.h"
#include "temp_dir.h"
#include "tests/configurator/logger_on_devsim.h"
#include "temp_home.h"
#include "write_protect.h"
#include "tests/configurator/recorded_progress.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

using namespace vironde;

// The simulated logger's slave address and the port number that OpenOnDevsim opens the link on;
// the devsim map below is registered under the same Slave.
constexpr int Slave = 4;
constexpr int Com = 17;

// Word a of the logger: 1000 + a, but -12 for family 8 of channel 3 (address 34).
int16_t Word(int address) { return static_cast<int16_t>(address == 34 ? -12 : 1000 + address); }

// Builds the register map with calibration words 0 to 75, word a holding Word(a), so every address
// the tests touch (up to 62, channel 7's family-19 word) has a known value. The cast to uint16_t
// keeps the bit pattern, so address 34 is stored as 65524 and read back as -12.
std::string LoggerMap()
{
    ClassicLoggerImage image;
    std::vector<uint16_t> words;
    for (int a = 0; a < 76; ++a)
        words.push_back(static_cast<uint16_t>(Word(a)));
    image.SetCalibration(words);
    return image.RegisterMapText();
}

// The calibration writes (0x71) of a request log: {address, value}.
std::vector<std::pair<int, int>> OffsetWrites(const std::vector<DevsimProcess::Bytes>& requests)
{
    std::vector<std::pair<int, int>> writes;
    // Only 8-byte requests with function RtuWriteOffsetWord count; the address is big-endian bytes
    // 2-3, and the value in bytes 4-5 is cast to int16_t, so 0xFFF4 decodes as -12 and 0xFFFF as
    // -1.
    for (const auto& r : requests)
        if (r.size() == 8 && r[1] == RtuWriteOffsetWord)
            writes.emplace_back(r[2] << 8 | r[3], static_cast<int16_t>(r[4] << 8 | r[5]));
    return writes;
}

// Wires an OffsetCalibration tab to a master already talking to the simulated logger; the tab
// shares master_, config_, texts_ and progress_ by reference, so the members it uses are declared
// before tab_.
class Offsets : public ::testing::Test {
protected:
    // The ASSERT ends the test before any tab call if the link cannot be opened on the simulator.
    void SetUp() override
    {
        ASSERT_TRUE(OpenOnDevsim(master_, sim_, Com, Slave));
        // Types: J, Pt100, 4-20 mA, B (family 19), 0-50 mV; channel 5 inactive.
        const int types[LoggerChannels] = {0, 8, 10, 7, 19, 1, 18, 17};
        // With the types above, the families are 0, 8, 18 and 19 for channels 0 to 3, so their
        // words are at 8, 18, 28 and 30; channel 5 stays inactive to check its disabled buttons.
        for (int c = 0; c < LoggerChannels; ++c) {
            config_.Channels[static_cast<size_t>(c)].InputType = types[c];
            config_.Channels[static_cast<size_t>(c)].Active = c != 5;
        }
    }

    // Writes raw bytes under the temporary home and returns the full path, so the load tests
    // control every byte, including line ends and non-UTF-8 bytes.
    std::string WriteFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = QDir(home_.path()).filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    TempHome home_;
    ScriptedUiScope ui_;
    DevsimProcess sim_{DevsimProcess::Options().slave(Slave, LoggerMap())};
    RtuMaster master_;
    LoggerConfig config_;
    const StringTable texts_;
    RecordedProgress progress_;
    OffsetCalibration tab_{master_, config_, texts_, progress_};
};

// A channel's word is 8 x channel plus 6, 8, 10 or 12 for families 19, 0, 8 and 18; for channel 3,
// type 8 gives family 8 and 24 + 10 = 34.
TEST(OffsetFamilies, TypesAndAddresses)
{
    struct Case {
        int type, family, address3;
    };
    // Types 0 and 6 share family 0; 9, 17 and 18 share 18; and 7, 19 and 21 share 19.
    for (const Case c : {Case{0, 0, 32}, Case{6, 0, 32}, Case{7, 19, 30}, Case{8, 8, 34}, Case{9, 18, 36},
                         Case{17, 18, 36}, Case{18, 18, 36}, Case{19, 19, 30}, Case{21, 19, 30}}) {
        EXPECT_EQ(OffsetFamily(c.type), c.family) << "type " << c.type;
        EXPECT_EQ(OffsetAddress(3, OffsetFamily(c.type)), c.address3) << "type " << c.type;
    }
}

TEST_F(Offsets, ReadingShowsEachChannelsFamilyAndTypeBStepsTheWordAtSix)
{
    // One read for each of the 32 words (8 channels x 4 families) drives the progress bar.
    EXPECT_TRUE(tab_.ReloadOffsets());
    EXPECT_EQ(progress_.steps.size(), 35u);  // show, 32 steps, at 32, close
    // Index 0 is the show entry, so index 33 is the entry right after the 32 steps.
    EXPECT_EQ(progress_.steps[33], "at 32");
    EXPECT_EQ(tab_.Current(0), Word(8));
    EXPECT_EQ(tab_.Current(1), Word(8 + 10));
    EXPECT_EQ(tab_.Current(2), Word(16 + 12));
    EXPECT_EQ(tab_.Current(3), Word(24 + 6));  // thermocouple B: family 19
    // Channel 5 is inactive, so its button is disabled.
    EXPECT_FALSE(tab_.OffsetButtonEnabled(5, true));
    EXPECT_TRUE(tab_.OffsetButtonEnabled(3, true));
    EXPECT_FALSE(tab_.OffsetButtonEnabled(3, false));

    // Clearing the log leaves only the writes the click causes.
    sim_.clearLog();
    const int up = OffsetCalibration::ButtonCode(3, true);
    // A down, up and click sequence is a single press: one write of Word(30) + 1 = 1031 to address
    // 30, the family-19 word of channel 3.
    tab_.ButtonDown(up);
    tab_.ButtonUp(up);
    EXPECT_TRUE(tab_.ButtonClick(up));
    EXPECT_EQ(OffsetWrites(sim_.requests()), (std::vector<std::pair<int, int>>{{30, Word(30) + 1}}));
    EXPECT_EQ(sim_.calibration(Slave, 30), Word(30) + 1);
    // Here a change on channel 3 gives 4; once the read value is back, the next test sees 0.
    EXPECT_EQ(tab_.FirstChangedOffset(), 4);
}

TEST_F(Offsets, HeldButtonSendsOnceAndItsClickStepsNoFurther)
{
    ASSERT_TRUE(tab_.ReloadOffsets());
    sim_.clearLog();
    const int down = OffsetCalibration::ButtonCode(0, false);
    // While the button is held, each tick after the first steps the shown value down by one
    // without sending: 1008 becomes 1005 after three more ticks.
    tab_.ButtonDown(down);
    EXPECT_EQ(tab_.RepeatTick(), OffsetCalibration::RepeatIntervalMs);  // the first tick only speeds up
    EXPECT_EQ(tab_.Current(0), Word(8));
    for (int i = 0; i < 3; ++i)
        tab_.RepeatTick();
    EXPECT_EQ(tab_.Current(0), Word(8) - 3);
    EXPECT_TRUE(sim_.requests().empty());  // nothing sent while repeating
    tab_.ButtonUp(down);
    // The click after release sends the accumulated value once, {8, 1005}, and does not step
    // again.
    tab_.ButtonClick(down);
    EXPECT_EQ(tab_.Current(0), Word(8) - 3);
    EXPECT_EQ(OffsetWrites(sim_.requests()), (std::vector<std::pair<int, int>>{{8, Word(8) - 3}}));
}

TEST_F(Offsets, UpTwiceThenLeavingWithNoPutsTheReadValueBack)
{
    ASSERT_TRUE(tab_.ReloadOffsets());
    // Channel 2 has type 10, family 18, so its word is 16 + 12 = 28; two presses leave 1030 there.
    const int up = OffsetCalibration::ButtonCode(2, true);
    for (int i = 0; i < 2; ++i) {
        tab_.ButtonDown(up);
        tab_.ButtonUp(up);
        tab_.ButtonClick(up);
    }
    EXPECT_EQ(sim_.calibration(Slave, 28), Word(28) + 2);
    // Answering No makes the tab write back the value it read, 1028.
    ui_.AnswerQuestion(Ui::Answer::No);
    tab_.LeaveTab();
    ASSERT_EQ(ui_.Calls().size(), 1u);
    EXPECT_EQ(ui_.Calls()[0].text, "Confirmar os atuais valores de Offset ?");
    EXPECT_EQ(sim_.calibration(Slave, 28), Word(28));
    EXPECT_EQ(tab_.FirstChangedOffset(), 0);
    // Nothing changed: leaving asks nothing.
    tab_.LeaveTab();
    EXPECT_EQ(ui_.Calls().size(), 1u);
}

TEST_F(Offsets, SavedFileIsReadByPythonsCsvModule)
{
    // The read fills the values that the save writes.
    ASSERT_TRUE(tab_.ReloadOffsets());
    const std::string path = (home_.path() + "/offsets.csv").toStdString();
    ui_.AnswerSaveFile(Ui::FileAnswer{QString::fromStdString(path), 1});
    tab_.SaveOffsetFile();

    // The file is checked by Python's csv module, which needs /usr/bin/python3 and gets 30
    // seconds. There are 32 rows of integers with four per channel: family 0 first (Word(8) =
    // 1008) and family 19 fourth (Word(6) = 1006). The only negative row is [3, 8, -12], so values
    // are saved signed.
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c", "import csv,sys\nrows=[[int(x) for x in r] for r in csv.reader(open(sys.argv[1],newline=''))]\n"
                        "print(len(rows));print(rows[0]);print(rows[3]);print([r for r in rows if r[2]<0])",
                  QString::fromStdString(path)});
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.readAllStandardOutput().toStdString(),
              "32\n[0, 0, " + std::to_string(Word(8)) + "]\n[0, 19, " + std::to_string(Word(6)) + "]\n[[3, 8, -12]]\n");
}

// A save that cannot be written says so, naming the file and the system's reason, and an older file
// there keeps its bytes: a read-only file, a missing folder, a full disk (here: past the file-size
// limit), a FIFO (not waited on).
TEST_F(Offsets, SaveThatCannotBeWrittenNamesTheFileAndKeepsTheOldOne)
{
    ASSERT_TRUE(tab_.ReloadOffsets());
    const std::string old = "0, 0, 1\n";
    const QString oldFile = QString::fromStdString(WriteFile("Calibração.csv", old));
    const QString missing = home_.path() + "/sem pasta/offsets.csv";
    // A FIFO target checks that the save neither waits for a reader nor replaces the FIFO.
    const TestFifo fifo((home_.path() + "/offsets-fifo.csv").toStdString());
    const struct {
        const char* name;
        QString target;
        bool readOnly = false;
        bool fullDisk = false;
    } rows[] = {
        {"read-only file", oldFile, true, false},
        {"missing folder", missing},
        {"full disk", oldFile, false, true},
        {"FIFO", QString::fromStdString(fifo.path())},
    };
    // Each row starts from a cleared UI script, so exactly one message box is expected.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ui_.Clear();
        // The write protection is held in an optional so it can be released before the old file's
        // bytes are read back.
        std::optional<WriteProtect> lock;
        if (row.readOnly) {
            lock.emplace(oldFile);
            ASSERT_FALSE(lock->Writable());
        }
        ui_.AnswerSaveFile(Ui::FileAnswer{row.target, 1});
        // An existing target raises a replace question; answering Yes makes the save actually try
        // to write.
        if (QFileInfo::exists(row.target))
            ui_.AnswerQuestion(Ui::Answer::Yes);  // replace it
        {
            // The size limit is set to the 8 bytes of the old file, so writing 32 lines runs past
            // it; the inner block lifts the limit before the checks.
            std::optional<FileSizeLimit> full;
            if (row.fullDisk)
                full.emplace(old.size());
            tab_.SaveOffsetFile();
        }
        ASSERT_EQ(ui_.MessageTexts().size(), 1u);
        const ScriptedUi::Call box = ui_.Calls().back();
        EXPECT_EQ(box.icon, Ui::Icon::Error);
        EXPECT_EQ(box.caption, QString::fromUtf8("Atenção"));
        // The text must open with the quoted path and go on past it, where the system's reason
        // follows.
        EXPECT_TRUE(box.text.startsWith(QString::fromUtf8("Não foi possível gravar \"%1\". ").arg(row.target)))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains("\"" + row.target + "\"")) << box.text.toStdString();
        EXPECT_FALSE(box.text.endsWith("\"" + row.target + "\"")) << box.text.toStdString();  // and the system's reason
        lock.reset();
        EXPECT_EQ(ReadAll(oldFile.toStdString()), old);
    }
    // A save into a missing folder must not create that folder.
    EXPECT_FALSE(QDir(home_.path() + "/sem pasta").exists());
    EXPECT_TRUE(std::filesystem::is_fifo(fifo.path()));
}

// A FIFO is not loaded (and not waited on), and nothing is sent.
TEST_F(Offsets, AFifoIsNotLoaded)
{
    ASSERT_TRUE(tab_.ReloadOffsets());
    const TestFifo fifo((home_.path() + "/offsets-fifo.csv").toStdString());
    // Requests made by the read above are counted first, so only requests sent by the load would
    // change the size.
    const std::size_t before = sim_.requests().size();
    ui_.AnswerOpenFile(Ui::FileAnswer{QString::fromStdString(fifo.path()), 1});
    EXPECT_EQ(tab_.LoadOffsetFile(), OffsetCalibration::OffsetLoad::NotSent);
    EXPECT_EQ(ui_.MessageTexts().back(), QString::fromUtf8("Não foi possível ler o arquivo ") + QString::fromStdString(fifo.path()));
    EXPECT_EQ(sim_.requests().size(), before);
}

TEST(OffsetFile, LinesAreCheckedBeforeAnythingIsSent)
{
    // Zeroed words for four families of eight channels give a saved text of exactly 32 lines.
    std::array<std::array<int16_t, LoggerChannels>, 4> words{};
    const std::string saved = OffsetFileText(words);
    // An empty lines field means the parse must refuse the text. lastValue, when set, checks the
    // Value of the last entry.
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<size_t> lines;
        std::optional<int> lastValue = std::nullopt;
    };
    // From these cases: values from -32768 to 65535 are accepted, and 65535 is kept as 65535.
    // Letters after the digits are ignored unless the number overflows. Columns after the third
    // are not checked. Any empty or blank line is refused, even at the end. Channels run 0 to 7. A
    // second line for the same word is refused, and every family outside 0, 8 and 18 shares the
    // word of family 19.
    const Case cases[] = {
        {"as saved", "0, 0, 5\n0, 8, -12\n", 2, -12},
        {"every word as saved", saved, 32},
        {"a word given twice", "0, 0, 5\n1, 8, 2\n0, 0, 6\n", std::nullopt},
        {"a 33rd line", saved + "5, 18, 1\n", std::nullopt},
        {"CRLF and blanks", "0,0,5\r\n 7 , 19 , 65535\r\n", 2, 65535},
        {"lines ended by a lone CR", "0, 0, 5\r0, 8, 9\r", 2, 9},
        {"LF, CR LF and CR mixed", "0, 0, 5\n0, 8, 9\r\n0, 18, 3\r0, 19, 4", 4, 4},
        {"last line without a line feed", "0, 0, 5\n1, 18, -32768", 2},
        {"empty", "", 0},
        {"an empty line", "0, 0, 5\n\n0, 8, 9\n", std::nullopt},
        {"an empty line at the end", "0, 0, 5\r\n\r\n", std::nullopt},
        {"a line of blanks", "0, 0, 5\n \t\n", std::nullopt},
        {"two numbers", "0, 0, 5\n1, 0\n", std::nullopt},
        {"a fourth number, unused", "0, 0, 5, 1\n0, 8, 9, -3, 12\n", 2, 9},
        {"a fourth field that is no number", "0, 0, 5, x\n", 1, 5},
        {"a note column", "0, 0, 9, nota\n", 1, 9},
        {"a note column in cp1252", "0, 0, 9, calibra\xe7\xe3o \xff\n", 1, 9},
        {"blank fields after the third", "0, 0, 5,\n0, 8, 9, , 4\n", 2, 9},
        {"channel 8", "8, 0, 5\n", std::nullopt},
        {"channel -1", "-1, 0, 5\n", std::nullopt},
        {"a family of no input type", "0, 7, 5\n1, 5, -20\n2, -3, 1\n", 3, 1},
        {"family 19 and another family: one word twice", "1, 19, 4\n1, 5, -20\n", std::nullopt},
        {"two other families: one word twice", "1, 5, -20\n1, 100, 3\n", std::nullopt},
        {"value over 16 bits", "0, 0, 65536\n", std::nullopt},
        {"value under 16 bits", "0, 0, -32769\n", std::nullopt},
        {"value over 16 bits with letters after it", "0, 0, 65536abc\n", std::nullopt},
        {"more digits than any number holds", "0, 0, 99999999999\n", std::nullopt},
        {"trailing text", "0, 0, 5x\n", 1, 5},
        {"a number followed by letters", "0, 0, 9abc\n", 1, 9},
        {"a decimal point", "0, 0, 9.5\n", 1, 9},
        {"signs", "+0, +8, -12\n", 1, -12},
        {"a sign without digits", "0, 0, -\n", std::nullopt},
        {"a blank after the sign", "0, 0, - 5\n", std::nullopt},
        {"letters before the number", "0, 0, x5\n", std::nullopt},
        {"an empty first field", ", 0, 5\n", std::nullopt},
        {"semicolons", "0; 0; 5\n", std::nullopt},
        {"byte 0xFF", "0, 0, 5\n\xff", std::nullopt},
        {"long line", "0, 0, 5" + std::string(300, ' ') + "\n", std::nullopt},
    };
    // The has_value check is an ASSERT, so a case that parses when it should be refused stops the
    // loop before the size is read.
    for (const Case& c : cases) {
        const auto parsed = ParseOffsetFile(c.bytes);
        ASSERT_EQ(parsed.has_value(), c.lines.has_value()) << c.name;
        if (parsed) {
            EXPECT_EQ(parsed->size(), *c.lines) << c.name;
            if (c.lastValue) {
                EXPECT_EQ(parsed->back().Value, *c.lastValue) << c.name;
            }
        }
    }
    // A last line without a line end still yields all three fields, including the lowest 16-bit
    // value.
    const auto last = ParseOffsetFile("0, 0, 5\n1, 18, -32768");
    EXPECT_EQ(last->back().Channel, 1);
    EXPECT_EQ(last->back().Family, 18);
    EXPECT_EQ(last->back().Value, -32768);
    // A fourth number is parsed but dropped; the first three are kept.
    const auto fourth = ParseOffsetFile("3, 8, 9, 1\n");
    ASSERT_TRUE(fourth.has_value());
    EXPECT_EQ(fourth->back().Channel, 3);
    EXPECT_EQ(fourth->back().Family, 8);
    EXPECT_EQ(fourth->back().Value, 9);
}

// Loads are checked on the whole file first: a bad line anywhere means nothing is sent.
TEST_F(Offsets, LoadingABadFileSendsNothingAndAGoodOneSendsEveryWord)
{
    // The fifth line is short: nothing at all goes out.
    const std::string bad = WriteFile("bad.csv", "0, 0, 1\n0, 8, 2\n0, 18, 3\n0, 19, 4\n1, 0\n");
    ui_.AnswerOpenFile(Ui::FileAnswer{QString::fromStdString(bad), 1});
    EXPECT_EQ(tab_.LoadOffsetFile(), OffsetCalibration::OffsetLoad::NotSent);
    EXPECT_EQ(ui_.MessageTexts().back(), "Formato de arquivo inválido!");
    EXPECT_TRUE(sim_.requests().empty());

    // One word 64,000 times over, or a file longer than any offset file: refused at once.
    std::string repeated;
    // 64,000 copies of one line, or 64,000 empty lines before one good line: both are refused
    // before any request is sent.
    for (int i = 0; i < 64000; ++i)
        repeated += "0, 0, 1\n";
    for (const std::string& bytes : {repeated, std::string(64000, '\n') + "0, 0, 1\n"}) {
        ui_.AnswerOpenFile(Ui::FileAnswer{QString::fromStdString(WriteFile("long.csv", bytes)), 1});
        EXPECT_EQ(tab_.LoadOffsetFile(), OffsetCalibration::OffsetLoad::NotSent);
        EXPECT_EQ(ui_.MessageTexts().back(), "Formato de arquivo inválido!");
        EXPECT_TRUE(sim_.requests().empty());
    }

    // "-missing" is appended to a file that was just written, so the path surely does not exist.
    ui_.AnswerOpenFile(Ui::FileAnswer{QString::fromStdString(WriteFile("none.csv", "")) + "-missing", 1});
    EXPECT_EQ(tab_.LoadOffsetFile(), OffsetCalibration::OffsetLoad::NotSent);
    EXPECT_EQ(ui_.MessageTexts().back(), "Arquivo não existe!");

    // In a folder with an accented name: a note column, a number followed by letters, lines ended by
    // CR LF and by a lone CR, the last without a line end. Each line's first three numbers are sent
    // once, then everything is read again.
    ASSERT_TRUE(QDir(home_.path()).mkdir(QString::fromUtf8("Medição")));
    // Words: channel 3 family 8 is 24 + 10 = 34; channel 7 family 19 is 56 + 6 = 62, and 65535
    // goes out as 0xFFFF, read back as -1; channel 0 family 0 is 8.
    const std::string good =
        WriteFile("Medição/good.csv", "3, 8, -7, nota\r\n7, 19, 65535abc\r0, 0, 21");
    ui_.AnswerOpenFile(Ui::FileAnswer{QString::fromStdString(good), 1});
    EXPECT_EQ(tab_.LoadOffsetFile(), OffsetCalibration::OffsetLoad::Reloaded);
    EXPECT_EQ(OffsetWrites(sim_.requests()), (std::vector<std::pair<int, int>>{{34, -7}, {62, -1}, {8, 21}}));
    // The three writes are followed by the reload, which reads each of the 32 words.
    EXPECT_EQ(sim_.requests().size(), 3u + 32u);
    EXPECT_EQ(tab_.Current(0), 21);
    EXPECT_EQ(tab_.ReadValue(3, 8), -7);
}

// A family that names no input type addresses the word at channel x 8 + 6, as family 19 does.
TEST_F(Offsets, ALineOfAnyOtherFamilySetsTheWordAtSix)
{
    // Channel 1 family 5 goes to 8 + 6 = 14 and channel 6 family 1 to 48 + 6 = 54. Both are then
    // read back under family 19.
    ui_.AnswerOpenFile(Ui::FileAnswer{QString::fromStdString(WriteFile("other.csv", "1, 5, -20\n6, 1, 7\n")), 1});
    EXPECT_EQ(tab_.LoadOffsetFile(), OffsetCalibration::OffsetLoad::Reloaded);
    EXPECT_TRUE(ui_.MessageTexts().empty());
    EXPECT_EQ(OffsetWrites(sim_.requests()), (std::vector<std::pair<int, int>>{{14, -20}, {54, 7}}));
    EXPECT_EQ(tab_.ReadValue(1, 19), -20);
    EXPECT_EQ(tab_.ReadValue(6, 19), 7);
}

TEST(CalibStatus, EachTextOnce)
{
    const StringTable texts;
    // The four low bits of 0x0F together give entry 164 only once. In 0x13, bit 4 adds 168, and
    // bits 5 to 7 alone (0xE0) give nothing.
    EXPECT_TRUE(ChannelStatusLines(0, texts).empty());
    EXPECT_EQ(ChannelStatusLines(0x0F, texts), std::vector<std::string>{texts.Entry(164)});
    EXPECT_EQ(ChannelStatusLines(0x13, texts), (std::vector<std::string>{texts.Entry(164), texts.Entry(168)}));
    EXPECT_TRUE(ChannelStatusLines(0xE0, texts).empty());
}

}  // namespace
