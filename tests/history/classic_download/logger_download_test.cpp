/*
 * Runs DownloadLoggerMemory against a fake link loaded from a synthetic logger image. It checks
 * the result codes, which register ('R'), memory ('M') and write ('W') spans are requested and in
 * what order, the progress shown, retries, cancelling, and that erasing waits for a successful
 * save. Each call of the fixture's Download copies the current image into the link and fills the
 * job again, so a test may change the image or the job between calls. The link's request log keeps
 * growing until a test clears it.
 */
#include "classic_image_checks.h"
#include "classic_logger_image.h"
#include "fake_logger_link.h"
#include "main/device/cancel_flag.h"
#include "main/history/classic_collect.h"
#include "main/history/history.h"
#include "main/history/logger_download.h"
#include "scripted_ui_scope.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr CalendarMonth Today{2026, 6};

// Values repeat every 50 indices and differ by 10 per channel: channel 0 gives 11 at index 0 and
// again at 50, and channel 1 gives 21.
int16_t Sample(int channel, int index) { return static_cast<int16_t>(10 * (channel + 1) + index % 50 + 1); }

// Keeps every progress call as text in order, with bar percentages kept apart, so tests can check
// the first caption, the last label and the final hide.
class RecordingProgress : public DownloadProgress {
public:
    void Show(const std::string& caption, const std::string& label) override {
        calls.push_back("show " + caption + " / " + label);
    }
    void SetLabel(const std::string& label) override { calls.push_back("label " + label); }
    void SetBar(int percent) override { bars.push_back(percent); }
    void Hide() override { calls.push_back("hide"); }

    std::vector<std::string> calls;
    std::vector<int> bars;
};

class ClassicDownload : public ::testing::Test {
protected:
    ClassicDownload() {
        image.SetChannel(0, 1);
        image.SetChannel(1, 2);
        image.SetMemorySize(6000);
    }
    // Puts the image behind the fake link and downloads it.
    int Download() {
        // Copied on every call, so changes made through SetRegister, or by replacing the image,
        // reach the next download.
        const auto regs = image.Registers();
        std::copy(regs.begin(), regs.end(), link.Registers.begin());
        link.Memory = image.Memory();
        job.Link = &link;
        job.Progress = &progress;
        job.CollectCount = &collecting;
        job.Today = Today;
        // Warnings go to a list so tests can compare their text.
        job.Warn = [this](const std::string& text) { warnings.push_back(text); };
        return DownloadLoggerMemory(&recording, job);
    }
    void Acquire(int acquisitions, int ticks) {
        for (int a = 0; a < acquisitions; ++a) {
            // Acquisition a starts at 10:00 on April 1 + a, 2026.
            image.BeginAcquisition({2026, 4, 1 + a, 10, 0, 0, 0}, a > 0);
            image.AddTicks(ticks, Sample);
        }
    }

    ClassicLoggerImage image;
    FakeLoggerLink link;
    RecordingProgress progress;
    int collecting = 0;
    LoggerDownloadJob job;
    std::vector<std::string> warnings;
    CDevice recording{DEV_ID{}};
};

}  // namespace

TEST(ClassicBlockPlan, ReadsTheWrittenWordsWithAMarginOrTheWholeMemory) {
    using V = std::vector<uint32_t>;
    // Blocks hold at most 2048 words and cover the words written plus 100. Once that reaches the
    // memory size, or the pointer is past it, the whole memory is read. 3000 in 5000 gives 3100 =
    // 2048 + 1052, 4950 in 5000 gives the whole 5000 = 2048 + 2048 + 904, and a pointer near the
    // 32-bit limit still gives the whole 2048 words.
    EXPECT_EQ(PlanMemoryBlocks(3000, 5000), (V{2048, 1052}));
    EXPECT_EQ(PlanMemoryBlocks(100, 4096), (V{200}));
    EXPECT_EQ(PlanMemoryBlocks(2000, 4096), (V{2100}));
    EXPECT_EQ(PlanMemoryBlocks(3995, 4096), (V{2048, 2047}));  // A + 101 = B
    EXPECT_EQ(PlanMemoryBlocks(3996, 4096), (V{2048, 2048}));  // A + 100 = B: the whole memory
    EXPECT_EQ(PlanMemoryBlocks(9000, 4096), (V{2048, 2048}));  // wrapped
    EXPECT_EQ(PlanMemoryBlocks(4950, 5000), (V{2048, 2048, 904}));  // whole memory, no word left out
    EXPECT_EQ(PlanMemoryBlocks(0xFFFFFFF0u, 2048), (V{2048}));
}

