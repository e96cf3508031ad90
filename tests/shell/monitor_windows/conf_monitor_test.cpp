#include "main/device/cancel_flag.h"
#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/link_state.h"
#include "main/monitor/forms/live_value_panel.h"
#include "main/monitor/forms/ugraph.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "main/shell/forms/monitor_window_opener.h"
#include "main/shell/forms/uprogress.h"
#include "main/views/forms/file_chart_plot.h"
#include "platform/app_paths.h"
#include "platform/ui/poll_timer.h"
#include "platform/ui/up_down_buttons.h"
#include "tests/monitor/live_logic/live_devices.h"
#include "tests/shell/mainwindow/shell_fakes.h"
#include "tests/support/accessible_toggle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace {

class ConfMonitorTest : public ShellTest {
protected:
    ConfMonitorTest() { g_DriverExists = true; }  // the link is open
    ~ConfMonitorTest() override { g_DriverExists = false; }

    // The main window with one new live window from Device > Monitor, and its dialog; device "A" of
    // the model "Model" in the first row of the device table.
    void OpenWindow() {
        main = Start();
        main->Comm().FormConfigure->SetCell(2, 1, "Model");
        main->Comm().FormConfigure->SetCell(3, 1, "A");
        Action(*main, "ItemDeviceMonitor")->trigger();
        window = static_cast<TFormGraph*>(main->LastFormGraph);
        dialog = &main->MonitorWindows().FormConfMonitor();
    }
    // Chooses a device and a channel for a pen as the user does in the lists.
    void ChoosePen(int pen, const std::string& device, const char* channel) {
        const TFormConfMonitor::PenRow& row = dialog->Row(pen);
        dialog->SetPenDevices(pen, {"Nenhum", device}, 0);
        row.DevName->setCurrentIndex(1);  // the device change handler runs
        row.DevPar->addItem(channel, channel);
        row.DevPar->setCurrentIndex(row.DevPar->count() - 1);
    }

    LiveDevices devices;
    std::unique_ptr<TFormMain> main;
    TFormGraph* window = nullptr;
    TFormConfMonitor* dialog = nullptr;
};

TEST_F(ConfMonitorTest, ApplyGivesTheWindowItsPensAndHidesTheDialog) {
    CDevice* a = devices.Add("A", 2);
    OpenWindow();
    ChoosePen(0, "A", "Ch1");
    dialog->Row(0).Dec->setText("1");
    dialog->EditTitle->setText("Forno");
    dialog->ButtonApply->click();

    EXPECT_FALSE(dialog->isVisible());
    const MonitorWindowState& s = window->State();
    EXPECT_EQ(s.PenDevice[0], a);
    EXPECT_EQ(s.PenChannel[0], "Ch1");
    EXPECT_EQ(s.Decimals[0], 1);
    EXPECT_EQ(s.Title, "Forno");
    EXPECT_EQ(window->Chart1()->Title(), "Forno");
    EXPECT_EQ(window->Panel(0)->LabelTag->text(), "Ch1");
    EXPECT_TRUE(window->Chart1()->SeriesShown(0));
    EXPECT_TRUE(window->TimerGrafico()->isActive());
    EXPECT_EQ(a->UseCount, 1);
    EXPECT_TRUE(a->Polled);

    // Activated again, the window shows its pen in the dialog.
    dialog->SetPenDevices(0, {"Nenhum", "A"}, 0);
    window->Chart1DblClick();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Row(0).DevName->currentText(), "A");
    EXPECT_EQ(dialog->Row(0).Dec->text(), "1");
    EXPECT_FALSE(dialog->Row(0).DevName->isEnabled());  // pens locked from the chart
    dialog->ButtonClose->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->Row(0).DevName->isEnabled());
    EXPECT_EQ(main->MonitorWindowCount, 1);
}

