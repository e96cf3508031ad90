#pragma once

#include "main/shell/forms/download_progress_dialog.h"
#include "main/shell/forms/collect_services.h"
#include "main/shell/forms/dump_services.h"

#include <memory>

struct CommDialogs;
class LinkServices;
class TFormCfg;
class TFormCollect;
class TFormMain;
class TFormProgress;
class TfrmDump;

// The main window's tools around the classic data logger: the configurator launcher (menu item
// "ItemConfiguradores" and its tool button), the register dump window (menu item "DumpOpc", shown
// while debugging is on), the collect dialog (menu item "ItemDeviceUpload") and the services of
// every classic download (progress dialog, count of downloads, progress texts). Made once at program start, after the main window, the
// communication dialogs and the progress dialog; lives as long as they do.
class LoggerTools {
public:
    LoggerTools(TFormMain& main, LinkServices& link, CommDialogs& dialogs, TFormProgress& progress);
    ~LoggerTools();

    TFormCfg* FormCfg() const { return formCfg_; }
    TfrmDump* FrmDump() const { return frmDump_; }
    TFormCollect* FormCollect() const { return formCollect_; }
    MainCollectServices& Collect() { return collectServices_; }

private:
    DialogDumpServices dumpServices_;
    ProgressDialogSink progressSink_;
    MainCollectServices collectServices_;
    TFormCfg* formCfg_;  // children of the main window
    TfrmDump* frmDump_;
    TFormCollect* formCollect_;
};
