// Enter in every dialog of the main program: in a field it presses only the button the dialog names
// as its default, or none; on a button that has the focus it presses that button. Esc and the close
// box: the way out each dialog has.

#include "close_box.h"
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
#include "main/shell/forms/uabout.h"
#include "main/shell/forms/ucfg.h"
#include "main/shell/forms/ucollect.h"
#include "main/shell/forms/udump.h"
#include "main/shell/forms/uprefs.h"
#include "main/shell/forms/uprogress.h"
#include "main/views/forms/freport.h"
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

// What Esc or the close box does in a dialog.
enum class Way {
    PressesCancel,  // clicks the dialog's Cancel (or the job's), which does the rest
    Nothing,        // clicks nothing, the dialog stays open
    Closes,         // clicks nothing, the dialog closes with the cancel result
};

struct ExitRow {
    QDialog* dialog;
    QWidget* field;           // where Esc is typed (the dialog itself when none)
    QAbstractButton* cancel;  // the button the row's "PressesCancel" clicks
    Way esc;
    Way closeBox;
};

void ExpectWay(const ExitRow& row, Way way, const QStringList& clicked) {
    switch (way) {
    case Way::PressesCancel:
        EXPECT_EQ(clicked, QStringList{ButtonName(row.cancel)});
        break;
    case Way::Nothing:
        EXPECT_EQ(clicked, QStringList{});
        EXPECT_TRUE(row.dialog->isVisible());
        break;
    case Way::Closes:
        EXPECT_EQ(clicked, QStringList{});
        EXPECT_FALSE(row.dialog->isVisible());
        EXPECT_EQ(row.dialog->result(), QDialog::Rejected);
        break;
    }
}

// Esc and the close box never take a path of their own: they press the dialog's Cancel, or, in a
// dialog closed only by OK, do nothing; the progress of a job takes Esc as the job's Cancel and
// keeps its window until the job ends. Dialogs with no Cancel button close as Cancel would.
TEST_F(DialogKeys, EscAndTheCloseBoxPressTheDialogsCancelOrNothing) {
    Open();
    CommDialogs& comm = main->Comm();
    TFormConfMonitor& confMonitor = main->MonitorWindows().FormConfMonitor();
    TFormPenConf& pen = Child<TFormPenConf>();
    TFormConfConst& constants = Child<TFormConfConst>();
    TFormCfg& cfg = *tools->FormCfg();
    TFormCollect& collect = *tools->FormCollect();
    TfrmDump& dump = *tools->FrmDump();
    TFormPrefs& prefs = main->FormPrefs();
    TFormRange range(main.get());
    TFormReport report("", nullptr, [] { return std::vector<ReportSourceWindow*>{}; }, main.get());
    TFormFiltro& filter = Child<TFormFiltro>();
    TFormTit& title = Child<TFormTit>();
    TFormTelaColetaNovoVireon newerLogger(main.get());
    TFormAbout about(main.get());
    const auto button = [](QWidget& dialog, const char* name) { return dialog.findChild<QPushButton*>(name); };
    using enum Way;
    const ExitRow rows[] = {
        {comm.FormConfigure, comm.FormConfigure->ComboBaud, comm.FormConfigure->ButtonCancel, PressesCancel, PressesCancel},
        {comm.FormAdvance, comm.FormAdvance->EditTimeout, comm.FormAdvance->ButtonCancel, PressesCancel, PressesCancel},
        {comm.FormSelectDevice, comm.FormSelectDevice->ListBoxSelectedDevice, comm.FormSelectDevice->ButtonCancel,
         PressesCancel, PressesCancel},
        {&confMonitor, confMonitor.EditTitle, confMonitor.ButtonClose, PressesCancel, PressesCancel},
        {&pen, pen.EditAlrLo, pen.ButtonCancel, PressesCancel, PressesCancel},
        {&constants, constants.Const(1).EditValue, button(constants, "ButtonCancel"), PressesCancel, PressesCancel},
        {&cfg, cfg.edConfigurator, cfg.ButtonClose, PressesCancel, PressesCancel},
        {&collect, collect.ComboDevName, collect.ButtonCancel, PressesCancel, PressesCancel},
        {&dump, dump.ComboDevName, dump.BitBtn2, PressesCancel, PressesCancel},
        {&prefs, prefs.SpinHora, prefs.ButtonCancel, PressesCancel, PressesCancel},
        {&range, range.Field(4), button(range, "ButtonCancel"), PressesCancel, PressesCancel},
        {&report, report.LabeledEdit1, report.Button2, PressesCancel, PressesCancel},
        {progress.get(), nullptr, progress->BtCancel, PressesCancel, Nothing},
        {&filter, filter.DateTimePicker1, nullptr, Nothing, Nothing},
        {&title, title.EditTit, nullptr, Nothing, Closes},
        {&newerLogger, newerLogger.EditSenha, nullptr, Closes, Closes},  // its Cancel: close, which asks first
        {&about, nullptr, nullptr, Closes, Closes},                       // a click anywhere closes it too
    };
    for (int i = 0; i < 2; ++i)
        ui.AnswerQuestion(Ui::Answer::No);  // "Fechar" of the monitor configuration keeps the recording
    for (const ExitRow& row : rows) {
        SCOPED_TRACE(row.dialog->metaObject()->className());
        QWidget* field = row.field ? row.field : row.dialog;
        row.dialog->show();
        row.dialog->setResult(-1);
        ExpectWay(row, row.esc, ButtonsClickedBy(field, Qt::Key_Escape));
        row.dialog->show();
        row.dialog->setResult(-1);
        ExpectWay(row, row.closeBox, ButtonsClickedDuring(row.dialog, [&] { PressCloseBox(*row.dialog); }));
        row.dialog->hide();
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
