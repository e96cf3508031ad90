/*
 * Helpers for chart window tests that drive a real main window. One starts it on the fixture's
 * services with a command-line argument, two write recordings or raw bytes into the fixture
 * folder, and one opens a file through the ItemOpen menu action after queueing the file dialog's
 * answer. AnswerTitle answers the modal title dialog from a queued timer, so it must be called
 * before the action that opens the dialog. SampleTime and RecordingOf build synthetic recordings
 * one second per sample.
 */
#include "chart_window_harness.h"

#include "main/views/forms/utit.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <fstream>

std::unique_ptr<TFormMain> ChartWindowTest::StartWithFileWindows(const std::string& argument) {
    // The services come from the fixture's own members, so the window must not outlive the
    // fixture.
    auto window = std::make_unique<TFormMain>(ShellServices{&link, &monitor, nullptr, &devices});
    window->CommandLineArgument = argument;
    window->AcquisitionWaitLimit = std::chrono::milliseconds(2000);
    window->show();
    return window;
}

std::string ChartWindowTest::WriteFile(const std::string& name, const CDevice& recording, HistoryGeneration generation) {
    const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
    // A failed write is reported but the path is still returned, so the calling test goes on to
    // its own checks.
    const HistoryResult result = synthetic::Write(recording, path, generation);
    EXPECT_TRUE(result) << result.Message;
    return path;
}

std::string ChartWindowTest::WriteBytes(const std::string& name, const std::string& bytes) {
    const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
    // Binary mode keeps the bytes unchanged, for files that are damaged or are no recording.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

FileChartWindow* ChartWindowTest::OpenThroughMenu(TFormMain& main, const std::string& path) {
    QMdiSubWindow* before = main.mdiArea()->activeSubWindow();
    const int windowsBefore = OpenWindowCount(main);
    // The answer is queued before the action runs, because the open action asks for the file
    // during trigger().
    ui.AnswerOpenFile(Ui::FileAnswer{QString::fromStdString(path), 1});
    Trigger(main, "ItemOpen");
    // Deferred deletes are flushed so that windows the open closed are gone before counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No new window and no other active one means the open did not take effect. Reopening an
    // already open file can still return its window, because it becomes active.
    if (OpenWindowCount(main) == windowsBefore && main.mdiArea()->activeSubWindow() == before)
        return nullptr;
    // Null if the active child is not a FileChartWindow.
    return dynamic_cast<FileChartWindow*>(main.ActiveChildWidget());
}

int ChartWindowTest::OpenWindowCount(TFormMain& main) const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<int>(main.mdiArea()->subWindowList().size());
}

void ChartWindowTest::Trigger(TFormMain& main, const char* action) {
    QAction* item = main.findChild<QAction*>(action);
    // The failing ASSERT returns from this void function, so trigger() is never reached on a
    // missing action.
    ASSERT_NE(item, nullptr) << action;
    item->trigger();
}

void ChartWindowTest::AnswerTitle(TFormMain& main, const QString& typed, std::function<void(TFormTit&)> look) {
    // The dialog is modal and the triggering call blocks, so the answer runs from the event loop
    // as a zero-delay timer. typed and look are captured by value because they are used after this
    // function returns.
    QTimer::singleShot(0, &main, [typed, look] {
        auto* dialog = qobject_cast<TFormTit*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no title dialog shown";
        if (look)
            look(*dialog);
        dialog->EditTit->clear();
        // insert() applies the edit's length limit, where setting the text directly would not.
        dialog->EditTit->insert(typed);  // as typed or pasted: the edit's limit applies
        dialog->ButtonOK->click();
    });
}

double SampleTime(int j) { return synthetic::Start + j * synthetic::Second; }

CDevice RecordingOf(const std::vector<std::vector<float>>& channels) {
    // channels.at(0) throws on an empty list. Each channel's values replace the generated ones,
    // and every channel is sized by the first.
    CDevice d = synthetic::Recording(static_cast<int>(channels.size()), static_cast<int>(channels.at(0).size()), false);
    for (size_t k = 0; k < channels.size(); ++k)
        d.Values[k] = channels[k];
    return d;
}