TEST_F(ConfMonitorTest, ATranslationReplacesTheHeadingsButTheConstantsTag) {
    std::string lines;
    for (int i = 0; i < 400; ++i)
        lines += "L" + std::to_string(i) + "\r\n";
    WriteUserFile(AppPaths::UserFolder(AppProgram::Plotmira) + "Language.trl", lines);
    OpenWindow();
    const std::pair<const char*, const char*> captions[] = {
        {"LabelTit", "L138:"},    {"LabelDev", "L113"},        {"LabelDec", "L143"}, {"LabelConstValue", "L289"},
        {"LabelConstUnit", "L142"}, {"LabelC2", "L291"},       {"LabelConstTag", "Tag"}};
    for (const auto& [name, text] : captions)
        EXPECT_EQ(dialog->findChild<QLabel*>(name)->text(), text) << name;
    EXPECT_EQ(dialog->Row(7).Label->text(), "L144 8");
}

TEST_F(ConfMonitorTest, CloseWithoutAnyDeviceClosesTheWindow) {
    OpenWindow();
    ui.AnswerQuestion(Ui::Answer::Yes);
    dialog->ButtonClose->click();
    QApplication::processEvents();
    EXPECT_EQ(main->MonitorWindowCount, 0);
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

TEST_F(ConfMonitorTest, HidingWithoutApplyLetsAcquisitionRunAsBefore) {
    devices.Add("A", 2);
    OpenWindow();
    main->ThreadMain->SetActive(true);
    ChoosePen(3, "A", "Ch0");  // a device change pauses acquisition
    EXPECT_FALSE(main->ThreadMain->GetActive());
    dialog->ButtonClose->click();
    EXPECT_TRUE(main->ThreadMain->GetActive());
    main->ThreadMain->SetActive(false);
}

// "..." names the history file, normally a recording still to be made: its dialog takes a name no
// file has yet and opens on the name in the field; a cancelled dialog leaves the field as it was.
// Arquivo > Abrir still asks for a file that exists.
TEST_F(ConfMonitorTest, TheHistoryFileDialogTakesANewNameAndCancelKeepsTheField) {
    OpenWindow();
    dialog->CheckHistory->click();
    QTemporaryDir folder;
    const QString fresh = folder.filePath(QString::fromUtf8("Medição nova.hst"));
    ui.AnswerOpenFile(Ui::FileAnswer{fresh, 1});
    dialog->ButtonHistFileName->click();
    EXPECT_EQ(dialog->EditHistFileName->text(), fresh);

    dialog->EditHistFileName->setText(QString::fromUtf8("Forno"));
    ui.AnswerOpenFile(std::nullopt);
    dialog->ButtonHistFileName->click();
    EXPECT_EQ(dialog->EditHistFileName->text(), QString::fromUtf8("Forno"));

    ui.AnswerOpenFile(std::nullopt);
    Action(*main, "ItemOpen")->trigger();
    const auto calls = ui.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[0].newFileAllowed);
    EXPECT_TRUE(calls[1].newFileAllowed);
    EXPECT_EQ(calls[1].text, QString::fromUtf8("Forno"));
    EXPECT_FALSE(calls[2].newFileAllowed);
}

// The history and constants boxes ticked by a screen reader, which gives no click, enable their
// fields as a click does, and unticked disable them.
TEST_F(ConfMonitorTest, TheFieldsFollowTheirBoxesWithoutAClick) {
    OpenWindow();
    const std::pair<QCheckBox*, QWidget*> boxes[] = {{dialog->CheckHistory, dialog->EditHistFileName},
                                                     {dialog->CheckConst, dialog->Const(1).Value}};
    for (const auto& [box, field] : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_FALSE(box->isChecked());
        ASSERT_FALSE(field->isEnabled());
        ToggleByAccessibility(box);
        EXPECT_TRUE(field->isEnabled());
        ToggleByAccessibility(box);
        EXPECT_FALSE(field->isEnabled());
    }
    ToggleByAccessibility(dialog->CheckConst);
    EXPECT_EQ(dialog->Const(2).Value->text(), "0");  // ticked: the constants' first values
}

