// Enter in every dialog of the main program: in a field it presses only the button the dialog names
// as its default, or none; on a button that has the focus it presses that button.

#include "enter_key_probe.h"

#include "main/device/cancel_flag.h"
#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uadvance.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/forms/uselectdevice.h"
#include "main/history/forms/telacoletanovovireon.h"
#include "main/monitor/forms/uconfconst.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "main/monitor/forms/upenconf.h"
#include "main/shell/forms/logger_tools.h"
#include "main/shell/forms/monitor_window_opener.h"
#include "main/shell/forms/ucfg.h"
#include "main/shell/forms/ucollect.h"
#include "main/shell/forms/udump.h"
#include "main/shell/forms/uprefs.h"
#include "main/shell/forms/uprogress.h"
#include "main/views/forms/telafiltrotabela.h"
#include "main/views/forms/urange.h"
#include "main/views/forms/utit.h"
#include "tests/monitor/live_logic/live_devices.h"
#include "tests/shell/mainwindow/shell_fakes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <atomic>

namespace {

class DialogKeys : public ShellTest {
protected:
    DialogKeys() { g_DriverExists = true; }  // the link is open
    ~DialogKeys() override { g_DriverExists = false; }

    // The main window with a live window from Device > Monitor on device "A".
    void Open() {
        devices.Add("A", 2);
        main = Start();
        main->Comm().FormConfigure->SetCell(2, 1, "Model");
        main->Comm().FormConfigure->SetCell(3, 1, "A");
        Action(*main, "ItemDeviceMonitor")->trigger();
        progress = std::make_unique<TFormProgress>(cancel, main.get());
        tools = std::make_unique<LoggerTools>(*main, main->Link(), main->Comm(), *progress);
    }

    template <typename Dialog>
    Dialog& Child() const {
        auto* dialog = main->findChild<Dialog*>();
        EXPECT_NE(dialog, nullptr) << Dialog::staticMetaObject.className();
        return *dialog;
    }

    LiveDevices devices;
    std::unique_ptr<TFormMain> main;
    std::atomic<bool> cancel{false};
    std::unique_ptr<TFormProgress> progress;
    std::unique_ptr<LoggerTools> tools;
};

struct Row {
    QDialog* dialog;
    QWidget* field;             // a field of the dialog, or none
    QPushButton* namedDefault;  // the button the dialog names as its default, or none
    QAbstractButton* button;    // a button pressed with the focus on it
};

TEST_F(DialogKeys, InAFieldOnlyTheNamedDefaultAndOnAFocusedButtonThatButton) {
    Open();
    CommDialogs& comm = main->Comm();
    TFormConfMonitor& confMonitor = main->MonitorWindows().FormConfMonitor();
    TFormPenConf& pen = Child<TFormPenConf>();
    TFormConfConst& constants = Child<TFormConfConst>();
    TFormCfg& cfg = *tools->FormCfg();
    TFormCollect& collect = *tools->FormCollect();
    TfrmDump& dump = *tools->FrmDump();
    TFormPrefs& prefs = main->FormPrefs();
    TFormRange range(main.get());  // the file window opener's, which the fakes stand in for
    TFormFiltro& filter = Child<TFormFiltro>();
    TFormTit& title = Child<TFormTit>();
    TFormTelaColetaNovoVireon newerLogger(main.get());
    const Row rows[] = {
        {comm.FormConfigure, comm.FormConfigure->ComboBaud, nullptr, comm.FormConfigure->ButtonCancel},
        {comm.FormAdvance, comm.FormAdvance->EditTimeout, nullptr, comm.FormAdvance->ButtonCancel},
        {comm.FormSelectDevice, comm.FormSelectDevice->ListBoxSelectedDevice, nullptr, comm.FormSelectDevice->ButtonCancel},
        {&confMonitor, confMonitor.EditTitle, nullptr, confMonitor.ButtonHistFileName},
        {&confMonitor, confMonitor.SpinSecToSave, nullptr, confMonitor.ButtonClose},
        {&pen, pen.EditAlrLo, nullptr, pen.ButtonCancel},
        {&constants, constants.Const(1).EditValue, nullptr, constants.findChild<QPushButton*>("ButtonCancel")},
        {&cfg, cfg.edConfigurator, nullptr, cfg.ButtonClose},
        {&collect, collect.ComboDevName, nullptr, collect.ButtonCancel},
        {&dump, dump.ComboDevName, dump.BitBtn1, dump.BitBtn2},
        {&prefs, prefs.SpinHora, nullptr, prefs.ButtonCancel},
        {progress.get(), nullptr, nullptr, progress->BtCancel},
        {&range, range.Field(4), range.findChild<QPushButton*>("ButtonOK"), range.findChild<QPushButton*>("ButtonCancel")},
        {&filter, filter.DateTimePicker1, nullptr, filter.Button1},
        {&title, title.EditTit, nullptr, title.findChild<QPushButton*>("ButtonOK")},
        {&newerLogger, newerLogger.EditSenha, newerLogger.BitBtn1, newerLogger.BitBtn2},
    };
    if (!confMonitor.CheckHistory->isChecked())
        confMonitor.CheckHistory->click();  // "..." is there to be pressed
    for (int i = 0; i < 2; ++i)
        ui.AnswerOpenFile(std::nullopt);  // the two presses of "..." cancel its file dialog
    for (int i = 0; i < 2; ++i)
        ui.AnswerQuestion(Ui::Answer::No);  // the two presses of "Fechar" keep the recording
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dialog->metaObject()->className());
        ASSERT_NE(row.button, nullptr);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            if (row.field) {
                row.dialog->show();
                const QStringList pressed = ButtonsClickedBy(row.field, key);
                EXPECT_EQ(pressed, row.namedDefault ? QStringList{ButtonName(row.namedDefault)} : QStringList{})
                    << row.field->metaObject()->className();
            }
            row.dialog->show();
            EXPECT_EQ(ButtonsClickedBy(row.button, key), QStringList{ButtonName(row.button)});
            row.dialog->hide();
        }
    }
}

// Enter in "Título" of the monitor configuration opens no file dialog and keeps the history file.
TEST_F(DialogKeys, EnterInTheMonitorTitleKeepsTheHistoryFile) {
    Open();
    TFormConfMonitor& dialog = main->MonitorWindows().FormConfMonitor();
    dialog.show();
    if (!dialog.CheckHistory->isChecked())
        dialog.CheckHistory->click();
    dialog.EditHistFileName->setText(QString::fromUtf8("Medição.hst"));
    QTest::keyClicks(dialog.EditTitle, "Forno 2");
    EXPECT_EQ(ButtonsClickedBy(dialog.EditTitle), QStringList{});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.EditHistFileName->text(), QString::fromUtf8("Medição.hst"));
    EXPECT_TRUE(ui.Calls().empty());
}

}  // namespace
