// Damaged and unusual files: each reads as far as it can, never out of its arrays.

#include "main/history/file_format.h"
#include "main/history/history.h"
#include "main/history/historyold.h"
#include "main/history/historyold2.h"
#include "main/history/hst_layout.h"
#include "main/device/device.h"
#include "sample_fixtures.h"
#include "tests/support/file_limits.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>

using namespace fixture;

namespace {

// One generation as the tests build and read it.
struct Generation {
    const char* name;
    size_t dataStart;
    size_t recordSize;
    std::function<std::string(const std::vector<double>& times)> build;  // one sample per time
    std::function<HistoryResult(const std::string& path, CDevice&)> read;
};

std::string FloatSamples(Header h, const std::vector<double>& times) {
    std::string bytes = FileStart(h, ThreeChannels(), 20);
    for (size_t i = 0; i < times.size(); ++i)
        bytes += FloatRecord(times[i], {{static_cast<float>(100 * i), 0}});
    return bytes;
}

std::string Int16Samples(Header h, size_t slots, bool withState, const std::vector<double>& times) {
    std::string bytes = FileStart(h, ThreeChannels(), slots);
    for (size_t i = 0; i < times.size(); ++i)
        bytes += Int16Record(times[i], {{static_cast<int16_t>(100 * i), 0}}, slots, withState);
    return bytes;
}

template <class History, class Request>
HistoryResult ReadAs(const std::string& path, CDevice& device) {
    Request request;
    request.FilePath = path;
    return History(request, HistoryRead).ReadFile(device);
}

std::vector<Generation> Generations() {
    const Header v181 = V181Header(), oldest = OldestHeader();
    Header v160 = v181;
    v160.version = V160;
    return {
        {"current", 2054, 168, [](auto& t) { return FloatSamples({Current}, t); }, ReadAs<CHistory, HIST_ID>},
        {"1.81", 2044, 168, [=](auto& t) { return FloatSamples(v181, t); }, ReadAs<CHistoryOLD2, HISTOLD2_ID>},
        {"1.60", 2044, 88, [=](auto& t) { return Int16Samples(v160, 20, true, t); }, ReadAs<CHistoryOLD2, HISTOLD2_ID>},
        {"oldest", 1638, 72, [=](auto& t) { return Int16Samples(oldest, 16, false, t); }, ReadAs<CHistoryOld, HISTOLD_ID>},
    };
}

std::vector<double> Steps(size_t n) {
    std::vector<double> times;
    for (size_t i = 0; i < n; ++i)
        times.push_back(T0 + static_cast<double>(i) * Step);
    return times;
}

}  // namespace

TEST(DamagedFiles, FilesShorterThanTheirDescriptionsAreRefused) {
    for (const Generation& g : Generations()) {
        const std::string whole = g.build({});
        for (size_t size : {size_t{0}, size_t{5}, size_t{60}, g.dataStart - 98, g.dataStart - 1}) {
            TempDir dir;
            CDevice d(RecordingId());
            const HistoryResult result = g.read(dir.write("a.hst", whole.substr(0, size)), d);
            EXPECT_EQ(result.Status, HistoryResult::Kind::InvalidFormat) << g.name << " " << size;
            EXPECT_EQ(d.LoadResult, 1);
            EXPECT_TRUE(d.Values.empty() || d.Values[0].empty());
        }
    }
}

// A missing file, and a name that is no regular file (a FIFO is refused without waiting for a
// writer), is a file error naming the file as the user named it, whatever code page could hold the
// name; the generation test finds no generation in them.
TEST(DamagedFiles, AFileThatCannotBeOpenedIsAFileError) {
    TempDir dir;
    const TestFifo fifo(dir.file("gravação.hst"));
    std::filesystem::create_directory(dir.file("folder.hst"));
    std::filesystem::create_directory(dir.file("データ.hst"));
    const struct {
        std::string path;
        std::string shown;  // the name in the message
    } cases[] = {{dir.file("missing.hst"), "missing.hst"},
                 {dir.file("Запись.hst"), "/Запись.hst"},
                 {fifo.path(), "/gravação.hst"},
                 {dir.file("folder.hst"), "folder.hst"},
                 {dir.file("データ.hst"), "/データ.hst"},
                 {"/dev/zero", "/dev/zero"}};
    for (const auto& c : cases) {
        EXPECT_FALSE(GenerationOfFile(c.path).has_value()) << c.path;
        for (const Generation& g : Generations()) {
            CDevice d(RecordingId());
            const HistoryResult result = g.read(c.path, d);
            EXPECT_EQ(result.Status, HistoryResult::Kind::FileError) << g.name << " " << c.path;
            EXPECT_NE(result.Message.find(c.shown + "\". "), std::string::npos) << result.Message;
            EXPECT_EQ(d.LoadResult, 1);
        }
    }
}