TEST_F(ConfMonitorTest, TheConstantValuesTakeDigitsAndStepWithinTheirLimits) {
    OpenWindow();
    const TFormConfMonitor::ConstRow& low = dialog->Const(2);
    EXPECT_FALSE(low.UpDown->isEnabled());  // with the constants off
    dialog->CheckConst->click();
    ASSERT_TRUE(low.UpDown->isEnabled());
    EXPECT_EQ(low.UpDown->objectName(), "UpDownConstValue2");

    struct Case {
        const char* text;  // the value before
        int step;          // +1 up arrow, -1 down arrow (buttons and keys alike)
        const char* after;
    } const cases[] = {
        {"0", -1, "-1"},      {"4999", +1, "5000"}, {"5000", +1, "5000"}, {"-5000", -1, "-5000"},
        {"", +1, "1"},        {"9999", -1, "4999"},  // typed past the limit: stepped from the limit
    };
    for (const Case& c : cases) {
        for (bool key : {false, true}) {
            low.Value->setText(c.text);
            if (key)
                QTest::keyClick(low.Value, c.step > 0 ? Qt::Key_Up : Qt::Key_Down);
            else
                (c.step > 0 ? low.UpDown->Up : low.UpDown->Down)->click();
            EXPECT_EQ(low.Value->text(), c.after) << c.text << " " << c.step << (key ? " key" : " button");
        }
    }

    // Typed keys: digits and Backspace only.
    low.Value->setText("12");
    low.Value->setFocus();
    QTest::keyClicks(low.Value, "-3a,4 ");
    QTest::keyClick(low.Value, Qt::Key_Backspace);
    EXPECT_EQ(low.Value->text(), "123");
}

// The fields' lengths limit what the user types or pastes, not the texts the program sets: a tag
// filled from a long channel name, a decimals field read from a file (which Apply then checks).
TEST_F(ConfMonitorTest, TypingLimitsLeaveTheProgramsOwnTextsWhole) {
    CDevice* a = devices.Add("A", 1);
    a->ParamNames[0] = "CurrentRMS";
    OpenWindow();
    ChoosePen(0, "A", "CurrentRMS");
    dialog->EditTitle->setText("Linha de Producao 3");  // 19 characters, as a file may hold
    dialog->ButtonApply->click();
    ASSERT_FALSE(dialog->isVisible());
    EXPECT_EQ(window->Panel(0)->LabelTag->text(), "CurrentRMS");
    EXPECT_EQ(window->State().Title, "Linha de Producao 3");
    window->Chart1DblClick();  // the window's own texts back in the dialog
    EXPECT_EQ(dialog->Row(0).Tag->text(), "CurrentRMS");
    EXPECT_EQ(dialog->EditTitle->text(), "Linha de Producao 3");

    dialog->SetPenRow(0, {"A", "CurrentRMS", "T", "", "255"});
    dialog->ButtonApply->click();
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0], QString::fromUtf8("Posição do Ponto Decimal deve estar entre 0 e 3!"));
    EXPECT_TRUE(dialog->isVisible());

    struct Case {
        QLineEdit* field;
        const char* before;
        const char* typed;  // "^V" pastes "ABCDEFGHIJKLMNOPQRST"
        const char* after;
    };
    const Case cases[] = {
        {dialog->Row(1).Tag, "", "ABCDEFGHIJ", "ABCDEFGH"},
        {dialog->Row(1).Tag, "CurrentRMS", "X", "CurrentRMS"},  // a longer text is not lengthened...
        {dialog->Row(1).Tag, "CurrentRMS", "\b\b\bXY", "CurrentX"},  // ...but shortened, and typed up to 8
        {dialog->Row(1).Unit, "", "^V", ""},  // a paste that does not fit is refused, never cut
        {dialog->Row(1).Dec, "", "23", "2"},
        {dialog->EditTitle, "", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},
        {dialog->Const(1).Tag, "ab", "cdefghij", "abcdefgh"},
    };
    QApplication::clipboard()->setText("ABCDEFGHIJKLMNOPQRST");
    dialog->CheckConst->click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString() + " " + c.typed);
        c.field->setText(c.before);
        c.field->setFocus();
        c.field->end(false);
        const std::string typed = c.typed;
        if (typed == "^V") {
            QTest::keyClick(c.field, Qt::Key_V, Qt::ControlModifier);
        } else {
            for (const char k : typed)
                k == '\b' ? QTest::keyClick(c.field, Qt::Key_Backspace) : QTest::keyClicks(c.field, QString(QChar(k)));
        }
        EXPECT_EQ(c.field->text(), c.after);
    }
}

