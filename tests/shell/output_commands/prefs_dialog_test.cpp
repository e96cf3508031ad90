#include "main/shell/forms/uprefs.h"
#include "main/views/forms/file_chart_plot.h"
#include "platform/app_paths.h"
#include "platform/settings_store.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/win_colour.h"
#include "tests/views/chart_windows/chart_window_harness.h"
#include "file_limits.h"
#include "numbered_lines.h"
#include "shots.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <qcustomplot.h>

#include <gtest/gtest.h>

namespace {

class PrefsDialogTest : public ChartWindowTest {
protected:
    void OkTellsTheIniAndRunsTheLaterSteps();
};

Preferences StoredPreferences(const MessageTable& messages) {
    SettingsStore store;
    Preferences prefs;
    LoadPreferences(store, messages, prefs);
    return prefs;
}

TEST_F(PrefsDialogTest, TheSpanIsStoredAndReadBackExactly) {
    auto main = StartWithFileWindows();
    for (auto [h, m, s] : {std::tuple{0, 10, 0}, std::tuple{23, 59, 59}, std::tuple{0, 0, 0}}) {
        TFormPrefs& form = main->FormPrefs();
        form.Fill(*main);
        form.SpinHora->setValue(h);
        form.SpinMin->setValue(m);
        form.SpinSegundo->setValue(s);
        form.ButtonOKClick();
        EXPECT_EQ(main->WindowSize, SpanOf(h, m, s));
        EXPECT_EQ(StoredPreferences(main->Messages).WindowSize, SpanOf(h, m, s));
        main->WindowSize = StoredPreferences(main->Messages).WindowSize;
        form.Fill(*main);
        EXPECT_EQ(form.SpinHora->value(), h);
        EXPECT_EQ(form.SpinMin->value(), m);
        EXPECT_EQ(form.SpinSegundo->value(), s);
    }
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(PrefsDialogTest, TheDottedLineBoxFollowsTheWidthAndKeepsItsState) {
    auto main = StartWithFileWindows();
    TFormPrefs& form = main->FormPrefs();
    main->AlarmWidth = 1;
    form.Fill(*main);
    EXPECT_TRUE(form.CheckAlarmDot->isEnabled());
    form.CheckAlarmDot->setChecked(true);
    form.csAlarmWidth->setValue(2);
    EXPECT_FALSE(form.CheckAlarmDot->isEnabled());
    EXPECT_TRUE(form.CheckAlarmDot->isChecked());
    form.ButtonOKClick();
    const Preferences stored = StoredPreferences(main->Messages);
    EXPECT_EQ(stored.AlarmWidth, 2);
    EXPECT_TRUE(stored.AlarmDotted);
    EXPECT_TRUE(main->AlarmDotted);
}

TEST_F(PrefsDialogTest, AutomaticStartsAStoppedAcquisitionManualNeverStopsOne) {
    auto main = StartWithFileWindows();
    main->MonitorWindowCount = 1;
    QAction* play = main->findChild<QAction*>("SButtonPlayComm");
    QAction* stop = main->findChild<QAction*>("SButtonStopComm");
    TFormPrefs& form = main->FormPrefs();

    main->AutoComm = false;
    form.Fill(*main);
    form.rgComm->SetItemIndex(1);
    form.ButtonOKClick();
    EXPECT_TRUE(main->AutoComm);
    EXPECT_TRUE(main->ThreadMain->GetActive());
    EXPECT_FALSE(play->isVisible());
    EXPECT_FALSE(stop->isVisible());

    form.Fill(*main);
    form.rgComm->SetItemIndex(0);
    form.ButtonOKClick();
    EXPECT_FALSE(main->AutoComm);
    EXPECT_TRUE(main->ThreadMain->GetActive());
    EXPECT_TRUE(play->isVisible() || !main->isVisible());
    EXPECT_FALSE(play->isEnabled());
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_FALSE(StoredPreferences(main->Messages).AutoComm);
    main->ThreadMain->SetActive(false);
    main->MonitorWindowCount = 0;
}

TEST_F(PrefsDialogTest, OnlyTheCurrentGenerationsChartWindowsTakeTheNewColours) {
    auto main = StartWithFileWindows();
    FileChartWindow* current = OpenThroughMenu(*main, WriteFile("c.hst", RecordingOf({{1, 2, 3}}), GenerationCurrent));
    FileChartWindow* v181 = OpenThroughMenu(*main, WriteFile("v.hst", RecordingOf({{1, 2, 3}}), GenerationV181));
    FileChartWindow* oldest = OpenThroughMenu(*main, WriteFile("o.hst", RecordingOf({{1, 2, 3}}), GenerationOldest));
    ASSERT_TRUE(current && v181 && oldest);
    auto background = [](FileChartWindow* window) {
        return ToWindowsColour(window->ChartFile()->Plot()->axisRect()->backgroundBrush().color());
    };
    const std::uint32_t before = background(v181);

    TFormPrefs& form = main->FormPrefs();
    form.Fill(*main);
    ui.AnswerColour(0x00FF0000u);  // blue
    form.SwatchMouseDown(form.ShapeColor);
    ui.AnswerColour(std::nullopt);  // the grid colour dialog closed without a choice
    form.SwatchMouseDown(form.ShapeColorGrid);
    EXPECT_EQ(TFormPrefs::SwatchColour(form.ShapeColor), 0x00FF0000u);
    SaveShot(form, "prefs-dialog");
    form.ButtonOKClick();
    EXPECT_EQ(main->GraphColor, 0x00FF0000);
    EXPECT_EQ(background(current), 0x00FF0000u);
    EXPECT_EQ(background(v181), before);
    EXPECT_EQ(background(oldest), before);
    SaveShot(*main, "main-after-prefs");
}

TEST_F(PrefsDialogTest, CancelChangesNothing) {
    auto main = StartWithFileWindows();
    TFormPrefs& form = main->FormPrefs();
    main->AlarmWidth = 3;
    form.Fill(*main);
    form.csAlarmWidth->setValue(7);
    form.CheckBox1->setChecked(true);
    form.ButtonCancelClick();
    EXPECT_EQ(main->AlarmWidth, 3);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PrefsIniPath())));
    EXPECT_EQ(StoredPreferences(main->Messages).AlarmWidth, 2);  // still the missing key's default
}

