#include "sample_fixtures.h"
#include "file_limits.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

using namespace fixture;

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Runs hstdump under a locale (the desktop's settings as the environment gives them).
Outcome Hstdump(const TempDir& dir, const std::string& args, const std::string& locale = "C",
               const std::string& limits = "") {
    const std::string out = dir.file("stdout"), err = dir.file("stderr");
    const std::string command = limits + "env -u LANG -u LC_NUMERIC LC_ALL=" + locale + " " + std::string(PLOTMIRA_TOOLS_DIR) +
                                "/hstdump " + args + " >" + out + " 2>" + err;
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
}

std::string Fixture(const TempDir& dir) {
    return dir.write("a.hst", FloatFile({Current}));
}

}  // namespace

TEST(Hstdump, PrintsHeaderChannelsAndSamples) {
    TempDir dir;
    const Outcome run = Hstdump(dir, Fixture(dir));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("generation: current (Vers\xC3\xA3o : 1.99)\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("unit \"\xC2\xB0" "C\""), std::string::npos);
    EXPECT_NE(run.out.find("samples: 3\n"), std::string::npos);
    EXPECT_NE(run.out.find("1 29/02/2024 12:00:05 | 0: ???? -9999 | 1: -1.2 -1 | 2: 0 0\n"), std::string::npos)
        << run.out;
}

// A join or merge of 20 channels is saved with channels in slots 16 to 19: they are printed too, in
// each generation of 20 slots.
TEST(Hstdump, PrintsTheSamplesOfSlotsSixteenToNineteen) {
    auto channels = ThreeChannels();
    channels.resize(20);
    channels[19] = {1, "", "", "T19", "U", 1};
    auto samples = ThreeSamples();
    for (auto& row : samples) {
        row.resize(20);
        row[19] = {123.0f, 1};
    }
    for (const Header& header : {Header{Current}, V181Header()}) {
        TempDir dir;
        const Outcome run = Hstdump(dir, dir.write("a.hst", FloatFile(header, samples, channels)));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("channel 19: present 1, model \"Vireon(Sulmara)\", device \"\", channel \"\", tag \"T19\""),
                  std::string::npos) << run.out;
        EXPECT_NE(run.out.find("2 29/02/2024 12:00:10 | 0: 24.00 1 | 1: 100.0 0 | 2: 123 0 | 19: 12.3 1\n"), std::string::npos)
            << run.out;
    }
}

TEST(Hstdump, ExportsTheWholeRecordingWithTheFileMenusHeading) {
    TempDir dir;
    const std::string out = dir.file("out.txt");
    const Outcome run = Hstdump(dir, "--export " + out + " " + Fixture(dir));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = ReadAll(out);
    EXPECT_EQ(text.rfind("Plotmira Kelvane - Arquivo Hist\xF3rico\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\n N#  Data       Hora        T1       Umidade  Contagem "), std::string::npos);
    EXPECT_NE(text.find("\r\n0000 29/02/2024 12:00:00.0    23.45     55.5        7 "), std::string::npos);
}

// The export takes the desktop's decimal separator, as the program's does.
TEST(Hstdump, ExportTakesTheDesktopsDecimalSeparator) {
    const struct {
        const char* locale;
        const char* row;
    } cases[] = {
        {"C", "\r\n0001 29/02/2024 12:00:05.0              -1.2        0 "},
        {"pt_BR.UTF-8", "\r\n0001 29/02/2024 12:00:05.0              -1,2        0 "},
        {"de_DE.UTF-8", "\r\n0000 29/02/2024 12:00:00.0    23,45     55,5        7 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        TempDir dir;
        const std::string out = dir.file("out.txt");
        const Outcome run = Hstdump(dir, "--export " + out + " " + Fixture(dir), c.locale);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = ReadAll(out);
        EXPECT_NE(text.find(c.row), std::string::npos) << text;
    }
}

// A recording larger than the memory the tool may take is refused with the reason, naming the file
// as it is named, not ended by an uncaught allocation failure.
TEST(Hstdump, ARecordingTooLargeForMemoryIsRefused) {
    for (const char* name : {"a.hst", "Огромный.hst"}) {
        TempDir dir;
        const std::string path = dir.file(name);
        std::filesystem::rename(Fixture(dir), path);
        std::filesystem::resize_file(path, 2054 + 168ull * 100'000'000);  // sparse: 100 million samples
        const std::string out = dir.file("out.txt");
        for (const std::string& args : {path, "--export " + out + " " + path}) {
            SCOPED_TRACE(args);
            const Outcome run = Hstdump(dir, args, "C", "ulimit -v 1500000; ");
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_NE(run.err.find("\"" + path + "\" é grande demais para a memória"), std::string::npos) << run.err;
        }
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST(Hstdump, AFileThatCannotBeReadFailsWithTheReason) {
    TempDir dir;
    const std::string damaged = dir.write("short.hst", "Vers\xE3o : 1.99 and no more");
    const std::string out = dir.file("out.txt");
    Outcome run = Hstdump(dir, "--export " + out + " " + damaged);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Formato de Hist\xC3\xB3rico inv\xC3\xA1lido"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out));
    run = Hstdump(dir, dir.file("missing.hst"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("missing.hst"), std::string::npos);
    EXPECT_EQ(Hstdump(dir, "").status, 2);
}

// Each output over an existing file on a full disk (here: past `ulimit -f`, the size in 512-byte
// blocks): the tool ends with status 1 and the reason instead of being ended by the signal, the old
// file keeps its bytes and no temporary file stays. A FIFO as the output is refused, naming it.
TEST(Hstdump, AnOutputThatCannotBeWrittenKeepsTheOldFileAndExitsOne) {
    const TempHome home;
    for (const char* option : {"--export", "--xls", "--report"}) {
        SCOPED_TRACE(option);
        TempDir dir;
        const std::string recording = Fixture(dir);
        const std::string old(300, 'o');
        const std::string out = dir.write("out", old);
        Outcome run = Hstdump(dir, std::string(option) + " " + out + " " + recording, "C", "ulimit -f 1; ");
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(std::strerror(EFBIG)), std::string::npos) << run.err;
        EXPECT_EQ(ReadAll(out), old);
        EXPECT_EQ(EntryCount(dir.path()), 4u) << "a.hst, out, stdout and stderr only";

        const TestFifo fifo(dir.file("fifo"));
        run = Hstdump(dir, std::string(option) + " " + fifo.path() + " " + recording);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(fifo.path()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Not a regular file"), std::string::npos) << run.err;
        EXPECT_TRUE(std::filesystem::is_fifo(fifo.path()));
    }
}

// A FIFO given as the recording is refused, naming it, without waiting for a writer.
TEST(Hstdump, AFifoAsTheRecordingIsRefused) {
    TempDir dir;
    const TestFifo fifo(dir.file("fifo.hst"));
    const Outcome run = Hstdump(dir, fifo.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(fifo.path()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Not a regular file"), std::string::npos) << run.err;
}