// Catches the help page handed to the desktop.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    OpenedUrls() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler("file"); }
    std::vector<QString> paths;
public slots:
    void Open(const QUrl& url) { paths.push_back(url.toLocalFile()); }
};

TEST_F(ConfMonitorTest, F1InAFieldOpensTheDialogsHelpTopic) {
    QTemporaryDir exe;
    const QString page = exe.path() + "/Plotmir/html/pltm6ur6.htm";
    QDir().mkpath(exe.path() + "/Plotmir/html");
    QFile(page).open(QIODevice::WriteOnly);
    AppPaths::SetExecutableFolder(exe.path().toStdString());
    OpenedUrls opened;
    OpenWindow();
    QTest::keyClick(dialog->Row(0).Tag, Qt::Key_F1);
    AppPaths::SetExecutableFolder("");
    EXPECT_EQ(opened.paths, std::vector<QString>{page});
    EXPECT_TRUE(ui.Calls().empty());
}

}  // namespace

namespace {

// A classic logger "L" in the first row of the device table, whose reads answer from tables.
class LoggerPenTest : public ConfMonitorTest {
protected:
    void OpenLoggerWindow() {
        devices.Add("L", 8);
        OpenWindow();
        main->Comm().FormConfigure->SetCell(2, 1, "Vireon");
        main->Comm().FormConfigure->SetCell(3, 1, "L");
        dialog->Reader = {[](CDevice*, uint8_t, uint8_t& type) {
                              type = 18;
                              return 0;
                          },
                          [](CDevice*, int c, std::string& tag, std::string& unit, uint8_t& field) {
                              tag = "Zona" + std::to_string(c);
                              unit = "C";
                              field = 2;
                              return 0;
                          },
                          [](CDevice*, std::string& title) {
                              title = "Forno";
                              return 0;
                          },
                          [](CDevice*, uint8_t flags[8]) {
                              std::fill(flags, flags + 8, 0);
                              return 1;
                          }};
    }
};

TEST_F(LoggerPenTest, AClickOnThePanelReadsThePensTagUnitAndDecimals) {
    OpenLoggerWindow();
    main->ThreadMain->SetActive(true);
    dialog->SetPenDevices(2, {"Nenhum", "L"}, 1);
    dialog->SetPenModelCaption(2, "Vireon");
    dialog->Row(2).DevPar->addItem("Ch0");
    dialog->PanelDevPenClick(2);
    EXPECT_EQ(dialog->Row(2).Tag->text(), "Zona0");
    EXPECT_EQ(dialog->Row(2).Unit->text(), "C");
    EXPECT_EQ(dialog->Row(2).Dec->text(), "2");
    EXPECT_TRUE(main->ThreadMain->GetActive());  // paused for the read and running again
    main->ThreadMain->SetActive(false);
}

TEST_F(LoggerPenTest, APenReadShowsTheProgressDialogHalfWayUntilItEnds) {
    OpenLoggerWindow();
    TFormProgress progress(g_CancelFlag, main.get());
    dialog->SetPenDevices(4, {"Nenhum", "L"}, 1);
    dialog->SetPenModelCaption(4, "Vireon");
    dialog->Row(4).DevPar->addItem("Ch0");
    struct Seen {
        bool visible = false;
        QString caption, text;
        int bar = -1;
    } seen;
    dialog->Reader.InputType = [&](CDevice*, uint8_t, uint8_t& type) {
        seen = {progress.isVisible(), progress.windowTitle(), progress.LabelColl->text(),
                progress.ProgressBar->value()};
        type = 3;
        return 0;
    };
    dialog->PanelDevPenClick(4);
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.caption, "Aguarde ...");
    EXPECT_EQ(seen.text, "Lendo tags internos da Pena 5");  // named once the link is open
    EXPECT_EQ(seen.bar, 50);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_EQ(dialog->Row(4).Tag->text(), "Zona0");
}

