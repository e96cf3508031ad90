#include "classic_logger_image.h"
#include "fake_logger_link.h"
#include "main/device/cancel_flag.h"
#include "main/shell/forms/download_progress_dialog.h"
#include "main/shell/forms/uprogress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

// The Cancel button of the progress dialog reaches a download that runs on the user-interface
// thread: a press once the dialog shows the download stops it at its next block. A press that
// waited from before the download (a click held while an earlier job kept the thread) was meant for
// that job and leaves the download alone.
TEST(DownloadProgressDialog, CancelPressedDuringTheDownloadStopsItAndOneFromBeforeDoesNot) {
    ClassicLoggerImage image;
    image.SetChannel(0, 1);
    image.SetMemorySize(20000);
    image.BeginAcquisition({2026, 1, 5, 8, 0, 0, 0}, false);
    image.AddTicks(9000, [](int, int i) { return static_cast<int16_t>(i % 100 + 1); });
    const auto regs = image.Registers();

    struct Case {
        const char* press;
        bool waitsFromBefore;
        int result;
    };
    for (const Case& c : {Case{"once the dialog shows", false, DownloadCancelled},
                          Case{"waiting from before the download", true, DownloadOk}}) {
        SCOPED_TRACE(c.press);
        FakeLoggerLink link;
        std::copy(regs.begin(), regs.end(), link.Registers.begin());
        link.Memory = image.Memory();
        link.FailWith = [](size_t, const FakeLoggerLink::Request&) -> int16_t { return g_CancelFlag ? 8 : 0; };

        TFormProgress dialog(g_CancelFlag);
        ProgressDialogSink sink(dialog);
        bool pressed = false;
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, &dialog, [&] {
            if (pressed || (!c.waitsFromBefore && !dialog.isVisible()))
                return;
            pressed = true;
            dialog.BtCancel->click();
        });
        press.start(0);
        LoggerDownloadJob job;
        job.Link = &link;
        job.Progress = &sink;
        CDevice recording{DEV_ID{}};
        EXPECT_EQ(DownloadLoggerMemory(&recording, job), c.result);
        EXPECT_TRUE(pressed);
        EXPECT_FALSE(g_CancelFlag);
        EXPECT_EQ(dialog.height(), 67);
        if (c.result == DownloadCancelled) {
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_TRUE(link.Requests('M').empty());  // pressed while the configuration was read
        }
    }
}
