#include "live_fixture.h"
#include "main/history/recording_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace live;

namespace {

constexpr ReadRules CurrentRules{hst::CurrentLayout, false, false};

class InterruptedWrite : public LiveRecording {
protected:
    // One record per call, record i holding value i in slot 0 and the time Now + i.
    void RecordNumbered(CHistory* h, int i) {
        device->Values[0][0] = static_cast<float>(i);
        ASSERT_TRUE(h->RecordSampleAt(Now + i));
    }

    // Reads the file back and checks that record i holds value i and time Now + i; the count.
    static size_t ExpectNumberedRecords(const std::string& path) {
        CDevice back(DEV_ID{});
        EXPECT_TRUE(ReadRecording(path, CurrentRules, back));
        const size_t n = static_cast<size_t>(back.SampleCounts[0]);
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(back.Values[0][i], static_cast<float>(i)) << i;
            EXPECT_DOUBLE_EQ(back.Times[0][i], Now + static_cast<double>(i)) << i;
        }
        return n;
    }
};

}  // namespace

TEST_F(InterruptedWrite, ARecordCutShortIsDroppedOnReadingAndCutOffBeforeTheNextAppend) {
    const HIST_ID request = Request({"P0"});
    CHistory* first = Recorder(request);
    for (int i = 0; i < 5; ++i)
        RecordNumbered(first, i);
    ReleaseHistory(first);
    std::filesystem::resize_file(request.FilePath, DataStart + 4 * RecordSize + 100);
    EXPECT_EQ(ExpectNumberedRecords(request.FilePath), 4u);

    // The next run appends to the file: the partial record goes, the new one lines up.
    CHistory* next = Recorder(request, HistoryAppend);
    RecordNumbered(next, 4);
    EXPECT_EQ(std::filesystem::file_size(request.FilePath), DataStart + 5 * RecordSize);
    EXPECT_EQ(ExpectNumberedRecords(request.FilePath), 5u);
}

TEST_F(InterruptedWrite, AHeaderCutShortIsWrittenAgainAndAForeignFileIsNotCut) {
    const HIST_ID request = Request({"P0"});
    CHistory* first = Recorder(request);
    RecordNumbered(first, 0);
    ReleaseHistory(first);
    std::filesystem::resize_file(request.FilePath, 500);
    CHistory* next = Recorder(request, HistoryAppend);
    RecordNumbered(next, 0);
    EXPECT_EQ(ExpectNumberedRecords(request.FilePath), 1u);

    // A file that does not begin like one of this generation is only appended to.
    const HIST_ID foreign = Request({"P0"}, "foreign.hst");
    const std::string content(2100, 'x');
    dir.write("foreign.hst", content);
    RecordNumbered(Recorder(foreign, HistoryAppend), 0);
    const std::string bytes = ReadAll(foreign.FilePath);
    ASSERT_EQ(bytes.size(), content.size() + RecordSize);
    EXPECT_EQ(bytes.substr(0, content.size()), content);
}

// Whether a recorder may append to a file: one of its own pens and interval, or one it writes
// afresh (nothing there, empty, a header cut short). Never a file of another kind, long or short;
// what cannot be opened as a file is left to the recorder's own open to report.
TEST_F(InterruptedWrite, AFileTakesTheRecordsOfItsOwnHeaderOrOfAHeaderCutShort) {
    const HIST_ID request = Request({"P0"});
    RecordNumbered(Recorder(request), 0);
    const std::string full = Bytes(request);
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: no file
        uint16_t interval;
        bool takes;
    };
    const Case cases[] = {
        {"no file", std::nullopt, 5, true},
        {"empty", std::string(), 5, true},
        {"the whole file", full, 5, true},
        {"its header alone", full.substr(0, DataStart), 5, true},
        {"another interval", full, 9, false},
        {"a header cut short", full.substr(0, 500), 5, true},
        {"a mark cut short", full.substr(0, 3), 5, true},
        {"a short foreign file", std::string(10, 'x'), 5, false},
        {"a long foreign file", std::string(2100, 'x'), 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HIST_ID r = request;
        r.FilePath = dir.file("caso.hst");
        r.RecordInterval = c.interval;
        std::filesystem::remove(r.FilePath);
        if (c.content)
            dir.write("caso.hst", *c.content);
        EXPECT_EQ(CHistory::FileTakes(r, nullptr, &constants), c.takes);
    }
    // A monitoring file read back gives an empty tag or unit as one blank: the same pen to the file.
    HIST_ID blank = Request({"P0"}, "sem_unidade.hst");
    blank.Units[0].clear();
    RecordNumbered(Recorder(blank), 0);
    blank.Units[0] = " ";
    EXPECT_TRUE(CHistory::FileTakes(blank, nullptr, &constants));
    blank.Units[0] = "C";
    EXPECT_FALSE(CHistory::FileTakes(blank, nullptr, &constants));

    HIST_ID fifo = request;
    fifo.FilePath = dir.file("fila.hst");
    ASSERT_EQ(::mkfifo(fifo.FilePath.c_str(), 0600), 0);
    EXPECT_TRUE(CHistory::FileTakes(fifo, nullptr, &constants)) << "a FIFO: never opened, never waited on";
}

TEST_F(InterruptedWrite, ARecorderKilledWhileRecordingLeavesEveryCompleteRecordReadable) {
    const HIST_ID request = Request({"P0"});
    CHistory* h = Recorder(request);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int i = 0; i < 100000; ++i) {
            device->Values[0][0] = static_cast<float>(i);
            if (!h->RecordSampleAt(Now + i))
                ::_exit(2);
        }
        ::_exit(0);
    }
    // Kill it once it has written a few hundred records (at most ten seconds of waiting).
    std::error_code ec;
    for (int wait = 0; wait < 10000; ++wait) {
        const auto size = std::filesystem::file_size(request.FilePath, ec);
        if (!ec && size > DataStart + 300 * RecordSize)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the recorder ended before it was killed";

    const size_t size = std::filesystem::file_size(request.FilePath);
    const size_t n = ExpectNumberedRecords(request.FilePath);
    EXPECT_EQ(n, (size - DataStart) / RecordSize);
    EXPECT_GT(n, 300u);
}
