/*
 * Drives the live window's pen and constants dialogs through their widgets and checks what reaches
 * the window state, the chart and the value panels. WhileModal queues a zero-delay timer before
 * the call that opens a dialog, so the edit lambda runs inside that dialog's modal loop. The
 * lambda then accepts or rejects the dialog, or leaves it to the harness, which rejects any dialog
 * still shown. PenDialogTest starts with one window whose pen 0 reads channel 0 of device "A";
 * ConstantsTest starts with a bare window.
 */
#include "live_window_harness.h"

#include "tests/support/accessible_toggle.h"

#include "main/monitor/forms/colour_shape.h"
#include "main/monitor/forms/live_value_panel.h"
#include "main/views/forms/file_chart_plot.h"
#include "platform/ui/handler_guard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

class PenDialogTest : public LiveWindowTest {
protected:
    // SetPen ties pen 0 to channel 0 of "A" and enables it, so the pen dialog treats it as
    // configured.
    PenDialogTest() {
        window = Open();
        device = devices.Add("A", 1);
        SetPen(*window, 0, device, 0);
    }

    // Opens the pen dialog for the pen, runs `edit` on it while it is shown, then presses OK.
    void EditPen(int pen, std::function<void(TFormPenConf&)> edit) {
        // The host owns a single pen dialog that every EditPen call reuses.
        TFormPenConf& d = *host.penDialog;
        // The timer must be queued before ShowPenDialog, which runs the dialog modally; the queued
        // lambda fires inside that loop, runs edit and then presses OK.
        WhileModal([&d, edit] {
            edit(d);
            d.ButtonOK->click();
        });
        window->ShowPenDialog(pen);
    }

    TFormGraph* window = nullptr;
    CDevice* device = nullptr;
};

// A box is clicked only when its state differs, so its click handler enables or disables the
// limit; the texts are set afterwards whatever the boxes show.
void SetAlarms(TFormPenConf& d, bool low, const char* lowText, bool high, const char* highText) {
    if (d.CheckAlrLo->isChecked() != low)
        d.CheckAlrLo->click();
    if (d.CheckAlrHi->isChecked() != high)
        d.CheckAlrHi->click();
    d.EditAlrLo->setText(lowText);
    d.EditAlrHi->setText(highText);
}

// Case 3 is stored because the high alarm is off; cases 4 and 5 fail conversion of the named
// limit.
TEST_F(PenDialogTest, LimitsAreCheckedBeforeAnythingIsStored) {
    struct Case {
        bool low;
        const char* lowText;
        bool high;
        const char* highText;
        const char* message;  // "" when stored
    } cases[] = {
        {true, "10.00", true, "10.00", ""},
        {true, "20.00", true, "10.00", "O alarme Lo deve ter valor inferior ao do alarme Hi!"},
        {true, "20.00", false, "10.00", ""},
        {true, "5-", true, "10", "Valor digitado para alarme Lo é inválido!"},
        {true, "1", true, "5-", "Valor digitado para alarme Hi é inválido!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lowText + std::string(" ") + c.highText);
        ui.Clear();
        // Resetting AlarmLow and Low before each case shows whether OK stored anything: both
        // change only on success.
        window->State().PenConf[0].AlarmLow = false;
        window->State().PenConf[0].Low = -1;
        EditPen(0, [&c](TFormPenConf& d) { SetAlarms(d, c.low, c.lowText, c.high, c.highText); });
        const bool stored = std::string(c.message).empty();
        EXPECT_EQ(window->State().PenConf[0].AlarmLow, stored);
        if (stored) {
            EXPECT_TRUE(ui.MessageTexts().empty());
            // std::stof reads "10.00" as 10 and "20.00" as 20, the values stored as Low.
            EXPECT_EQ(window->State().PenConf[0].Low, std::stof(c.lowText));
        } else {
            ASSERT_EQ(ui.MessageTexts().size(), 1u);
            EXPECT_EQ(ui.MessageTexts()[0], QString::fromUtf8(c.message));
            EXPECT_EQ(window->State().PenConf[0].Low, -1.0f);
        }
        // The dialog closes after OK whether the limits were stored or refused with a message.
        EXPECT_FALSE(host.penDialog->isVisible());  // OK ends the dialog in every case
    }
}

// "5-" fails even with the low alarm off; AlarmHigh stays false although the high alarm was on, so
// the failure stops the whole store.
TEST_F(PenDialogTest, AnUnconvertibleLimitIsShownAndNothingStored) {
    EditPen(0, [](TFormPenConf& d) { SetAlarms(d, false, "5-", true, "10"); });
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains("'5-' is not a valid floating point value"));
    EXPECT_FALSE(window->State().PenConf[0].AlarmHigh);
}

