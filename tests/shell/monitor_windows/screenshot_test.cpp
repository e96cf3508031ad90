// A live chart window as an operator sees it, in the main window: eight pens, one without a value,
// one in alarm (its limit lines drawn), two constant lines. Written as a PNG to the folder named by
// PLOTMIRA_SHOT_DIR when it is set (run under a real display for a picture of the real window).

#include "main/monitor/forms/live_value_panel.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "main/monitor/forms/ugraph.h"
#include "main/shell/forms/monitor_window_opener.h"
#include "main/views/forms/file_chart_plot.h"
#include "platform/cp1252.h"
#include "tests/monitor/live_logic/live_devices.h"
#include "tests/shell/mainwindow/shell_fakes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>

#include <cmath>

namespace {

class LiveScreenshotTest : public ShellTest {
protected:
    LiveDevices devices;
};

TEST_F(LiveScreenshotTest, EightPensMissingValueAlarmAndConstants) {
    auto main = Start();
    main->resize(1200, 760);
    ASSERT_TRUE(main->NewMonitorWindow(1));
    auto* window = static_cast<TFormGraph*>(main->LastFormGraph);
    main->mdiArea()->activeSubWindow()->showMaximized();
    CDevice* forno = devices.Add("Forno", 4);
    CDevice* linha = devices.Add("Linha", 4);
    const char* const tags[] = {"Zona 1", "Zona 2", "Zona 3", "Zona 4", "Pressao", "Vazao", "Nivel", "Umidade"};
    const char* const units[] = {"C", "C", "C", "C", "bar", "m3/h", "%", "%"};
    MonitorWindowState& s = window->State();
    for (int i = 0; i < kLivePenCount; ++i) {
        CDevice* device = i < 4 ? forno : linha;
        DeviceListLock lock;
        s.PenDevice[i] = s.PrevPenDevice[i] = device;
        s.PenCounted[i] = true;
        ++device->UseCount;
        device->Polled = true;
        s.PenDeviceName[i] = device->GetName();
        s.PenChannel[i] = "Ch" + std::to_string(i % 4);
        s.Decimals[i] = 1;
        s.PenConf[i].Enabled = true;
        window->SetPenShown(i, true);
        window->SetPenLabels(i, tags[i], units[i]);
    }
    s.PenConf[5].AlarmHigh = true;
    s.PenConf[5].High = 60;
    s.PenConf[5].AlarmLow = true;
    s.PenConf[5].Low = 15;
    window->SetChartTitle(Cp1252::FromUtf8("Linha de Produção 3"));
    s.Constants->SetValue1(90);
    s.Constants->SetValue2(5);
    window->SetConstantShown(1, true);
    window->SetConstantShown(2, true);

    // Five minutes drawn so far, then one refresh with the devices' present values.
    const TDateTime now = DelphiTime::Now();
    g_FirstSampleTime = now - 300.0 / 86400;
    g_FirstSampleTimeSet = true;
    auto value = [](int pen, double k) { return 10 + pen * 9 + 6 * std::sin(k / 20.0 + pen); };
    for (int i = 0; i < kLivePenCount; ++i) {
        for (int k = 0; k < 300; ++k)
            window->Chart1()->AppendPoint(i, now - (300 - k) / 86400.0, i == 3 && k > 200 ? NAN : value(i, k));
        s.FirstPointDrawn[i] = true;
    }
    for (int i = 0; i < kLivePenCount; ++i)
        LiveDevices::Set(i < 4 ? forno : linha, i % 4, static_cast<float>(std::round(value(i, 300) * 10)));
    LiveDevices::Set(forno, 3, CDevice::MissingValue);
    LiveDevices::Set(linha, 1, 655);  // pen 5 above its high limit
    main->ThreadMain->SetActive(true);
    window->PanelChClick(5);
    window->TimerGraficoTimer();
    window->TimerGraficoTimer();  // the value axis takes in the constant lines drawn by the first
    QApplication::processEvents();

    EXPECT_EQ(window->Panel(3)->LabelValue->text(), "????");
    EXPECT_EQ(window->Panel(5)->LabelAlr->text(), " Hi ");
    EXPECT_TRUE(window->Chart1()->SeriesShown(TFormGraph::kAlarmHighSeries));
    const QPixmap shot = main->grab();
    EXPECT_FALSE(shot.isNull());
    if (const QByteArray folder = qgetenv("PLOTMIRA_SHOT_DIR"); !folder.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(folder) + "/live_chart_window.png"));
    }
    main->ThreadMain->SetActive(false);
}

TEST_F(LiveScreenshotTest, TheConfigurationDialogOfANewWindow) {
    devices.Add("Forno", 4);
    auto main = Start();
    main->findChild<QAction*>("ItemDeviceMonitor")->trigger();
    TFormConfMonitor& dialog = main->MonitorWindows().FormConfMonitor();
    ASSERT_TRUE(dialog.isVisible());
    dialog.SetPenDevices(0, {"Nenhum", "Forno"}, 1);
    dialog.Row(0).DevPar->addItem("Ch0", "Ch0");
    dialog.Row(0).Tag->setText("Zona 1");
    dialog.Row(0).Unit->setText("C");
    dialog.Row(0).Dec->setText("1");
    dialog.EditTitle->setText("Linha 3");
    QApplication::processEvents();
    const QPixmap shot = dialog.grab();
    EXPECT_FALSE(shot.isNull());
    if (const QByteArray folder = qgetenv("PLOTMIRA_SHOT_DIR"); !folder.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(folder) + "/monitor_configuration.png"));
    }
}

}  // namespace
