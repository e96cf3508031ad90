/*
 * Runs under the Portuguese locale set by its own main, where the system decimal separator is a
 * comma. It checks that the live panel still writes values with a point, while the pen dialog's
 * alarm-limit field shows a comma and turns typed text into a comma number.
 */
#include "tests/monitor/live_window/live_window_harness.h"

#include "main/monitor/forms/live_value_panel.h"
#include "platform/number_text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

TEST_F(LiveWindowTest, PanelsShowAPointAndLimitsAComma) {
    ASSERT_EQ(NumberText::SystemDecimalSeparator(), ',');
    TFormGraph* window = Open();
    CDevice* a = devices.Add("A", 1);
    SetPen(*window, 0, a, 0, 1);
    // Raw 235 on a pen with 1 decimal place gives 23.5.
    LiveDevices::Set(a, 0, 235);
    Refresh(*window);
    EXPECT_EQ(window->Panel(0)->LabelValue->text(), "23.5");

    window->State().PenConf[0].Low = 10.3f;
    TFormPenConf& dialog = *host.penDialog;
    WhileModal([&dialog] {
        EXPECT_EQ(dialog.EditAlrLo->text(), "10,30");
        dialog.CheckAlrLo->click();
        dialog.EditAlrLo->clear();
        // Of the typed "9.5,25", the point is dropped and the comma kept, so OK stores 95.25.
        QTest::keyClicks(dialog.EditAlrLo, "9.5,25");
        EXPECT_EQ(dialog.EditAlrLo->text(), "95,25");
        dialog.ButtonOK->click();
    });
    window->ShowPenDialog(0);
    EXPECT_EQ(window->State().PenConf[0].Low, 95.25f);
}

}  // namespace