// Of "-1a2.5-", 'a' is dropped and the second '-' is refused because the text already has one,
// leaving "-12.5".
TEST_F(PenDialogTest, ThePointLocaleCanTypeADecimalLimit) {
    EditPen(0, [](TFormPenConf& d) {
        SetAlarms(d, true, "", false, "0.00");
        QTest::keyClicks(d.EditAlrLo, "-1a2.5-");
        EXPECT_EQ(d.EditAlrLo->text(), "-12.5");
    });
    EXPECT_EQ(window->State().PenConf[0].Low, -12.5f);
}

TEST_F(PenDialogTest, StoringSetsTheLineSoundAndAcknowledgement) {
    // Preset answer for the colour chooser that ShapeColorPen->ChooseColour opens.
    ui.AnswerColour(0x00FF00);
    EditPen(0, [](TFormPenConf& d) {
        SetAlarms(d, true, "10.00", false, "0.00");
        EXPECT_TRUE(d.ckRecognizeAlarm->isEnabled());
        d.ckRecognizeAlarm->setChecked(true);
        d.CheckSound->setChecked(true);
        d.EditPenWidth->setValue(3);
        // At width 3 the dotted box is disabled.
        EXPECT_FALSE(d.CheckPenDot->isEnabled());  // dotted lines only at width 1
        d.ShapeColorPen->ChooseColour();
    });
    const PEN_CONF& p = window->State().PenConf[0];
    EXPECT_TRUE(p.AlarmLow);
    EXPECT_TRUE(p.Acknowledge);
    EXPECT_TRUE(window->State().Sound[0]);
    EXPECT_EQ(p.Color, 0x00FF00u);
    EXPECT_EQ(window->Chart1()->SeriesColour(0), 0x00FF00u);
    EXPECT_EQ(window->Chart1()->SeriesWidth(0), 3);
    // The acknowledge button and the low-alarm line appear once the alarm is stored with
    // acknowledgement on.
    EXPECT_TRUE(window->btnRecognizeAlarm()->isVisibleTo(window));
    EXPECT_TRUE(window->Chart1()->SeriesShown(TFormGraph::kAlarmLowSeries));

    // Both alarms off: the acknowledgement goes with them, and so do the label and the button.
    LiveDevices::Set(device, 0, 5);
    Refresh(*window);
    EXPECT_TRUE(window->Panel(0)->LabelAlr->isVisibleTo(window));
    EditPen(0, [](TFormPenConf& d) {
        EXPECT_TRUE(d.ckRecognizeAlarm->isChecked());
        // The high alarm is already off, so unticking low leaves no alarm on and the
        // acknowledgement box is disabled and cleared.
        d.CheckAlrLo->click();
        EXPECT_FALSE(d.ckRecognizeAlarm->isEnabled());
        EXPECT_FALSE(d.ckRecognizeAlarm->isChecked());
    });
    EXPECT_FALSE(window->State().PenConf[0].Acknowledge);
    EXPECT_FALSE(window->Panel(0)->LabelAlr->isVisibleTo(window));
    EXPECT_FALSE(window->btnRecognizeAlarm()->isVisibleTo(window));
}

