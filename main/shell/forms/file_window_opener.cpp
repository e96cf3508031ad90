/*
 * Opens stored recordings (a file, a device download, or a merge or join request) in new chart
 * windows of the MDI area, and serves as the host those windows call back for counts, the pen
 * menu, colours, progress and activation. Each open makes the window, presents it active, and only
 * then loads into it. A scope guard hides the progress and, unless the load succeeded, closes the
 * window. The constructor also wires the zoom, zoom-range and pen-colour menu items and MDI
 * activation to the active chart window, each run through guarded.
 */
#include "main/shell/forms/file_window_opener.h"

#include "main/device/cancel_flag.h"
#include "main/frame/preferences.h"
#include "main/history/recordings.h"
#include "main/shell/forms/shell_ui.h"
#include "main/shell/forms/table_commands.h"
#include "main/shell/forms/umain.h"
#include "main/shell/forms/uprogress.h"
#include "main/shell/merge_join_commands.h"
#include "main/views/forms/file_chart_window.h"
#include "main/views/forms/file_windows.h"
#include "main/views/forms/urange.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/user_job.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace {

// The recording of a merge or join request as the new window takes it.
CombinedRecording CombinedRecordingOf(const INCORP_GRAPH& request) {
    // The caption goes first. The request's CombineRequest is paired with FreeJoinDevice for
    // JoinMode and with FreeMergeDevice for every other mode.
    return {request.Caption, {CombineRequest(request), request.Mode == JoinMode ? &FreeJoinDevice : &FreeMergeDevice}};
}

// A window presented for a recording, until the recording is in it: however the open ends without
// it (a failure, a thrown error), the window closes and the progress of its open hides.
class PresentedUntilOpened {
public:
    PresentedUntilOpened(FileWindowHost& host, QMdiSubWindow* frame) : host_(host), frame_(frame) {}
    // The progress hides on every exit. The frame closes only when Opened was never called and the
    // frame still exists: QPointer reads null if the frame was already deleted, for example when
    // the user closed it during the open.
    ~PresentedUntilOpened() {
        host_.HideProgress();
        if (!opened_ && frame_)
            frame_->close();
    }
    PresentedUntilOpened(const PresentedUntilOpened&) = delete;
    PresentedUntilOpened& operator=(const PresentedUntilOpened&) = delete;

    // Marks success and passes the window through, so the caller can return it in one expression.
    FileChartWindow* Opened(FileChartWindow* window) {
        opened_ = true;
        return window;
    }

private:
    FileWindowHost& host_;
    QPointer<QMdiSubWindow> frame_;
    bool opened_ = false;
};

}  // namespace

FileWindowOpener::FileWindowOpener(TFormMain& main) : main_(main), formRange_(std::make_unique<TFormRange>(&main)) {
    ConnectCommands();
}

FileWindowOpener::~FileWindowOpener() = default;

void FileWindowOpener::OpenFileWindow(const std::string& path) { Open(path); }

FileChartWindow* FileWindowOpener::Open(const std::string& path) {
    const UserJob job;
    // FileFormatOf gives no generation for a file it cannot read. The user gets a message and no
    // window is made.
    const auto generation = TFormMain::FileFormatOf(path);
    if (!generation) {
        ShowMessageText(CannotReadFileText(path));
        return nullptr;
    }
    FileChartWindow* window = NewFileWindow(*generation, *this);
    // The window is shown before the load, so its progress appears over it. presented lives past
    // OpenFile, so its destructor acts on the load's outcome.
    PresentedUntilOpened presented(*this, Present(window));
    // On failure the guard closes the frame, which deletes the window (WA_DeleteOnClose), and null
    // is returned.
    return window->OpenFile(path) ? presented.Opened(window) : nullptr;
}

MdiChild* FileWindowOpener::OpenRecordingWindow(HistoryGeneration generation, const CDevice* downloadSource,
                                                const INCORP_GRAPH* request) {
    const UserJob job;
    // With neither a request nor a download source there is nothing to load, so no window is made.
    if (!request && !downloadSource)
        return nullptr;
    FileChartWindow* window = NewFileWindow(generation, *this);
    PresentedUntilOpened presented(*this, Present(window));
    // When both are given, the request wins over the download source.
    const bool opened = request ? window->OpenCombined(CombinedRecordingOf(*request))
                                : window->OpenDownload(downloadSource);
    return opened ? presented.Opened(window) : nullptr;
}

