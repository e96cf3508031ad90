// Two recordings opened from files and combined through View > "Juntar Gráficos" and "Sobrepor
// Gráficos": the window each command opens, its recording and the colours of shared tags.

#include "chart_window_harness.h"

#include "main/views/forms/channel_panel.h"
#include "main/views/forms/file_chart_plot.h"
#include "main/views/forms/utit.h"
#include "main/views/tag_colours.h"
#include "numbered_lines.h"
#include "platform/app_paths.h"
#include "platform/cp1252.h"
#include "platform/ui/win_colour.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using MergeJoinWindow = ChartWindowTest;

// Two channels "Canal 1" and "Canal 2" of `samples` samples a second apart from `start`.
CDevice TwoChannels(double start, int samples) {
    CDevice d = synthetic::Recording(2, samples, false);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < samples; ++j)
            d.Times[static_cast<size_t>(k)][static_cast<size_t>(j)] = start + j * synthetic::Second;
    d.FirstTime = start;
    d.LastTime = start + (samples - 1) * synthetic::Second;
    return d;
}

TEST_F(MergeJoinWindow, JoinOpensTheJoinedRecordingWithTheEarlierFileFirstAndTagColoursShared) {
    auto main = StartWithFileWindows();
    const double later = synthetic::Start + 3600 * synthetic::Second;
    // The later recording opened last: it is at index 0, the earlier one at index 1.
    ASSERT_NE(OpenThroughMenu(*main, WriteFile("a.hst", TwoChannels(synthetic::Start, 30), GenerationCurrent)), nullptr);
    ASSERT_NE(OpenThroughMenu(*main, WriteFile("b.hst", TwoChannels(later, 20), GenerationCurrent)), nullptr);
    AnswerTitle(*main, "Forno");
    Trigger(*main, "ItemJoinGraphic");
    EXPECT_TRUE(ui.MessageTexts().empty());

    auto* joined = dynamic_cast<FileChartWindow*>(main->ActiveChildWidget());
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->Kind(), ChildKind::FileOLD2);  // 4 pens, a current-generation window open
    EXPECT_EQ(joined->windowTitle(), QString::fromUtf8("Gráfico Junção 1"));
    EXPECT_EQ(main->FileWindowCount, 3);
    const CDevice& r = *joined->Recording();
    EXPECT_EQ(r.Title, "Forno");
    EXPECT_EQ(r.SampleCounts[0], 50);
    EXPECT_DOUBLE_EQ(r.FirstTime, synthetic::Start);
    EXPECT_DOUBLE_EQ(r.LastTime, later + 19 * synthetic::Second);
    EXPECT_EQ(r.Tags[0], "Canal 1");
    EXPECT_EQ(r.Tags[2], "Canal 1");
    // Panels 1 and 3 show one tag, and so do 2 and 4: each pair in the first one's colour.
    FileChartPlot* chart = joined->ChartFile();
    EXPECT_EQ(chart->SeriesColour(2), chart->SeriesColour(0));
    EXPECT_EQ(chart->SeriesColour(3), chart->SeriesColour(1));
    EXPECT_NE(chart->SeriesColour(1), chart->SeriesColour(0));
    EXPECT_EQ(joined->Panel(3)->ValueColour(), joined->Panel(1)->ValueColour());
    EXPECT_EQ(joined->Panel(3)->ValueColour(), ToQColor(chart->SeriesColour(0)));

    // Closing it frees its recording and uncounts it; a second join counts on.
    main->mdiArea()->activeSubWindow()->close();
    EXPECT_EQ(main->FileWindowCount, 2);
    ASSERT_NE(main->JoinCounter, 1);
}

TEST_F(MergeJoinWindow, MergeLaysTheSecondRecordingOverTheFirstsAxis) {
    auto main = StartWithFileWindows();
    ASSERT_NE(OpenThroughMenu(*main, WriteFile("a.hst", TwoChannels(synthetic::Start, 30), GenerationCurrent)), nullptr);
    ASSERT_NE(OpenThroughMenu(*main, WriteFile("b.hst", TwoChannels(synthetic::Start + 1, 40), GenerationCurrent)), nullptr);
    AnswerTitle(*main, "Lotes");
    Trigger(*main, "ItemMergeGraphic");
    auto* merged = dynamic_cast<FileChartWindow*>(main->ActiveChildWidget());
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->windowTitle(), QString::fromUtf8("Gráfico Sobreposição 1"));
    const CDevice& r = *merged->Recording();
    EXPECT_EQ(r.SampleCounts[0], 40);
    // Window 1 is the active one, the later file: the axis starts at its first time.
    EXPECT_DOUBLE_EQ(r.FirstTime, synthetic::Start + 1);
    EXPECT_EQ(main->MergeCounter, 2);
}

