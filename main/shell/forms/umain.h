#pragma once

#include "main/frame/child_window.h"
#include "main/frame/messages.h"
#include "main/frame/preferences.h"
#include "main/history/constante.h"
#include "main/history/file_format.h"
#include "main/monitor/pass_hand_over.h"
#include "main/shell/command_enabling.h"
#include "main/shell/link_services.h"
#include "main/shell/monitor_services.h"
#include "main/views/table_rows.h"

#include <QMainWindow>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CommDialogs;
struct INCORP_GRAPH;
class CDevice;
class MergeJoinWindows;
class MonitorFileForms;
class MonitorWindowOpener;
class ExportCommands;
class SaveCommands;
class TableCommands;
class PollEnvironment;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class PollTimer;
class QToolBar;
class MainPrefsHost;
class OutputCommands;
class SettingsStore;
class TFormPrefs;

// The services the main window reaches in the other subsystems. Each pointer may be left empty: the
// main window then uses its own (the device layer's link, the acquisition and history threads over
// its polling pass and the recorders, and a message that a file kind cannot be opened yet).
struct ShellServices {
    LinkServices* link = nullptr;
    MonitorServices* monitor = nullptr;
    FileServices* files = nullptr;
    DeviceListServices* devices = nullptr;
};

// The MDI main window of Plotmira and the holder of the program's shared state.
class TFormMain : public QMainWindow, public Preferences {
    Q_OBJECT
public:
    explicit TFormMain(ShellServices services = {}, QWidget* parent = nullptr);
    ~TFormMain() override;

    QMdiArea* mdiArea() const { return mdi_; }

    // Shared state, read and written by the other windows.
    MessageTable Messages;
    bool FirstActivate = true;
    std::unique_ptr<AcquisitionThread> ThreadMain;
    std::unique_ptr<WorkerThread> ThreadHist;
    QWidget* LastFormGraph = nullptr;
    QWidget* FormListWindow = nullptr;
    QWidget* FormListOldWindow = nullptr;
    int MonitorWindowCount = 0;
    int FileWindowCount = 0;
    int JoinCounter = 1;
    int MergeCounter = 1;
    int PollIndex = 0;
    int PollReadCount = 0;
    int CollectCount = 0;
    bool MostraAlarmes = false;
    // The rows of the table windows' sheets, per sheet, for the data report.
    SheetRowStore Amostras;
    std::string StartDir;
    std::array<QAction*, 16> PenMenuItems{};
    PassHandOver HandOver;  // the acquisition run flag and the pass-done flag (PollDone)
    TcpSettingsSnapshot TcpSettings;
    std::unique_ptr<SettingsStore> Registry;
    std::unique_ptr<CConstante> Constante;  // the main window's own constant lines
    // The first command-line argument (read when the window is first shown).
    std::string CommandLineArgument;

    bool PollDone() const { return HandOver.PollDone(); }

    // The communication dialogs (configuration, advanced settings, model selection).
    CommDialogs& Comm() const { return *comm_; }
    // The one communication link, shared with the logger tools.
    LinkServices& Link();
    // Hands the dialogs' Modbus TCP settings to the acquisition thread (TcpSettings).
    void PublishTcpSettings();

    // Longest wait for the polling pass or a worker thread to finish before the window goes on.
    std::chrono::milliseconds AcquisitionWaitLimit{5000};

    // Services of the window kinds (called by windows being destroyed).
    bool HasOtherMonitorWindow(const QWidget* skip) const;
    bool HasOtherFileWindow(const QWidget* skip) const;
    bool HasOtherFileWindow2(const QWidget* skip) const { return HasOtherFileWindow(skip); }
    bool HasOtherFileWindow3(const QWidget* skip, int) const { return HasOtherFileWindow(skip); }
    void HidePenMenu();
    // Pen item `index` (0..15): shown and enabled with the caption, or hidden and disabled.
    void SetPenItem(int index, const std::string& caption, bool shown);
    void EnablePenMenu();
    // A live chart window (mode 0 from the menu, 1 from a monitoring file); false at the limit.
    bool NewMonitorWindow(int mode);
    // The live chart windows' service.
    MonitorWindowOpener& MonitorWindows() const { return *monitorWindows_; }
    // On the acquisition thread, before each device read.
    void ReopenTcpLink();
    // One polling pass; on the acquisition thread only.
    void PollDevices();

    // The MDI children, the active one first (the order in which commands walk them).
    std::vector<QMdiSubWindow*> ChildrenInIndexOrder() const;
    // The window inside the active MDI child, and its kind (none: nullptr / Other).
    QWidget* ActiveChildWidget() const;
    MdiChild* ActiveChild() const;

