#pragma once

#include "main/shell/forms/file_load_progress.h"
#include "main/shell/monitor_services.h"
#include "main/views/forms/file_window_host.h"

#include <memory>

class FileChartWindow;
class QMdiSubWindow;
class TFormMain;
class TFormRange;

// Opens .hst files as chart windows of their generation in the main window, and serves those
// windows (file-window count, pen menu, colours, progress). Also runs the main window's commands
// on an active chart window of a stored recording: zoom in, out, 100 %, zoom range and the pen items.
class FileWindowOpener : public FileServices, public FileWindowHost {
public:
    explicit FileWindowOpener(TFormMain& main);
    ~FileWindowOpener() override;

    // FileServices: a window of the file's generation; a file that cannot be read leaves none.
    void OpenFileWindow(const std::string& path) override;
    // The window it opened, or null when the file could not be opened.
    FileChartWindow* Open(const std::string& path);
    // FileServices: a window of the generation's class for a download or a request.
    MdiChild* OpenRecordingWindow(HistoryGeneration generation, const CDevice* downloadSource,
                                  const INCORP_GRAPH* request) override;

    // FileWindowHost
    int& FileWindowCount() override;
    void SetPenItem(int index, const std::string& caption, bool shown) override;
    void EnablePenMenu() override;
    void HidePenMenu() override;
    bool HasOtherFileWindow(const QWidget* skip) const override;
    std::uint32_t GraphColor() const override;
    std::uint32_t GridColor() const override;
    void ShowProgress(const std::string& caption) override;
    void SetProgress(const QString& line, int percent) override;
    void HideProgress() override;
    void ChartWindowActivated(FileChartWindow& window) override;
    void ChartWindowClosing(FileChartWindow& window) override;

    TFormRange* FormRange() const { return formRange_.get(); }

private:
    void ConnectCommands();
    // Puts a new window into the MDI area, active and in the preferred state.
    QMdiSubWindow* Present(FileChartWindow* window);
    FileChartWindow* ActiveFileWindow() const;

    TFormMain& main_;
    std::unique_ptr<TFormRange> formRange_;
    FileLoadProgress loadProgress_;
};
