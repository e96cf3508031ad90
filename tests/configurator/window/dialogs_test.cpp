// The communication progress dialog and the programmed-acquisitions dialog.

#include "configurator/forms/udlgcomm.h"
#include "configurator/forms/uproglog.h"
#include "main/device/advanced_settings.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

using namespace vironde;

// The bar runs from zero up to the maximum given to ShowCommProgress. StepCommProgress adds to its
// value and SetCommPosition replaces it.
TEST(CommProgressDialog, ShowsStepsAndCloses)
{
    TFormDlgComm dialog;
    // The title is passed as cp1252 bytes and is expected back as "Comunicação", so the dialog
    // converts it before it shows it.
    dialog.ShowCommProgress("Comunica\xE7\xE3o", "Lendo...", 10);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Comunicação"));
    EXPECT_EQ(dialog.Bar1->value(), 0);
    dialog.StepCommProgress(6);
    dialog.StepCommProgress(6);
    EXPECT_EQ(dialog.Bar1->value(), 10);  // two steps past the maximum leave the bar full
    // The position replaces the value rather than adding to it: after the full bar at 10, position
    // 3 reads 3.
    dialog.SetCommPosition(3);
    EXPECT_EQ(dialog.Bar1->value(), 3);
    dialog.CloseCommProgress();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ProgrammedAcquisitionsDialog, ShowsCountsDashesOrKeepsItsLabels)
{
    TFormProgLog dialog(nullptr);
    LoggerConfig config;
    config.Channels[0].Active = config.Channels[1].Active = true;
    config.Channels[0].Multiplier = 1;
    config.Channels[1].Multiplier = 3;
    ProgrammeChoice choice;
    choice.StopNbr = true;
    choice.StopNumberText = "1000";
    // With a stop after 1000 acquisitions, each active channel's label is the count divided by its
    // multiplier, 1000/1 = 1000 and 1000/3 = 333 with the fraction dropped. An inactive channel
    // shows dashes, and the total sums the counts, 1333.
    dialog.FillCounts(config, choice);
    EXPECT_EQ(dialog.LblProgCh[0]->text(), "1000");
    EXPECT_EQ(dialog.LblProgCh[1]->text(), "333");
    EXPECT_EQ(dialog.LblProgCh[2]->text(), "----");
    EXPECT_EQ(dialog.LblProgTot->text(), "1333");

    choice.StopNumberText = "x";
    // A count that is no number throws before any label is written, so the total from the earlier
    // fill stays.
    EXPECT_THROW(dialog.FillCounts(config, choice), FieldConversionError);
    EXPECT_EQ(dialog.LblProgTot->text(), "1333");

    dialog.FillCounts(config, ProgrammeChoice{});  // nothing decides: the labels stay
    EXPECT_EQ(dialog.LblProgCh[0]->text(), "1000");

    ProgrammeChoice dashes;
    // A start by the remote button with a stop at a date and time gives no count, so every channel
    // and the total show dashes.
    dashes.StartRemote = dashes.StopTime = true;
    dialog.FillCounts(config, dashes);
    EXPECT_EQ(dialog.LblProgCh[0]->text(), "----");
    EXPECT_EQ(dialog.LblProgTot->text(), "----");
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Aquisições Programadas"));
}

}  // namespace
