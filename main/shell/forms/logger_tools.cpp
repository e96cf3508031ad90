/*
 * Builds the classic logger's dialogs as children of the main window and ties each to its menu
 * action when that action exists. Members are built in declaration order, so dumpServices_ exists
 * before collectServices_ and frmDump_ take it. The classic collect setup gets the messages, the
 * collect counter and the progress sink.
 */
#include "main/shell/forms/logger_tools.h"

#include "main/shell/classic_collect_setup.h"
#include "main/shell/forms/ucfg.h"
#include "main/shell/forms/ucollect.h"
#include "main/shell/forms/udump.h"
#include "main/shell/forms/umain.h"

#include <QAction>

LoggerTools::LoggerTools(TFormMain& main, LinkServices& link, CommDialogs& dialogs, TFormProgress& progress)
    : dumpServices_(dialogs, main.HandOver, main.AcquisitionWaitLimit), progressSink_(progress),
      collectServices_(main, dialogs, dumpServices_), formCfg_(new TFormCfg(link, main.HandOver, &main)),
      frmDump_(new TfrmDump(dumpServices_, &main)), formCollect_(new TFormCollect(collectServices_, &main)) {
    // Set only once the collect window exists, since the collect services use it as the owner of
    // their dialogs.
    collectServices_.SetDialogOwner(formCollect_);
    // open() returns at once; the dialogs stay modal while they are shown.
    formCfg_->setModal(true);
    frmDump_->setModal(true);
    if (QAction* item = main.findChild<QAction*>("ItemConfiguradores"))
        QObject::connect(item, &QAction::triggered, formCfg_, &QDialog::open);
    if (QAction* item = main.findChild<QAction*>("DumpOpc"))
        QObject::connect(item, &QAction::triggered, frmDump_, &QDialog::open);
    if (QAction* item = main.findChild<QAction*>("ItemDeviceUpload"))
        QObject::connect(item, &QAction::triggered, formCollect_, &QDialog::open);
    ConfigureClassicCollect(main.Messages, main.CollectCount, &progressSink_);
}

LoggerTools::~LoggerTools() {
    // Deleting a child widget removes it from its parent, so the main window does not delete these
    // again.
    delete formCollect_;
    delete frmDump_;
    delete formCfg_;
}