TEST(DamagedFiles, ABadTimeStampSkipsExactlyItsOwnRecord) {
    for (const Generation& g : Generations()) {
        for (double bad : {std::nan(""), HUGE_VAL, 1e300, -1e7}) {
            TempDir dir;
            std::vector<double> times = Steps(20);
            times[5] = bad;
            CDevice d(RecordingId());
            ASSERT_TRUE(g.read(dir.write("a.hst", g.build(times)), d)) << g.name;
            ASSERT_EQ(d.SampleCounts[0], 19) << g.name << " " << bad;
            ASSERT_EQ(d.Values[0].size(), 19u);
            for (size_t i = 0; i < 19; ++i) {
                const size_t record = i < 5 ? i : i + 1;
                EXPECT_EQ(d.Values[0][i], static_cast<float>(record)) << g.name << " " << i;  // 100 x record, 2 decimals
                EXPECT_EQ(d.Times[0][i], times[record]);
            }
            EXPECT_EQ(d.LastTime, times[19]);
        }
    }
}

TEST(DamagedFiles, APartialLastRecordIsNoSample) {
    for (const Generation& g : Generations()) {
        for (size_t tail : {size_t{3}, g.recordSize - 1}) {
            TempDir dir;
            std::string bytes = g.build(Steps(4)) + std::string(tail, '\x7F');
            CDevice d(RecordingId());
            ASSERT_TRUE(g.read(dir.write("a.hst", bytes), d));
            EXPECT_EQ(d.SampleCounts[0], 4) << g.name << " " << tail;
        }
    }
}

TEST(DamagedFiles, NoValidRecordMeansNoSpan) {
    for (const Generation& g : Generations()) {
        TempDir dir;
        CDevice d(RecordingId());
        d.FirstTime = 7.0;
        d.LastTime = 8.0;
        ASSERT_TRUE(g.read(dir.write("a.hst", g.build({std::nan(""), std::nan("")})), d));
        EXPECT_EQ(d.SampleCounts[0], 0) << g.name;
        EXPECT_TRUE(d.Values[0].empty());
        EXPECT_EQ(d.FirstTime, 7.0);
        EXPECT_EQ(d.LastTime, 8.0);
    }
}