TEST_F(ClassicDownload, DownloadsTheSamplesOfEveryAcquisition) {
    Acquire(3, 400);
    ASSERT_EQ(Download(), DownloadOk);
    EXPECT_TRUE(RecordingMatchesImage(recording, image, Today));
    const uint32_t pointer = image.WordsWritten();
    const auto blocks = link.Requests('M');
    // One block for each started 2048 words, the last one ending 100 words past the pointer: a
    // pointer of 3000 gives blocks at 0 and 2048, the last one 1052 words long.
    ASSERT_EQ(blocks.size(), pointer / 2048 + 1);
    EXPECT_EQ(blocks.back().Start, pointer / 2048 * 2048);
    EXPECT_EQ(blocks.back().Count, pointer % 2048 + 100);
    // Configuration in two parts, the pointers again before the blocks and after them.
    EXPECT_EQ(link.SpansOf('R'), (FakeLoggerLink::Spans{{0, 125}, {125, 76}, {182, 14}, {180, 17}}));
    EXPECT_TRUE(link.Requests('W').empty());
    EXPECT_EQ(progress.calls.front(), "show Coleta / Lendo 1\xAA parte Configura\xE7\xE3o");
    EXPECT_EQ(progress.calls.back(), "label Coletando as aquisi\xE7\xF5\x65s - Aguarde ...");
    EXPECT_EQ(progress.bars.back(), 100);
    // The count of downloads in progress is back to zero once the download ends.
    EXPECT_EQ(collecting, 0);
}

TEST_F(ClassicDownload, WrappedMemoryIsReadWholeWithTheClock) {
    // Four runs of 700 ticks overflow 2500 words, so the memory wraps and is read whole as 2048 +
    // 452.
    image.SetMemorySize(2500);
    Acquire(4, 700);
    ASSERT_TRUE(image.Wrapped());
    ASSERT_EQ(Download(), DownloadOk);
    EXPECT_TRUE(RecordingMatchesImage(recording, image, Today));
    const auto blocks = link.Requests('M');
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].Count, 452u);
    EXPECT_EQ(link.Requests('R').back().Start, 189u);  // the clock, after the pointers
}

TEST_F(ClassicDownload, RefusesEarlyAndReportsWhatTheLoggerSays) {
    struct Case {
        uint16_t status;
        int result;
    } const cases[] = {{1, DownloadMemoriesMissing}, {2, DownloadClockMissing}, {3, DownloadClockAndMemoriesMissing}};
    Acquire(1, 10);
    // Status 1 reports missing memories, 2 a missing clock and 3 both; each case returns its own
    // code and ends with the progress hidden.
    for (const Case& c : cases) {
        image.SetRegister(LoggerReg::Status, c.status);
        EXPECT_EQ(Download(), c.result);
        EXPECT_EQ(progress.calls.back(), "hide");
    }
    image.SetRegister(LoggerReg::Status, 0);
    ClassicLoggerImage empty;
    empty.SetChannel(0, 1);
    // An image with one channel and no acquisition gives nothing to collect and no memory block
    // request.
    image = empty;
    EXPECT_EQ(Download(), DownloadNothingToCollect);
    EXPECT_TRUE(link.Requests('M').empty());
    EXPECT_EQ(collecting, 0);
}

TEST_F(ClassicDownload, CommunicationFailuresGiveTheirCodeAndTheLinkStatus) {
    // 3000 ticks take the pointer past 2048, so the case that fails at 2048 has a second block to
    // fail on.
    Acquire(1, 3000);
    struct Case {
        char kind;
        uint32_t start;  // the failing request
        int result;
    } const cases[] = {
        {'R', 0, DownloadConfigPart1Failed},   {'R', 125, DownloadConfigPart2Failed},
        {'R', 182, DownloadConfigPart2Failed}, {'M', 2048, DownloadCollectFailed},
        {'R', 180, DownloadConfigPart3Failed},
    };
    for (const Case& c : cases) {
        link.Log.clear();
        // The chosen request fails with link status 7 and every other one succeeds. The span at
        // 182 is the pointer re-read before the blocks and counts as part 2; the one at 180 comes
        // after the blocks and counts as part 3.
        link.FailWith = [&](size_t, const FakeLoggerLink::Request& r) -> int16_t {
            return r.Kind == c.kind && r.Start == c.start ? 7 : 0;
        };
        // Reset, so the 7 checked below comes from this case's failure.
        recording.LoadResult = 0;
        EXPECT_EQ(Download(), c.result) << c.kind << c.start;
        EXPECT_EQ(recording.LoadResult, 7);
        size_t tries = 0;
        for (const auto& r : link.Log)
            tries += r.Kind == c.kind && r.Start == c.start;
        // Each failing request is tried three times before the download gives up.
        EXPECT_EQ(tries, 3u) << c.kind << c.start;
    }
}