TEST_F(LoggerPenTest, FillingAllPensFromALoggerWithoutActiveChannels) {
    OpenLoggerWindow();
    dialog->SetPenDevices(0, {"Nenhum", "L"}, 0);
    ui.AnswerQuestion(Ui::Answer::Yes);
    dialog->Row(0).DevName->setCurrentIndex(1);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0], QString::fromUtf8("Não há canais ativos neste dispositivo!"));
    for (int k = 0; k < kLivePenCount; ++k)
        EXPECT_EQ(dialog->Row(k).DevName->currentIndex(), 0) << k;  // every pen gets the none entry
    EXPECT_TRUE(dialog->EditTitle->text().isEmpty());  // pen 1 has no logger any more to read it from
}

// The user, who notes whether the acquisition runs while each box waits.
class NotingUser : public ScriptedUiScope {
public:
    explicit NotingUser(std::function<bool()> running) : running_(std::move(running)) {}
    void Message(Icon icon, const QString& caption, const QString& text) override {
        running.push_back(running_());
        ScriptedUiScope::Message(icon, caption, text);
    }
    Answer Ask(Icon icon, const QString& caption, const QString& text, Buttons buttons,
               std::optional<Answer> defaultButton) override {
        running.push_back(running_());
        return ScriptedUiScope::Ask(icon, caption, text, buttons, defaultButton);
    }

    std::vector<bool> running;

private:
    std::function<bool()> running_;
};

// A box the dialog shows while it holds the acquisition paused for its reads (a failed read, the
// questions of a device change) waits with the acquisition running, so the other windows keep their
// live values and recording; the reads go on with it paused, and it runs afterwards as the dialog's
// handler leaves it.
TEST_F(LoggerPenTest, TheDialogsBoxesWaitWithTheAcquisitionRunning) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<Ui::Answer> answers;
        std::size_t boxes;
    };
    const std::vector<Case> cases = {
        {"a pen read whose tags cannot be read",
         [this] {
             dialog->Reader.Tags = [](CDevice*, int, std::string&, std::string&, uint8_t&) { return 1; };
             dialog->SetPenDevices(2, {"Nenhum", "L"}, 1);
             dialog->SetPenModelCaption(2, "Vireon");
             dialog->Row(2).DevPar->addItem("Ch0");
             dialog->PanelDevPenClick(2);
         },
         {}, 1},
        {"filling all pens from a logger without active channels",
         [this] {
             dialog->SetPenDevices(0, {"Nenhum", "L"}, 0);
             dialog->Row(0).DevName->setCurrentIndex(1);
         },
         {Ui::Answer::Yes}, 2},
        {"the channel search of a newer logger that fails",
         [this] {
             devices.Add("S", 8);
             main->Comm().FormConfigure->SetCell(2, 2, "Vireon(Sulmara)");
             main->Comm().FormConfigure->SetCell(3, 2, "S");
             dialog->SetPenDevices(3, {"Nenhum", "S"}, 0);
             dialog->Row(3).DevName->setCurrentIndex(1);
         },
         {Ui::Answer::Yes}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenLoggerWindow();
        NotingUser user([this] { return main->ThreadMain->GetActive(); });
        for (const Ui::Answer answer : c.answers)
            user.AnswerQuestion(answer);
        main->ThreadMain->SetActive(true);
        c.act();
        EXPECT_EQ(user.running, std::vector<bool>(c.boxes, true));
        main->ThreadMain->SetActive(false);
        main.reset();
    }
}

}  // namespace

#include "conf_monitor_test.moc"