// The title is asked in the fixed title dialog: the command's prompt, sixteen characters while
// typing, OK its only button (Esc does nothing), the previous title offered again, and a close by
// its frame cancels the command.
TEST_F(MergeJoinWindow, TheTitleDialogTakesSixteenCharactersAndHasNoCancel) {
    auto main = StartWithFileWindows();
    ASSERT_NE(OpenThroughMenu(*main, WriteFile("a.hst", TwoChannels(synthetic::Start, 30), GenerationCurrent)), nullptr);
    ASSERT_NE(OpenThroughMenu(*main, WriteFile("b.hst", TwoChannels(synthetic::Start + 1, 40), GenerationCurrent)), nullptr);
    QString typed;
    AnswerTitle(*main, QString::fromUtf8("Sobreposição dos"), [&](TFormTit& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Título do Gráfico"));
        EXPECT_EQ(dialog.LabelTit->text(), QString::fromUtf8("Forneça o Título do Gráfico de Sobreposição:"));
        const auto buttons = dialog.findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), "&OK");
        QTest::keyClick(dialog.EditTit, Qt::Key_Escape);
        QTest::keyClick(dialog.EditTit, Qt::Key_Return);  // no default button either
        EXPECT_TRUE(dialog.isVisible());
        dialog.EditTit->clear();
        QTest::keyClicks(dialog.EditTit, "Fornos 1 e 2 da linha B");
        typed = dialog.EditTit->text();
    });
    Trigger(*main, "ItemMergeGraphic");
    EXPECT_EQ(typed, "Fornos 1 e 2 da ");
    auto* merged = dynamic_cast<FileChartWindow*>(main->ActiveChildWidget());
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->Recording()->Title, Cp1252::FromUtf8("Sobreposição dos"));
    merged->parentWidget()->close();

    // The join offers the previous title; closed by its frame, it opens nothing and counts nothing.
    QTimer::singleShot(0, main.get(), [] {
        auto* dialog = qobject_cast<TFormTit*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->LabelTit->text(), QString::fromUtf8("Forneça o Título do Gráfico de Junção:"));
        EXPECT_EQ(dialog->EditTit->text(), QString::fromUtf8("Sobreposição dos"));
        dialog->close();
    });
    Trigger(*main, "ItemJoinGraphic");
    EXPECT_EQ(main->FileWindowCount, 2);
    EXPECT_EQ(main->JoinCounter, 1);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

// With a translation the dialog takes its caption, prompt and OK from their lines.
TEST_F(MergeJoinWindow, TheTitleDialogTakesItsTextsFromTheTranslation) {
    WriteUserFile(AppPaths::WritableFile(AppProgram::Plotmira, "Language.trl"), NumberedLines(371));
    auto main = StartWithFileWindows();
    TFormTit& dialog = *main->findChild<TFormTit*>("FormTit");
    EXPECT_EQ(dialog.windowTitle(), "L219");
    EXPECT_EQ(dialog.ButtonOK->text(), "L104");
}

TEST(TagColours, EachTagTakesTheColourOfItsFirstPanel) {
    std::array<std::string, 16> tags{"T1", "T2", "T1", "", "T2"};
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < 16; ++i)
        colours[i] = static_cast<std::uint32_t>(100 + i);
    const auto shared = SharedTagColours(tags, colours);
    EXPECT_EQ(shared[2], 100u);
    EXPECT_EQ(shared[4], 101u);
    EXPECT_EQ(shared[1], 101u);
    for (std::size_t i = 5; i < 16; ++i)
        EXPECT_EQ(shared[i], 103u) << i;  // the empty tags share the colour of panel 4
}

}  // namespace