// An alarm box ticked by a screen reader, which gives no click, enables its limit and the
// acknowledgement as a click does; unticked, the acknowledgement goes.
TEST_F(PenDialogTest, TheLimitsFollowTheirBoxesWithoutAClick) {
    EditPen(0, [](TFormPenConf& d) {
        // The same on-then-off sequence runs for the low and then the high box.
        for (const auto& [box, limit] : {std::pair{d.CheckAlrLo, d.EditAlrLo}, std::pair{d.CheckAlrHi, d.EditAlrHi}}) {
            SCOPED_TRACE(box->objectName().toStdString());
            ASSERT_FALSE(box->isChecked());
            ToggleByAccessibility(box);
            EXPECT_TRUE(limit->isEnabled());
            EXPECT_TRUE(d.ckRecognizeAlarm->isEnabled());
            d.ckRecognizeAlarm->setChecked(true);
            ToggleByAccessibility(box);
            EXPECT_FALSE(limit->isEnabled());
            EXPECT_FALSE(d.ckRecognizeAlarm->isEnabled());
            EXPECT_FALSE(d.ckRecognizeAlarm->isChecked());
        }
    });
}

TEST_F(PenDialogTest, UntickingThePenHidesItsLineAndStopsItsAlarms) {
    window->State().PenConf[0].AlarmLow = true;
    window->State().PenConf[0].Low = 10;
    // Only the enable box changes; the alarm on 10 set above must stop showing for the reading of
    // 5.
    EditPen(0, [](TFormPenConf& d) { d.CheckPenEnable->setChecked(false); });
    EXPECT_FALSE(window->Chart1()->SeriesShown(0));
    LiveDevices::Set(device, 0, 5);
    Refresh(*window);
    EXPECT_FALSE(window->Panel(0)->LabelAlr->isVisibleTo(window));
    EXPECT_EQ(window->Panel(0)->LabelValue->text(), "5");  // the panel still shows values
}

// Pen 5 has no device; the lambda presses nothing, so the harness rejects the dialog.
TEST_F(PenDialogTest, AnUnconfiguredPenCannotChangeColourOrAlarms) {
    WhileModal([this] {
        TFormPenConf& d = *host.penDialog;
        EXPECT_FALSE(d.ShapeColorPen->isEnabled());
        EXPECT_FALSE(d.CheckAlrLo->isEnabled());
        EXPECT_FALSE(d.CheckAlrHi->isEnabled());
        EXPECT_TRUE(d.CheckPenEnable->isEnabled());
    });
    // The selected pen is recorded even when the pen is unconfigured.
    window->ShowPenDialog(5);
    EXPECT_EQ(window->SelectedPen, 5);
}

class ConstantsTest : public LiveWindowTest {
protected:
    ConstantsTest() { window = Open(); }

    // ok picks accept or reject after edit, so Cancel paths can be tested.
    void EditConstants(std::function<void(TFormConfConst&)> edit, bool ok = true) {
        TFormConfConst& d = *host.constDialog;
        WhileModal([&d, edit, ok] {
            edit(d);
            ok ? d.accept() : d.reject();
        });
        guarded([this] { window->BtnConfConstClick(); });
    }

    TFormGraph* window = nullptr;
};

