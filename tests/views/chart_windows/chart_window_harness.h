#pragma once

#include "main/views/forms/file_chart_window.h"
#include "tests/shell/mainwindow/shell_fakes.h"
#include "tools/hstmake/synthetic_recording.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

class QMdiSubWindow;
class TFormTit;

// A started main window whose stored-recording windows are the real ones, a folder for .hst
// files and the ways a user opens them.
class ChartWindowTest : public ShellTest {
protected:
    std::unique_ptr<TFormMain> StartWithFileWindows(const std::string& argument = {});

    // Writes a recording as a file of the generation; its path.
    std::string WriteFile(const std::string& name, const CDevice& recording, HistoryGeneration generation);
    std::string WriteBytes(const std::string& name, const std::string& bytes);
    // File > Open with the history-file filter; the window it opened, or null.
    FileChartWindow* OpenThroughMenu(TFormMain& main, const std::string& path);
    int OpenWindowCount(TFormMain& main) const;
    static void Trigger(TFormMain& main, const char* action);
    // The title dialog of the next merge or join answered as a user does: its previous text
    // cleared, `typed` typed, OK pressed. `look` first sees the dialog as shown.
    static void AnswerTitle(TFormMain& main, const QString& typed, std::function<void(TFormTit&)> look = {});

    QTemporaryDir folder;
};

// A recording of the given channels (values per channel), one sample a second from 10/03/2024 12:00.
CDevice RecordingOf(const std::vector<std::vector<float>>& channels);
// The time of sample j of such a recording.
double SampleTime(int j);