TEST_F(PrefsDialogTest, AnUnwritableStoreShowsTheBoxAfterTheIniAndTheMembersChanged) {
    auto main = StartWithFileWindows();
    // The store's file is a folder: no key can be created in it.
    const QString conf = home.configDir() + "/Kelvane/Plotmira.conf";
    QFile::remove(conf);
    ASSERT_TRUE(QDir().mkpath(conf));
    TFormPrefs& form = main->FormPrefs();
    form.Fill(*main);
    form.show();
    form.csAlarmWidth->setValue(5);
    form.CheckBox3->setChecked(true);
    form.ButtonOKClick();
    ASSERT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(ui.Calls()[0].icon, Ui::Icon::Warning);
    EXPECT_EQ(ui.Calls()[0].caption, QString::fromUtf8("Atenção"));
    EXPECT_EQ(ui.Calls()[0].text, QString::fromUtf8("Erro ao salvar configurações !"));
    EXPECT_EQ(main->AlarmWidth, 5);
    EXPECT_TRUE(main->MostraAlarmes);
    EXPECT_EQ(ReadIniDisplayOptions(PrefsIniPath()).mostraAlarmes, true);
    EXPECT_FALSE(form.isVisible());
}

// A "Preferencias.ini" that cannot be read or written (a folder stands at its path) is named in
// "Erro ao salvar configurações !", and the steps after it still run: the alarm line stored, the
// charts recoloured, the settings written.
// Opens a chart window, changes the alarm settings and the "show alarms" box, presses OK, and
// checks that a box named the INI file and that every step after the file still ran.
void PrefsDialogTest::OkTellsTheIniAndRunsTheLaterSteps() {
    const std::string ini = PrefsIniPath();
    auto main = StartWithFileWindows();
    FileChartWindow* chart = OpenThroughMenu(*main, WriteFile("c.hst", RecordingOf({{1, 2, 3}}), GenerationCurrent));
    ASSERT_NE(chart, nullptr);
    TFormPrefs& form = main->FormPrefs();
    form.Fill(*main);
    form.show();
    ui.AnswerColour(0x00FF0000u);
    form.SwatchMouseDown(form.ShapeColor);
    ui.AnswerColour(0x0000FF00u);
    form.SwatchMouseDown(form.ShapeAlarm);
    form.csAlarmWidth->setValue(1);
    form.CheckAlarmDot->setChecked(true);
    form.CheckBox3->setChecked(true);
    form.ButtonOKClick();
    std::vector<ScriptedUi::Call> boxes;
    for (const ScriptedUi::Call& call : ui.Calls())
        if (call.kind == Ui::Kind::Message)
            boxes.push_back(call);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, Ui::Icon::Warning);
    EXPECT_EQ(boxes[0].caption, QString::fromUtf8("Atenção"));
    EXPECT_EQ(boxes[0].text, QString::fromUtf8("Erro ao salvar configurações !\n") + QString::fromStdString(ini));
    EXPECT_EQ(main->AlarmColor, 0x0000FF00);
    EXPECT_EQ(main->AlarmWidth, 1);
    EXPECT_TRUE(main->AlarmDotted);
    EXPECT_TRUE(main->MostraAlarmes);
    EXPECT_EQ(ToWindowsColour(chart->ChartFile()->Plot()->axisRect()->backgroundBrush().color()), 0x00FF0000u);
    const Preferences stored = StoredPreferences(main->Messages);
    EXPECT_EQ(stored.AlarmWidth, 1);
    EXPECT_EQ(stored.AlarmColor, 0x0000FF00);
    EXPECT_TRUE(stored.AlarmDotted);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(PrefsDialogTest, AnIniThatCannotBeReadOrWrittenIsNamedAndTheLaterStepsStillRun) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(PrefsIniPath())));
    OkTellsTheIniAndRunsTheLaterSteps();
}