QMdiSubWindow* FileWindowOpener::Present(FileChartWindow* window) {
    QMdiSubWindow* frame = main_.mdiArea()->addSubWindow(window);
    // Closing the frame then deletes it together with the window, which the guard's close relies
    // on.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->resize(window->Policy().Size);
    // The state saved in the preferences file is applied before show(), so the window first
    // appears in that state.
    window->ApplyWindowState(PrefsIniPath());
    window->show();
    main_.mdiArea()->setActiveSubWindow(frame);
    return frame;
}

// Returned by reference, so windows change the main window's count directly.
int& FileWindowOpener::FileWindowCount() { return main_.FileWindowCount; }

void FileWindowOpener::SetPenItem(int index, const std::string& caption, bool shown) {
    main_.SetPenItem(index, caption, shown);
}

void FileWindowOpener::EnablePenMenu() { main_.EnablePenMenu(); }

void FileWindowOpener::HidePenMenu() { main_.HidePenMenu(); }

bool FileWindowOpener::HasOtherFileWindow(const QWidget* skip) const { return main_.HasOtherFileWindow(skip); }

std::uint32_t FileWindowOpener::GraphColor() const { return static_cast<std::uint32_t>(main_.GraphColor); }

std::uint32_t FileWindowOpener::GridColor() const { return static_cast<std::uint32_t>(main_.GridColor); }

void FileWindowOpener::ShowProgress(const std::string& caption) {
    g_CancelFlag = false;  // a Cancel pressed for an earlier job does not carry over
    if (FormProgress)
        loadProgress_.Show(*FormProgress, caption);
}

void FileWindowOpener::SetProgress(const QString& line, int percent) {
    if (FormProgress)
        loadProgress_.Set(*FormProgress, line, percent);
}

void FileWindowOpener::HideProgress() {
    // Reset again on hide, so a Cancel pressed during this job does not reach the next one.
    g_CancelFlag = false;
    // Only a visible dialog is hidden, so painting_ hears Done only after a showing.
    if (FormProgress && FormProgress->isVisible())
        loadProgress_.Hide(*FormProgress);
}

void FileWindowOpener::ChartWindowActivated(FileChartWindow& window) { main_.Tables().ChartWindowActivated(window); }

void FileWindowOpener::ChartWindowClosing(FileChartWindow& window) { main_.Tables().ChartWindowClosing(window); }

FileChartWindow* FileWindowOpener::ActiveFileWindow() const {
    // Null when the active child is not a chart window of a stored recording, so the commands
    // below then do nothing.
    return dynamic_cast<FileChartWindow*>(main_.ActiveChildWidget());
}

void FileWindowOpener::ConnectCommands() {
    // Connects the named action only if the main window has it; a missing action is skipped. Every
    // command runs inside guarded.
    auto onItem = [this](const char* name, auto command) {
        if (QAction* item = main_.findChild<QAction*>(name))
            QObject::connect(item, &QAction::triggered, &main_, [command] { guarded(command); });
    };
    // The active window is looked up when the item fires, not when it is connected.
    auto onActiveWindow = [this, onItem](const char* name, void (FileChartWindow::*operation)()) {
        onItem(name, [this, operation] {
            if (FileChartWindow* window = ActiveFileWindow())
                (window->*operation)();
        });
    };
    onActiveWindow("ItemZoomIn", &FileChartWindow::ZoomIn);
    onActiveWindow("ItemZoomOut", &FileChartWindow::ZoomOut);
    onActiveWindow("Item100percent", &FileChartWindow::Zoom100);
    onItem("ItemZoomRange", [this] { formRange_->ShowFor(main_.ActiveChildWidget()); });
    // The 16 pen items connect by index k, which ChoosePenColor receives. at() throws if
    // PenMenuItems holds fewer items.
    for (int k = 0; k < 16; ++k)
        QObject::connect(main_.PenMenuItems.at(static_cast<std::size_t>(k)), &QAction::triggered, &main_, [this, k] {
            guarded([this, k] {
                if (FileChartWindow* window = ActiveFileWindow())
                    window->ChoosePenColor(k);
            });
        });
    // Every activation of a chart window's frame, however it comes about, runs that window's
    // FormActivate. A null frame (no active window) is ignored.
    QObject::connect(main_.mdiArea(), &QMdiArea::subWindowActivated, &main_, [](QMdiSubWindow* frame) {
        if (auto* window = frame ? dynamic_cast<FileChartWindow*>(frame->widget()) : nullptr)
            guarded([window] { window->FormActivate(); });
    });
}
