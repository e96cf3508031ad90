#include "main/shell/forms/logger_tools.h"

#include "main/shell/classic_collect_setup.h"
#include "main/shell/forms/ucfg.h"
#include "main/shell/forms/udump.h"
#include "main/shell/forms/umain.h"

#include <QAction>

LoggerTools::LoggerTools(TFormMain& main, LinkServices& link, CommDialogs& dialogs, TFormProgress& progress)
    : dumpServices_(dialogs, main.HandOver, main.AcquisitionWaitLimit), progressSink_(progress),
      formCfg_(new TFormCfg(link, main.HandOver, &main)), frmDump_(new TfrmDump(dumpServices_, &main)) {
    formCfg_->setModal(true);
    frmDump_->setModal(true);
    if (QAction* item = main.findChild<QAction*>("ItemConfiguradores"))
        QObject::connect(item, &QAction::triggered, formCfg_, &QDialog::open);
    if (QAction* item = main.findChild<QAction*>("DumpOpc"))
        QObject::connect(item, &QAction::triggered, frmDump_, &QDialog::open);
    ConfigureClassicCollect(main.Messages, main.CollectCount, &progressSink_);
}

LoggerTools::~LoggerTools() {
    delete frmDump_;
    delete formCfg_;
}