// Every generation repairs the years of a logger clock that did not advance them: past a 29 February
// that lands in a year without one, across a new year the clock kept the old year for, and where
// the year went back. Any other step back is read as it stands, a clock set back across New Year
// too, and a year the repair moved on carries none of the samples after it along.
TEST(DamagedFiles, YearRepairOfEveryGeneration) {
    const auto at = [](const char* text) { return DelphiTime::StrToDateTime(text).value(); };
    struct Case {
        std::vector<const char*> read;
        std::vector<const char*> stored;
    };
    const Case cases[] = {
        {{"01/03/2009", "29/02/2008 12:00:00", "01/03/2008 12:00:00"},
         {"01/03/2009", "28/02/2010 12:00:00", "01/03/2010 12:00:00"}},
        {{"30/12/2013", "31/12/2013 23:59:58", "01/01/2013 00:00:03", "02/01/2013"},
         {"30/12/2013", "31/12/2013 23:59:58", "01/01/2014 00:00:03", "02/01/2014"}},
        {{"31/12/2009 23:59:59", "01/01/2008 00:00:10", "02/01/2008"},
         {"31/12/2009 23:59:59", "01/01/2010 00:00:10", "02/01/2010"}},
        {{"10/03/2009", "05/03/2008"}, {"10/03/2009", "05/03/2010"}},
        {{"10/03/2009", "20/03/2008"}, {"10/03/2009", "20/03/2009"}},
        // A logger clock set back 50 minutes across midnight.
        {{"16/02/2013 23:50:00", "17/02/2013", "16/02/2013 23:10:00", "16/02/2013 23:20:00", "17/02/2013 00:10:00"},
         {"16/02/2013 23:50:00", "17/02/2013", "16/02/2013 23:10:00", "16/02/2013 23:20:00", "17/02/2013 00:10:00"}},
        // A join saved and reopened whose second recording is the earlier one of the same year.
        {{"10/06/2013 08:00:00", "10/06/2013 09:00:00", "02/03/2013 08:00:00", "02/03/2013 09:00:00"},
         {"10/06/2013 08:00:00", "10/06/2013 09:00:00", "02/03/2013 08:00:00", "02/03/2013 09:00:00"}},
        // A logger clock set back across New Year.
        {{"01/01/2014 00:00:10", "31/12/2013 23:59:50", "31/12/2013 23:59:58", "01/01/2014 00:00:06",
          "01/01/2014 00:00:20", "05/03/2014 12:00:00"},
         {"01/01/2014 00:00:10", "31/12/2013 23:59:50", "31/12/2013 23:59:58", "01/01/2014 00:00:06",
          "01/01/2014 00:00:20", "05/03/2014 12:00:00"}},
        // A join saved and reopened whose second recording, across New Year, is the earlier one.
        {{"10/01/2014 08:00:00", "10/01/2014 09:00:00", "30/12/2013 12:00:00", "31/12/2013 12:00:00",
          "01/01/2014 12:00:00", "02/01/2014 12:00:00", "03/01/2014 12:00:00"},
         {"10/01/2014 08:00:00", "10/01/2014 09:00:00", "30/12/2013 12:00:00", "31/12/2013 12:00:00",
          "01/01/2014 12:00:00", "02/01/2014 12:00:00", "03/01/2014 12:00:00"}},
        // The year went back to a December; the January after it is read as it stands.
        {{"05/02/2014 10:00:00", "31/12/2013 23:59:55", "01/01/2014 00:00:05", "01/01/2014 00:00:10"},
         {"05/02/2014 10:00:00", "31/12/2014 23:59:55", "01/01/2014 00:00:05", "01/01/2014 00:00:10"}},
    };
    for (const Case& c : cases) {
        std::vector<double> times;
        for (const char* text : c.read)
            times.push_back(at(text));
        for (const Generation& g : Generations()) {
            TempDir dir;
            CDevice d(RecordingId());
            ASSERT_TRUE(g.read(dir.write("a.hst", g.build(times)), d));
            ASSERT_EQ(d.SampleCounts[0], static_cast<int32_t>(times.size())) << g.name;
            for (size_t i = 0; i < times.size(); ++i)
                EXPECT_EQ(DelphiTime::DateTimeToStr(d.Times[0][i]), c.stored[i]) << g.name << " sample " << i;
        }
    }
}

TEST(DamagedFiles, OldestPresentByteTwoLosesItsSkippedRecordsToo) {
    TempDir dir;
    auto channels = ThreeChannels();
    channels[1].present = 2;
    std::string bytes = FileStart(OldestHeader(), channels, 16);
    const std::vector<std::pair<int16_t, int16_t>> values{{1, 0}, {2, 0}};
    for (double t : {T0, std::nan(""), T0 + Step})
        bytes += Int16Record(t, values, 16, false);
    CDevice d(RecordingId());
    ASSERT_TRUE((ReadAs<CHistoryOld, HISTOLD_ID>(dir.write("a.hst", bytes), d)));
    EXPECT_EQ(d.SampleCounts[0], 2);
    EXPECT_EQ(d.SampleCounts[1], 2);
    EXPECT_EQ(d.Times[1][1], T0 + Step);
}