// The file is named as the file system names it, in a settings folder whose name cp1252 cannot hold
// ("/…/Настройки/…/Preferencias.ini", not "/…/?????????/…").
TEST_F(PrefsDialogTest, AnIniInAFolderNamedOutsideCp1252IsNamedWhole) {
    const QString config = home.path() + QString::fromUtf8("/Настройки");
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(PrefsIniPath())));
    OkTellsTheIniAndRunsTheLaterSteps();
}

// On a full disk the file keeps its bytes (the settings file, much shorter, still fits).
TEST_F(PrefsDialogTest, AnIniOnAFullDiskKeepsItsBytesAndIsNamed) {
    const std::string ini = PrefsIniPath();
    const std::string old = "[Tela]\r\nMaximized=0\r\n[Modelo]\r\nNota=" + std::string(6000, 'x') + "\r\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(ini)).path()));
    {
        QFile file(QString::fromStdString(ini));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old.data(), static_cast<qint64>(old.size())), static_cast<qint64>(old.size()));
    }
    {
        const FileSizeLimit fullDisk(4096);
        OkTellsTheIniAndRunsTheLaterSteps();
    }
    QFile file(QString::fromStdString(ini));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), old);
}

TEST_F(PrefsDialogTest, TheIniBoxesAreReadWhenTheDialogIsMade) {
    ASSERT_TRUE(WriteIniDisplayOptions(PrefsIniPath(), true, false, true));
    auto main = StartWithFileWindows();
    TFormPrefs& form = main->FormPrefs();
    EXPECT_TRUE(form.CheckBox1->isChecked());
    EXPECT_FALSE(form.CheckBox2->isChecked());
    EXPECT_TRUE(form.CheckBox3->isChecked());
}

}  // namespace

namespace {

TEST_F(PrefsDialogTest, ATranslationReplacesTheCaptionsByTheirLines) {
    WriteUserFile(AppPaths::WritableFile(AppProgram::Plotmira, "Language.trl"), NumberedLines(371));
    auto main = StartWithFileWindows();
    TFormPrefs& form = main->FormPrefs();
    EXPECT_EQ(form.windowTitle(), "L253");
    EXPECT_EQ(form.rgComm->title(), "L300");
    EXPECT_EQ(form.rgEscala->title(), "L258");
    EXPECT_EQ(form.rgEscala->Items(), (QStringList{"L256", "L257"}));
    EXPECT_EQ(form.LGrafico->text(), "L12");
    EXPECT_EQ(form.CheckBox2->text(), "L313");
    EXPECT_EQ(form.CheckBox3->text(), "Mostrar em Tabela");
    EXPECT_EQ(form.ButtonHelp->text(), "L33");
}

}  // namespace