    // Event handlers (public so the tests can drive them like the events do).
    void TimerMainTimer();
    void SButtonPlayCommClick();
    void SButtonStopCommClick();
    void FormShow();
    void ItemOpenClick();
    void ItemMergeGraphicClick();
    void ItemJoinGraphicClick();

    // One chart window of a stored recording: of the .hst file at `path`, or, without a path, of a
    // download of `downloadSource`'s logger or of a merge or join `request` of `pens` shown pens.
    // Returns the window opened without a path, or null (also when it could not be built).
    MdiChild* OpenFileWindow(const std::string& path, const CDevice* downloadSource, int pens,
                             const INCORP_GRAPH* request);
    // Opens each history file in order as File > Open does.
    void OpenCollectedFiles(std::vector<std::string> paths);
    void ItemDeviceConfigureClick();
    // Fills the preferences dialog from the members and shows it.
    void ItemPreferenciasClick();
    // The print, copy, report and help commands, and the preferences dialog (made on first use).
    OutputCommands& Output() const { return *output_; }
    TFormPrefs& FormPrefs();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();
    void Language();
    // File and table commands (umain_file_commands.cpp).
    void ItemSaveClick();
    void ItemSaveAsClick();
    void ItemExportClick();
    void ItemExpSelClick();
    void ExpXLSClick();
    void ItemImportClick();
    void ItemListClick();
    void ItemGraphicClick();
    TableCommands& Tables();
    SaveCommands& Saves();
    // The monitoring configuration file: written from the live windows and the link dialogs, read
    // back into them (a file that cannot be written is reported and gives false).
    MonitorFileForms& MonitorFiles();
    bool SaveMonitorFile(const std::string& path);
    static std::string GetField(std::string_view line, int index);
    // True after a shutdown in which a worker thread did not stop within its bound: it may still be
    // inside a pass that uses this window's state, so the process must end without destroying it.
    bool WorkerThreadLetGo() const { return workerLetGo_; }

    PollTimer* TimerMain() const { return timerMain_; }
    QWidget* SplashForm() const { return splash_; }
    QLabel* StatusLabel() const { return statusLabel_; }

    // The generation of a history file by its first bytes (the open command's test); none when
    // the file cannot be read.
    static std::optional<HistoryGeneration> FileFormatOf(const std::string& path);

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void ConnectToolButtonsToMenu();
    void BuildStatusBar();
    QAction* MenuItem(QMenu* menu, const char* name, const QString& caption, bool enabled = true);
    QAction* ToolButton(const char* name, const QString& hint, int standardIcon, bool enabled = true);
    void ApplyCommandEnabling(const CommandEnabling& enabling);
    void ReadIniPreferences();
    void OpenRegistry();
    void OpenCommandLineFile(const std::string& argument);
    bool LoadMonitorFile(const std::string& path);
    void RebuildWindowMenu();

    void CreateCommDialogs();
    void ConnectFileCommands();
    void ConnectOutputCommands();

    MonitorServices& Monitor();
    FileServices& Files();
    DeviceListServices& Devices();

    ShellServices services_;
    std::unique_ptr<LinkServices> ownLink_;
    std::unique_ptr<MonitorServices> ownMonitor_;
    std::unique_ptr<FileServices> ownFiles_;
    std::unique_ptr<DeviceListServices> ownDevices_;
    std::unique_ptr<PollEnvironment> pollEnvironment_;
    std::unique_ptr<CommDialogs> comm_;
    std::unique_ptr<MergeJoinWindows> mergeJoin_;
    std::unique_ptr<TableCommands> tables_;
    std::unique_ptr<SaveCommands> saves_;
    std::unique_ptr<MonitorFileForms> monitorFiles_;
    std::unique_ptr<ExportCommands> exports_;
    std::unique_ptr<OutputCommands> output_;
    std::unique_ptr<MainPrefsHost> prefsHost_;
    std::unique_ptr<TFormPrefs> formPrefs_;
    std::unique_ptr<MonitorWindowOpener> monitorWindows_;

    QMdiArea* mdi_;
    QToolBar* panel1_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    PollTimer* timerMain_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* popExport_ = nullptr;
    QWidget* splash_ = nullptr;
    bool shown_ = false;
    bool shutDown_ = false;
    bool workerLetGo_ = false;
};

// The process-wide pointer through which the other modules reach the main window.
extern TFormMain* _FormMain;
