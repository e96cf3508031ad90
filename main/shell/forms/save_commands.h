#pragma once

#include <functional>

class FileChartWindow;
class QWidget;
class TFormMain;

// Save and Save As of the File menu. Each command dispatches on the active child: a chart window
// of a stored recording is saved here as a .hst file of its generation; a live chart window goes
// to the live branch (LiveBranch); any other child, or none, is told to pick a chart.
class SaveCommands {
public:
    explicit SaveCommands(TFormMain& main);

    void ItemSaveClick();
    void ItemSaveAsClick();

    // The live chart window's branch: the window and whether it is Save As. Saves the monitoring
    // configuration file (SaveLiveBranch) unless replaced.
    std::function<void(QWidget* liveWindow, bool saveAs)> LiveBranch;

private:
    void Save(bool saveAs);
    // Asks for the name and saves the monitoring configuration as a .mon file.
    void SaveLiveBranch(QWidget* liveWindow, bool saveAs);
    // Asks for the name and saves the window's recording.
    void SaveFileBranch(FileChartWindow& window, bool saveAs);

    TFormMain& main_;
};
