// What the main window does around the chart windows of stored recordings: the translated zoom
// range dialog, scrolling to a window larger than the frame, the cancel flag of the loading
// progress, what the screen shows while a recording opens, the name of the generation test and the
// moment a command-line file's message shows.

#include "tests/views/chart_windows/chart_window_harness.h"

#include "main/device/cancel_flag.h"
#include "main/shell/forms/uprogress.h"
#include "main/views/forms/urange.h"
#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QWindow>

namespace {

using FrameTest = ChartWindowTest;

TEST_F(FrameTest, TheZoomRangeDialogIsBuiltWithTheTranslation) {
    std::string translation;
    for (int line = 0; line < 400; ++line)
        translation += "L" + std::to_string(line) + "\r\n";
    WriteUserFile(AppPaths::UserFolder(AppProgram::Plotmira) + "Language.trl", translation);
    auto main = StartWithFileWindows();
    auto* range = main->findChild<TFormRange*>("FormRange");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->windowTitle(), "L181");
    EXPECT_EQ(range->findChild<QLabel*>("LabelAte")->text(), "L188");
}

TEST_F(FrameTest, AChartWindowLargerThanTheFrameCanBeScrolledTo) {
    auto main = StartWithFileWindows();
    main->resize(400, 300);
    ASSERT_NE(OpenThroughMenu(*main, WriteFile("a.hst", synthetic::Recording(2, 10, false), GenerationCurrent)), nullptr);
    QMdiSubWindow* frame = main->mdiArea()->activeSubWindow();
    frame->resize(900, 700);
    QCoreApplication::processEvents();
    QScrollBar* vertical = main->mdiArea()->verticalScrollBar();
    QScrollBar* horizontal = main->mdiArea()->horizontalScrollBar();
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_TRUE(horizontal->isVisible());
    EXPECT_GE(vertical->maximum(), frame->height() - main->mdiArea()->viewport()->height());
}

TEST_F(FrameTest, LoadingAChartClearsTheCancelFlag) {
    auto main = StartWithFileWindows();
    TFormProgress progress(g_CancelFlag, main.get());
    g_CancelFlag = true;  // left from a cancelled transfer
    ASSERT_NE(OpenThroughMenu(*main, WriteFile("a.hst", synthetic::Recording(2, 10, false), GenerationCurrent)), nullptr);
    EXPECT_FALSE(g_CancelFlag.load());
}

// What is drawn while a recording opens: the progress dialog's line, and the main window's chart
// windows.
class DrawnDuringTheOpen : public QObject {
public:
    explicit DrawnDuringTheOpen(TFormProgress& progress) : progress_(progress) {}
    std::vector<QString> lines;
    int chartFrames = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (watched == progress_.LabelColl)
                lines.push_back(progress_.LabelColl->text());
            else if (qobject_cast<QMdiSubWindow*>(watched))
                ++chartFrames;
        }
        return false;
    }

private:
    TFormProgress& progress_;
};

// The open keeps the UI thread; the progress dialog is drawn with the file's name all the same, as
// the caption shows it, and the new chart window behind it, before the open ends.
TEST_F(FrameTest, ARecordingOpeningShowsItsProgressAndItsWindow) {
    auto main = StartWithFileWindows();
    TFormProgress progress(g_CancelFlag, main.get());
    for (const char* name : {"Medição.hst", "Огромный.hst", "データ.hst"}) {
        SCOPED_TRACE(name);
        const std::string path = WriteFile(name, synthetic::Recording(20, 20000, true), GenerationCurrent);
        DrawnDuringTheOpen drawn(progress);
        qApp->installEventFilter(&drawn);
        FileChartWindow* window = OpenThroughMenu(*main, path);
        qApp->removeEventFilter(&drawn);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QString::fromStdString(path));
        EXPECT_NE(std::find(drawn.lines.begin(), drawn.lines.end(), QString::fromStdString(path)), drawn.lines.end());
        EXPECT_GT(drawn.chartFrames, 0);
        EXPECT_FALSE(progress.isVisible());
    }
}

TEST_F(FrameTest, FileFormatOfGivesTheGenerationCodeOfTheFirstBytes) {
    EXPECT_EQ(TFormMain::FileFormatOf(WriteBytes("a.hst", "Vers\xE3o : 1.99")), GenerationCurrent);
    EXPECT_EQ(TFormMain::FileFormatOf(WriteBytes("b.hst", "Vers\xE3o - 1.81")), GenerationV181);
    EXPECT_EQ(TFormMain::FileFormatOf(WriteBytes("c.hst", "Forno")), GenerationOldest);
    EXPECT_FALSE(TFormMain::FileFormatOf(folder.filePath("missing.hst").toStdString()));
}

// Notes whether the main window was on the screen when each message came.
class WatchingUi : public ScriptedUi {
public:
    void Message(Icon icon, const QString& caption, const QString& text) override {
        QWindow* window = _FormMain ? _FormMain->windowHandle() : nullptr;
        shownOverTheWindow.push_back(window && window->isVisible());
        ScriptedUi::Message(icon, caption, text);
    }
    std::vector<bool> shownOverTheWindow;
};

TEST_F(FrameTest, ACommandLineFileMessageComesOnceTheMainWindowIsOnTheScreen) {
    WatchingUi watching;
    ScopedUiInstall install(&watching);
    const std::string damaged = WriteBytes("short.hst", std::string("Vers\xE3o : 1.99\0\0\0", 17));
    for (const std::string& argument : {folder.filePath("missing.hst").toStdString(), damaged}) {
        SCOPED_TRACE(argument);
        watching.shownOverTheWindow.clear();
        auto main = StartWithFileWindows(argument);
        EXPECT_EQ(watching.shownOverTheWindow, std::vector<bool>{true});
    }
}

}  // namespace
