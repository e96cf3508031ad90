// Enter in every dialog of the main program: in a field it presses only the button the dialog names
// as its default, or none; on a button that has the focus it presses that button. Esc and the close
// box: the way out each dialog has. The characters a field kept in cp1252 takes.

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
#include "platform/cp1252.h"
#include "tests/monitor/live_logic/live_devices.h"
#include "tests/shell/mainwindow/shell_fakes.h"
#include "tests/support/typed_text.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <atomic>
#include <functional>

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

    // Every dialog of the program, as the key tables go through them.
    struct Dialogs {
        explicit Dialogs(DialogKeys& test)
            : comm(test.main->Comm()), confMonitor(test.main->MonitorWindows().FormConfMonitor()),
              pen(test.Child<TFormPenConf>()), constants(test.Child<TFormConfConst>()),
              cfg(*test.tools->FormCfg()), collect(*test.tools->FormCollect()), dump(*test.tools->FrmDump()),
              // the range dialog is the file window opener's, which the fakes stand in for
              prefs(test.main->FormPrefs()), range(test.main.get()),
              report("", nullptr, [] { return std::vector<ReportSourceWindow*>{}; }, test.main.get()),
              filter(test.Child<TFormFiltro>()), title(test.Child<TFormTit>()), newerLogger(test.main.get()),
              about(test.main.get()) {}

        CommDialogs& comm;
        TFormConfMonitor& confMonitor;
        TFormPenConf& pen;
        TFormConfConst& constants;
        TFormCfg& cfg;
        TFormCollect& collect;
        TfrmDump& dump;
        TFormPrefs& prefs;
        TFormRange range;
        TFormReport report;
        TFormFiltro& filter;
        TFormTit& title;
        TFormTelaColetaNovoVireon newerLogger;
        TFormAbout about;
    };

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
    Dialogs d(*this);
    const Row rows[] = {
        {d.comm.FormConfigure, d.comm.FormConfigure->ComboBaud, nullptr, d.comm.FormConfigure->ButtonCancel},
        {d.comm.FormAdvance, d.comm.FormAdvance->EditTimeout, nullptr, d.comm.FormAdvance->ButtonCancel},
        {d.comm.FormSelectDevice, d.comm.FormSelectDevice->ListBoxSelectedDevice, nullptr,
         d.comm.FormSelectDevice->ButtonCancel},
        {&d.confMonitor, d.confMonitor.EditTitle, nullptr, d.confMonitor.ButtonHistFileName},
        {&d.confMonitor, d.confMonitor.SpinSecToSave, nullptr, d.confMonitor.ButtonClose},
        {&d.pen, d.pen.EditAlrLo, nullptr, d.pen.ButtonCancel},
        {&d.constants, d.constants.Const(1).EditValue, nullptr, d.constants.findChild<QPushButton*>("ButtonCancel")},
        {&d.cfg, d.cfg.edConfigurator, nullptr, d.cfg.ButtonClose},
        {&d.collect, d.collect.ComboDevName, nullptr, d.collect.ButtonCancel},
        {&d.dump, d.dump.ComboDevName, d.dump.BitBtn1, d.dump.BitBtn2},
        {&d.prefs, d.prefs.SpinHora, nullptr, d.prefs.ButtonCancel},
        {progress.get(), nullptr, nullptr, progress->BtCancel},
        {&d.range, d.range.Field(4), d.range.findChild<QPushButton*>("ButtonOK"),
         d.range.findChild<QPushButton*>("ButtonCancel")},
        {&d.filter, d.filter.DateTimePicker1, nullptr, d.filter.Button1},
        {&d.title, d.title.EditTit, nullptr, d.title.findChild<QPushButton*>("ButtonOK")},
        {&d.newerLogger, d.newerLogger.EditSenha, d.newerLogger.BitBtn1, d.newerLogger.BitBtn2},
    };
    if (!d.confMonitor.CheckHistory->isChecked())
        d.confMonitor.CheckHistory->click();  // "..." is there to be pressed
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
// dialog closed only by OK, do nothing; the progress of a job takes Esc and the close box as the
// job's Cancel and keeps its window until the job ends. Dialogs with no Cancel button close as Cancel
// would.
TEST_F(DialogKeys, EscAndTheCloseBoxPressTheDialogsCancelOrNothing) {
    Open();
    Dialogs d(*this);
    const auto button = [](QWidget& dialog, const char* name) { return dialog.findChild<QPushButton*>(name); };
    using enum Way;
    const ExitRow rows[] = {
        {d.comm.FormConfigure, d.comm.FormConfigure->ComboBaud, d.comm.FormConfigure->ButtonCancel,
         PressesCancel, PressesCancel},
        {d.comm.FormAdvance, d.comm.FormAdvance->EditTimeout, d.comm.FormAdvance->ButtonCancel,
         PressesCancel, PressesCancel},
        {d.comm.FormSelectDevice, d.comm.FormSelectDevice->ListBoxSelectedDevice, d.comm.FormSelectDevice->ButtonCancel,
         PressesCancel, PressesCancel},
        {&d.confMonitor, d.confMonitor.EditTitle, d.confMonitor.ButtonClose, PressesCancel, PressesCancel},
        {&d.pen, d.pen.EditAlrLo, d.pen.ButtonCancel, PressesCancel, PressesCancel},
        {&d.constants, d.constants.Const(1).EditValue, button(d.constants, "ButtonCancel"),
         PressesCancel, PressesCancel},
        {&d.cfg, d.cfg.edConfigurator, d.cfg.ButtonClose, PressesCancel, PressesCancel},
        {&d.collect, d.collect.ComboDevName, d.collect.ButtonCancel, PressesCancel, PressesCancel},
        {&d.dump, d.dump.ComboDevName, d.dump.BitBtn2, PressesCancel, PressesCancel},
        {&d.prefs, d.prefs.SpinHora, d.prefs.ButtonCancel, PressesCancel, PressesCancel},
        {&d.range, d.range.Field(4), button(d.range, "ButtonCancel"), PressesCancel, PressesCancel},
        {&d.report, d.report.LabeledEdit1, d.report.Button2, PressesCancel, PressesCancel},
        {progress.get(), nullptr, progress->BtCancel, PressesCancel, PressesCancel},
        {&d.filter, d.filter.DateTimePicker1, nullptr, Nothing, Nothing},
        {&d.title, d.title.EditTit, nullptr, Nothing, Closes},
        {&d.newerLogger, d.newerLogger.EditSenha, nullptr, Closes, Closes},  // its Cancel: close, which asks first
        {&d.about, nullptr, nullptr, Closes, Closes},                       // a click anywhere closes it too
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

// Every field whose text is kept in cp1252 (the settings, the monitoring file, a recording's header,
// the report's settings, a device) refuses a character cp1252 cannot hold as it is typed, and says
// why: what the field shows is what is kept. The report's description, only printed, takes any.
TEST_F(DialogKeys, FieldsKeptInCp1252TakeOnlyWhatCp1252Holds) {
    Open();
    Dialogs d(*this);
    TFormConfigure& configure = *d.comm.FormConfigure;
    QTableWidget* grid = configure.StringGridDevice;
    // The label of row 2 of the device table, in the grid's editor (Tab opened the next cell's).
    const auto labelEditor = [&]() -> QWidget* {
        configure.show();
        for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>())
            if (open->isVisible())
                QTest::keyClick(open, Qt::Key_Escape);
        grid->setCurrentCell(1, 2);  // a cell made current opens its editor
        return grid->indexWidget(grid->model()->index(1, 2));
    };
    struct Field {
        QDialog* dialog;
        std::function<QWidget*()> field;
    };
    const auto at = [](QWidget* field) { return [field] { return field; }; };
    const Field fields[] = {
        {&configure, labelEditor},
        {&d.confMonitor, at(d.confMonitor.Row(0).Tag)},
        {&d.confMonitor, at(d.confMonitor.Row(7).Unit)},
        {&d.confMonitor, at(d.confMonitor.EditTitle)},
        {&d.confMonitor, at(d.confMonitor.Const(1).Name)},
        {&d.confMonitor, at(d.confMonitor.Const(2).Tag)},
        {&d.confMonitor, at(d.confMonitor.Const(2).Unit)},
        {&d.title, at(d.title.EditTit)},
        {&d.report, at(d.report.LabeledEdit1)},
        {&d.report, at(d.report.LabeledEdit2)},
        {&d.report, at(d.report.LabeledEdit3)},
        {&d.newerLogger, at(d.newerLogger.EditSenha)},
    };
    const std::pair<const char*, const char*> texts[] = {
        {"xСенсор", "x"},
        {"Печь Ω", " "},
        {"MΩ·cm€", "M·cm€"},
        {"Отчёт 1", " 1"},
    };
    if (!d.confMonitor.CheckConst->isChecked())
        d.confMonitor.CheckConst->click();  // the constants' fields take keys
    for (const Field& f : fields) {
        for (const auto& [typed, shown] : texts) {
            f.dialog->show();
            QWidget* field = f.field();
            ASSERT_NE(field, nullptr);
            SCOPED_TRACE(field->objectName().toStdString() + " " + typed);
            auto* line = qobject_cast<QLineEdit*>(field);
            ASSERT_NE(line, nullptr);
            line->clear();
            TakeTip();
            TypeText(field, QString::fromUtf8(typed));
            EXPECT_EQ(line->text(), QString::fromUtf8(shown));
            EXPECT_FALSE(TakeTip().isEmpty());
            if (field->parent() == grid->viewport()) {
                QTest::keyClick(field, Qt::Key_Tab);
                QApplication::processEvents();
                EXPECT_EQ(Cp1252::ToQString(configure.Cell(3, 2)), QString::fromUtf8(shown).trimmed());
            }
            f.dialog->hide();
        }
    }
    // The address bar's key filter lets a paste through: the paste is refused whole.
    configure.EditIP->setText("10.0.0.5");
    QApplication::clipboard()->setText(QString::fromUtf8("Ω"));
    configure.EditIP->paste();
    EXPECT_EQ(configure.EditIP->text(), "10.0.0.5");
}

}  // namespace