TEST_F(ConstantsTest, AValueIsDrawnFromTheFirstSampleTimeAndGrows) {
    // A first sample time slightly in the past, marked as set, so a constant line has a start
    // point.
    g_FirstSampleTime = DelphiTime::Now() - 0.01;
    g_FirstSampleTimeSet = true;
    EditConstants([](TFormConfConst& d) {
        d.Const(1).Check->setChecked(true);
        d.Const(1).EditValue->setText("100");
        d.Const(2).Check->setChecked(false);
    });
    CConstante& constants = *window->State().Constants;
    EXPECT_TRUE(constants.GetEnabled1());
    EXPECT_EQ(constants.GetValue1(), 100);
    EXPECT_TRUE(constants.GetModified1());
    FileChartPlot* chart = window->Chart1();
    // The first SetConstConf after a change draws two points, the first at the first sample time
    // with value 100, and clears the modified flag.
    window->SetConstConf();
    ASSERT_EQ(chart->PointCount(TFormGraph::kConst1Series), 2);
    EXPECT_NEAR(chart->PointAt(TFormGraph::kConst1Series, 0).first, g_FirstSampleTime, 1e-9);
    EXPECT_EQ(chart->PointAt(TFormGraph::kConst1Series, 0).second, 100.0);
    EXPECT_FALSE(constants.GetModified1());
    // Each later call adds one point to the line: 2 becomes 3.
    window->SetConstConf();
    EXPECT_EQ(chart->PointCount(TFormGraph::kConst1Series), 3);
    EXPECT_FALSE(constants.GetEnabled2());
    EXPECT_FALSE(chart->SeriesShown(TFormGraph::kConst2Series));
}

TEST_F(ConstantsTest, AnUntickedConstantIsNoLongerRecorded) {
    EditConstants([](TFormConfConst& d) { d.Const(2).Check->setChecked(true); });
    window->SetConstConf();
    EXPECT_TRUE(window->State().Constants->GetEnabled2());
    EditConstants([](TFormConfConst& d) { d.Const(2).Check->setChecked(false); });
    window->SetConstConf();
    EXPECT_FALSE(window->State().Constants->GetEnabled2());  // the recorder stores the missing value in slot 9
    EXPECT_FALSE(window->Chart1()->SeriesShown(TFormGraph::kConst2Series));
}

TEST_F(ConstantsTest, DialogBehaviour) {
    EditConstants(
        [](TFormConfConst& d) {
            // Dotted is enabled only at width 1: width 2 disables it and width 1 enables it again.
            d.Const(1).EditWidth->setValue(2);
            EXPECT_FALSE(d.Const(1).Dotted->isEnabled());
            d.Const(1).EditWidth->setValue(1);
            EXPECT_TRUE(d.Const(1).Dotted->isEnabled());
            EXPECT_FALSE(d.Const(1).EditValue->isEnabled());  // the constant is off
            d.Const(1).Check->click();
            EXPECT_TRUE(d.Const(1).EditValue->isEnabled());
            d.Const(1).Check->click();
            EXPECT_FALSE(d.Const(1).EditValue->isEnabled());
            d.Const(1).EditValue->setText("77");
        },
        false);
    EXPECT_FALSE(window->State().Constants->GetEnabled1());  // Cancel changes nothing
    // A disabled constant: the value edit keeps the text of the last use.
    EditConstants([](TFormConfConst& d) { EXPECT_EQ(d.Const(1).EditValue->text(), "77"); }, false);
}

TEST_F(ConstantsTest, AConstantTickedWithoutAClickTakesItsValue) {
    EditConstants([](TFormConfConst& d) {
        ToggleByAccessibility(d.Const(1).Check);
        EXPECT_TRUE(d.Const(1).EditValue->isEnabled());
        d.Const(1).EditValue->setText("42");
    });
    EXPECT_TRUE(window->State().Constants->GetEnabled1());
    EXPECT_EQ(window->State().Constants->GetValue1(), 42);
}

// "1x" fails for constant 1 after its enabled flag is stored; constant 2 is never reached.
TEST_F(ConstantsTest, AValueThatIsNoIntegerStopsAtThatConstant) {
    EditConstants([](TFormConfConst& d) {
        d.Const(1).Check->setChecked(true);
        d.Const(1).EditValue->setText("1x");
        d.Const(2).Check->setChecked(true);
        d.Const(2).EditValue->setText("5");
    });
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains("'1x' is not a valid integer value"));
    EXPECT_TRUE(window->State().Constants->GetEnabled1());  // applied up to the failing step
    EXPECT_FALSE(window->State().Constants->GetEnabled2());
}

}  // namespace
