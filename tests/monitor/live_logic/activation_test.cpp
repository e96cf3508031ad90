/*
 * Tests PushWindowIntoDialog, which copies a monitor window's state into its configuration dialog:
 * the caption and a tag pointing back at the window, each pen's device, channel, tag, unit and
 * decimals, the two constants, the title and the recorder settings. FakeMonitorWindow and
 * FakeConfigDialog let this be checked without widgets. The no-device name passed in fills every
 * pen that has no device. For an empty window, decimals are blank, constants are off with values
 * 100 and 0, and history is off at 5 seconds with no file.
 */
#include "main/history/history.h"
#include "main/history/history_request.h"
#include "main/monitor/monitor_activation.h"
#include "monitor_fakes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

TEST(MonitorActivation, AnEmptyWindowOffersNoneAndTheDefaultConstants) {
    FakeMonitorWindow window;
    FakeConfigDialog dialog;
    PushWindowIntoDialog(window, dialog, QString::fromUtf8("Configuração - Monitoração 1"), "Nenhum");

    // The dialog keeps a pointer to the window it was filled from.
    EXPECT_EQ(dialog.tag, &window);
    EXPECT_EQ(dialog.caption, QString::fromUtf8("Configuração - Monitoração 1"));
    for (int i = 0; i < kLivePenCount; ++i) {
        EXPECT_EQ(window.state.PenDeviceName[i], "Nenhum");
        EXPECT_EQ(dialog.pens[i].Device, "Nenhum");
        EXPECT_EQ(dialog.pens[i].Channel, "Nenhum");
        EXPECT_EQ(dialog.pens[i].Decimals, "");
    }
    EXPECT_FALSE(dialog.constantsChecked);
    EXPECT_EQ(dialog.constants[0].Value, "100");
    EXPECT_EQ(dialog.constants[1].Value, "0");
    EXPECT_FALSE(dialog.history.Checked);
    EXPECT_EQ(dialog.history.Seconds, 5);
    EXPECT_EQ(dialog.history.FileName, "");
}

TEST(MonitorActivation, AConfiguredWindowShowsItsPensConstantsAndRecorder) {
    QTemporaryDir folder;
    FakeMonitorWindow window;
    MonitorWindowState& s = window.state;
    s.PenDeviceName[2] = "Forno";
    s.PenChannel[2] = "Temp";
    s.Decimals[2] = 1;
    window.SetPenLabels(2, "T1", "C");
    s.Title = "Linha 3";
    // Only the second constant is set, and the first then shows 0 rather than the empty window's
    // 100.
    s.Constants->SetEnabled2(true);
    s.Constants->SetValue2(-4);
    s.Constants->SetName2("Min");
    HIST_ID request;
    request.FilePath = folder.filePath("forno.hst").toStdString();
    request.RecordInterval = 7;
    // A recorder opened for reading only supplies the file path, the interval (7, shown as
    // seconds) and the average flag.
    CHistory recorder(request, HistoryRead);
    recorder.Average = true;
    s.History = &recorder;

    FakeConfigDialog dialog;
    PushWindowIntoDialog(window, dialog, "c", "Nenhum");
    EXPECT_EQ(dialog.pens[2].Device, "Forno");
    EXPECT_EQ(dialog.pens[2].Channel, "Temp");
    EXPECT_EQ(dialog.pens[2].Tag, "T1");
    EXPECT_EQ(dialog.pens[2].Unit, "C");
    EXPECT_EQ(dialog.pens[2].Decimals, "1");
    EXPECT_TRUE(dialog.constantsChecked);
    EXPECT_EQ(dialog.constants[1].Name, "Min");
    EXPECT_EQ(dialog.constants[1].Value, "-4");
    EXPECT_EQ(dialog.constants[0].Value, "0");
    EXPECT_EQ(dialog.title, "Linha 3");
    EXPECT_TRUE(dialog.history.Checked);
    EXPECT_EQ(dialog.history.FileName, request.FilePath);
    EXPECT_EQ(dialog.history.Seconds, 7);
    EXPECT_TRUE(dialog.history.Average);
}

}  // namespace
