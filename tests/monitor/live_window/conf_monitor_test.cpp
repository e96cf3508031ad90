#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/link_state.h"
#include "main/monitor/forms/live_value_panel.h"
#include "main/monitor/forms/ugraph.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "main/shell/forms/monitor_window_opener.h"
#include "main/views/forms/file_chart_plot.h"
#include "tests/monitor/live_logic/live_devices.h"
#include "tests/shell/mainwindow/shell_fakes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>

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

}  // namespace