TEST_F(ClassicDownload, CancelDuringTheThirdBlockStopsAndClearsTheFlag) {
    Acquire(1, 5000);
    link.FailWith = [&](size_t, const FakeLoggerLink::Request& r) -> int16_t {
        if (r.Kind == 'M' && r.Start == 2 * 2048)
            g_CancelFlag = true;  // the Cancel button, pressed while the block is read
        // Once the flag is set every request fails with 8, and only three block requests are made
        // in all, so the cancelled block is not tried again.
        return g_CancelFlag ? 8 : 0;
    };
    EXPECT_EQ(Download(), DownloadCancelled);
    EXPECT_EQ(link.Requests('M').size(), 3u);
    // The download clears the flag, keeps no samples and resets the count of downloads in
    // progress.
    EXPECT_FALSE(g_CancelFlag);
    EXPECT_EQ(recording.SampleCounts[0], 0);
    EXPECT_EQ(collecting, 0);
}

TEST_F(ClassicDownload, PointersBeyondTheDownloadedWordsGiveACollectError) {
    Acquire(1, 100);
    // From the re-read before the blocks on, the logger claims a wrapped memory of 50000 words
    // written, while the blocks were planned from the small pointer of the configuration.
    link.FailWith = [&](size_t, const FakeLoggerLink::Request& r) -> int16_t {
        if (r.Kind == 'R' && r.Start == LoggerReg::PointerHigh) {
            link.Registers[LoggerReg::PointerLow] = 50000;
            link.Registers[LoggerReg::ClockTime + 2] = 1 << 8 | 4;  // a valid clock: 1 April
        }
        return 0;
    };
    EXPECT_EQ(Download(), DownloadCollectFailed);
    // Only one block was planned from the small pointer, so the larger pointer read later is not
    // covered and the download ends with a collect error and the progress hidden.
    EXPECT_EQ(link.Requests('M').size(), 1u);
    EXPECT_EQ(progress.calls.back(), "hide");
}

TEST_F(ClassicDownload, EraseFinishesOnlyAfterTheRecordingIsSaved) {
    Acquire(2, 50);
    job.EraseAfterCollect = true;
    size_t writesWhenSaved = 99;
    // Records how many writes had been made when the save ran, and succeeds only if samples were
    // decoded.
    job.SaveBeforeErase = [&](const CDevice& saved) {
        writesWhenSaved = link.Requests('W').size();
        return saved.SampleCounts[0] > 0;
    };
    ASSERT_EQ(Download(), DownloadOk);
    // The erase is armed with a 15-word write at 153 and finished by an empty write there, only
    // after the save.
    EXPECT_EQ(link.SpansOf('W'), (FakeLoggerLink::Spans{{153, 15}, {153, 0}}));
    EXPECT_EQ(writesWhenSaved, 1u);  // armed, not yet finished
    EXPECT_TRUE(warnings.empty());

    link.Log.clear();
    // A failed save leaves only the arming write and one warning, while the download still reports
    // success.
    job.SaveBeforeErase = [](const CDevice&) { return false; };
    ASSERT_EQ(Download(), DownloadOk);
    ASSERT_EQ(link.Requests('W').size(), 1u);  // armed only: the memory stays
    EXPECT_EQ(warnings, std::vector<std::string>{EraseWithheldText});
}

// A save that throws ends the download on a thrown error: its progress hides, Cancel is taken no
// more and the count of downloads in progress goes back, for the firmware that hands its progress on
// to the recording's window and for the older one alike.
TEST_F(ClassicDownload, AThrownErrorHidesTheProgressAndEndsTheJob) {
    for (const int firmware : {230, 150}) {
        SCOPED_TRACE(firmware);
        image.SetFirmware(static_cast<uint16_t>(firmware));
        image.SetMode(0);
        Acquire(1, 50);
        job.EraseAfterCollect = true;
        job.SaveBeforeErase = [](const CDevice&) -> bool { throw std::runtime_error("no save"); };
        progress.calls.clear();
        // The exception leaves DownloadLoggerMemory, yet the progress ends hidden, no cancellable
        // job stays running and the count is back to zero.
        EXPECT_THROW(Download(), std::runtime_error);
        ASSERT_FALSE(progress.calls.empty());
        EXPECT_EQ(progress.calls.back(), "hide");
        EXPECT_FALSE(CancellableJob::Running());
        EXPECT_EQ(collecting, 0);
    }
}

