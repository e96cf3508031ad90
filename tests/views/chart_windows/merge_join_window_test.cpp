// Two recordings opened from files and combined through View > "Juntar Gráficos" and "Sobrepor
// Gráficos": the window each command opens, its recording and the colours of shared tags.

#include "chart_window_harness.h"

#include "main/views/forms/channel_panel.h"
#include "main/views/forms/file_chart_plot.h"
#include "main/views/tag_colours.h"
#include "platform/cp1252.h"
#include "platform/ui/win_colour.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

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
    ui.AnswerInput(QString("Forno"));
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
    ui.AnswerInput(QString("Lotes"));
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
