/*
 * Tests the history thread uThreadHist. The first test checks that it runs its pass again and
 * again until Terminate. The second drives two live recordings with a fake clock: the recording
 * whose file cannot be created is stopped and reported once through the scripted UI, while the
 * other's file keeps growing. The recordings and the thread live inside a block, so they are gone
 * before the message count is checked and the device lists are freed.
 */
#include "eventually.h"
#include "live_recorder.h"
#include "scripted_ui_scope.h"

#include "main/device/umanager.h"
#include "main/history/history.h"
#include "main/history/recordings.h"
#include "main/monitor/uthreadhist.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Any filesystem error, such as a file not yet created, gives 0 rather than an exception, so the
// polling lambdas below can call it before the first record exists.
std::uintmax_t SizeOf(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

TEST(HistoryThread, RunsThePassOnItsPeriodUntilTerminated) {
    std::atomic<int> passes{0};
    uThreadHist thread([&] { ++passes; });
    EXPECT_TRUE(Eventually([&] { return passes >= 2; }));
    thread.Terminate();
    EXPECT_TRUE(Eventually([&] { return thread.GetStopped(); }));
}

// One window's file cannot be written: that recorder stops and the user is told once; the history
// thread and the other window's recorder go on.
TEST(HistoryThread, ARecorderWhoseFileFailsIsReportedAndTheOtherKeepsRecording) {
    ScriptedUiScope ui;
    QTemporaryDir dir;
    CreateDeviceLists();
    const std::string good = dir.filePath("good.hst").toStdString();
    {
        LiveRecording goodRecording("Dev1", 21.5f, good);
        LiveRecording badRecording("Dev2", 21.5f, dir.filePath("no-such-folder/bad.hst").toStdString());
        CHistory* goodRecorder = goodRecording.Recorder();
        CHistory* badRecorder = badRecording.Recorder();
        FakeClock clock(10'000);
        uThreadHist thread(clock);
        // Waits under the device list lock until the thread has given both recorders a nonzero
        // StartTick, so that the clock advances below come after both have started.
        ASSERT_TRUE(Eventually([&] {
            DeviceListLock lock;
            return goodRecorder->StartTick != 0 && badRecorder->StartTick != 0;
        }));
        clock.Advance(2000);  // both due: the first record
        ASSERT_TRUE(Eventually([&] { return SizeOf(good) > 0 && !ui.MessageTexts().empty(); }));
        const auto firstSize = SizeOf(good);
        clock.Advance(500);  // an interval of 0 records at every pass
        EXPECT_TRUE(Eventually([&] { return SizeOf(good) > firstSize; }));
        EXPECT_FALSE(thread.GetStopped());
        EXPECT_FALSE(badRecorder->IsRecording());
        thread.Terminate();
        EXPECT_TRUE(Eventually([&] { return thread.GetStopped(); }));
    }
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
    FreeDeviceLists();
}

}  // namespace