TEST_F(ClassicDownload, SavedFileHoldsTheRecordingAndAFailedSaveKeepsTheMemory) {
    Acquire(2, 120);
    QTemporaryDir dir;
    // The file goes into the temporary directory, which QTemporaryDir removes when dir goes out of
    // scope.
    const std::string path = dir.filePath("Coleta_01_06_2026.hst").toStdString();
    job.EraseAfterCollect = true;
    job.SaveBeforeErase = [&](const CDevice& r) { return SaveDownloadedRecording(r, path); };
    ASSERT_EQ(Download(), DownloadOk);
    // Both erase writes are made because the save succeeded.
    EXPECT_EQ(link.Requests('W').size(), 2u);

    HIST_ID request;
    request.FilePath = path;
    CHistory reader(request, HistoryRead);
    CDevice back{DEV_ID{}};
    // Reads the saved file back. Times are in days, so the 1e-8 tolerance below is under a
    // millisecond.
    ASSERT_TRUE(reader.ReadFile(back).Ok());
    EXPECT_EQ(back.SampleCounts[0], recording.SampleCounts[0]);
    EXPECT_EQ(back.Tags[0], recording.Tags[0]);
    for (int k = 0; k < recording.SampleCounts[1]; ++k) {
        EXPECT_FLOAT_EQ(back.Values[1][k], recording.Values[1][k]) << k;
        EXPECT_NEAR(back.Times[1][k], recording.Times[1][k], 1e-8) << k;
    }

    link.Log.clear();
    ScriptedUiScope ui;
    // The subdirectory "missing" is never created, so this save fails.
    const std::string nowhere = dir.filePath("missing/Coleta.hst").toStdString();
    job.SaveBeforeErase = [&](const CDevice& r) { return SaveDownloadedRecording(r, nowhere); };
    ASSERT_EQ(Download(), DownloadOk);
    EXPECT_EQ(link.Requests('W').size(), 1u);
    EXPECT_EQ(warnings, std::vector<std::string>{EraseWithheldText});
    // ScriptedUiScope collects the messages shown, and the one message explains the failed write.
    EXPECT_EQ(ui.MessageTexts().size(), 1u);  // why the file was not written
}

TEST_F(ClassicDownload, OldFirmwareErasesAfterSavingWithoutArming) {
    image.SetFirmware(150);
    image.SetMode(0);
    Acquire(1, 80);
    job.EraseAfterCollect = true;
    job.SaveBeforeErase = [](const CDevice&) { return true; };
    ASSERT_EQ(Download(), DownloadOk);
    EXPECT_TRUE(RecordingMatchesImage(recording, image, Today));
    // Firmware 150 in mode 0 erases with the single empty write and no arming write.
    EXPECT_EQ(link.SpansOf('W'), (FakeLoggerLink::Spans{{153, 0}}));
    EXPECT_EQ(progress.calls.back(), "hide");
}

TEST_F(ClassicDownload, OldFirmwareInTheMarkedModeDecodesEachRunFromItsStamp) {
    image.SetFirmware(150);
    image.SetMode(MarkedMode);
    // Three runs on 10, 11 and 12 February at 9:30, with 40, 41 and 42 ticks, each decoded from
    // its own stamp.
    for (int a = 0; a < 3; ++a) {
        image.BeginAcquisition({2026, 2, 10 + a, 9, 30, 0, 0}, true);
        image.AddTicks(40 + a, Sample);
    }
    ASSERT_EQ(Download(), DownloadOk);
    EXPECT_TRUE(RecordingMatchesImage(recording, image, Today));
    EXPECT_EQ(link.SpansOf('R').back(), (std::pair<uint32_t, uint32_t>{183, 2}));  // the words written
}

TEST_F(ClassicDownload, WithoutASerialLinkTheDownloadIsRefusedWithAMessage) {
    job.Warn = [this](const std::string& text) { warnings.push_back(text); };
    // The fixture's Download is not used, so the job has no link and the download is refused with
    // NoTcpDownloadText.
    EXPECT_EQ(DownloadLoggerMemory(&recording, job), DownloadCancelled);
    EXPECT_EQ(warnings, std::vector<std::string>{NoTcpDownloadText});
}