TEST(DamagedFiles, OldestWriterRefusesValuesThatDoNotFitAndKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir.write("a.hst", "the user's old recording");
    CDevice d(RecordingId());
    std::array<int32_t, 16> counts{};
    counts[0] = counts[4] = 2;
    d.SetChannelCounts(counts.data(), 16);
    d.Decimals[4] = 2;
    d.Tags[4] = "Forno";
    d.Values[0] = {1.0f, 2.0f};
    d.Values[4] = {12.0f, 400.0f};  // 40000 does not fit 16 bits
    d.Times[0] = d.Times[4] = {T0, T0 + Step};
    HISTOLD_ID request;
    request.FilePath = path;
    const HistoryResult result = CHistoryOld(request, HistoryCreate).WriteDevice(d);
    EXPECT_EQ(result.Status, HistoryResult::Kind::ValueOutOfRange);
    EXPECT_NE(result.Message.find("canal 5 (Forno)"), std::string::npos) << result.Message;
    EXPECT_EQ(ReadAll(path), "the user's old recording");
    EXPECT_EQ(EntryCount(std::filesystem::path(path).parent_path()), 1u);  // no temporary file left behind
    // Appending to the file fails the same way and cuts the file back to what it held.
    EXPECT_EQ(CHistoryOld(request, HistoryAppend).WriteDevice(d).Status, HistoryResult::Kind::ValueOutOfRange);
    EXPECT_EQ(ReadAll(path), "the user's old recording");
    d.Values[4][1] = -327.68f;
    EXPECT_TRUE(CHistoryOld(request, HistoryCreate).WriteDevice(d));
    EXPECT_EQ(ReadAll(path).size(), 1638u + 2 * 72);
}

namespace {
// A 20-channel recording with one sample in its first channel.
CDevice OneSampleRecording() {
    CDevice d(RecordingId());
    std::array<int32_t, 20> counts{};
    counts[0] = 1;
    d.SetChannelCounts(counts.data(), 20);
    d.Values[0] = {1.0f};
    d.Times[0] = {T0};
    return d;
}
}  // namespace

TEST(DamagedFiles, AWriteProtectedFileIsNotReplaced) {
    TempDir dir;
    const std::string path = dir.write("a.hst", "the user's old recording");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    const CDevice d = OneSampleRecording();
    HIST_ID request;
    request.FilePath = path;
    EXPECT_EQ(CHistory(request, HistoryCreate).WriteDevice(d).Status, HistoryResult::Kind::FileError);
    EXPECT_EQ(CHistory(request, HistoryCreate).ExportText(d, {}, '.').Status, HistoryResult::Kind::FileError);
    EXPECT_EQ(ReadAll(path), "the user's old recording");
    EXPECT_EQ(EntryCount(dir.path()), 1u);
}

// Save and export write through a symbolic link into its target, and refuse a name that is not a
// regular file, naming it.
TEST(DamagedFiles, TargetsAreWrittenThroughLinksAndOnlyWhenRegular) {
    TempDir dir;
    const std::string target = dir.write("target.hst", "old");
    std::filesystem::create_symlink(target, dir.file("link.hst"));
    std::filesystem::create_symlink(dir.file("link.hst"), dir.file("link2.hst"));
    ASSERT_EQ(::mkfifo(dir.file("fifo.hst").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir.file("fifo.hst"), dir.file("fifo-link.hst"));
    std::filesystem::create_directory(dir.file("folder.hst"));
    const CDevice d = OneSampleRecording();
    const struct {
        std::string name;
        bool written;
    } cases[] = {{dir.file("link.hst"), true}, {dir.file("link2.hst"), true}, {dir.file("fifo.hst"), false},
                 {dir.file("fifo-link.hst"), false}, {dir.file("folder.hst"), false}, {"/dev/null", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HIST_ID request;
        request.FilePath = c.name;
        for (const bool save : {true, false}) {
            std::filesystem::remove(target);
            const HistoryResult result = save ? CHistory(request, HistoryCreate).WriteDevice(d)
                                              : CHistory(request, HistoryCreate).ExportText(d, {}, '.');
            EXPECT_EQ(result.Ok(), c.written) << result.Message;
            if (!c.written) {
                EXPECT_NE(result.Message.find("\"" + c.name + "\""), std::string::npos) << result.Message;
            }
            EXPECT_EQ(std::filesystem::exists(target), c.written);
        }
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.hst")));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("fifo.hst")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.hst")));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}
