// Two recordings opened from files and combined through View > "Juntar Gráficos" and "Sobrepor
// Gráficos": the window each command opens, its recording and the colours of shared tags.

#include "chart_window_harness.h"

#include "main/views/forms/channel_panel.h"
#include "main/views/forms/file_chart_plot.h"
#include "main/views/forms/utit.h"
#include "main/views/tag_colours.h"
#include "hst_read_back.h"
#include "numbered_lines.h"
#include "tests/history/recordings/generation_files.h"
#include "platform/app_paths.h"
#include "platform/cp1252.h"
#include "platform/ui/win_colour.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <tuple>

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

// Two live recordings of ten pens each (their constant lines hidden) joined or merged, saved as a new
// file and opened again: the window shows all 20 channels, series 17 to 20 too, and saving it over
// its own file keeps them.
TEST_F(MergeJoinWindow, ASavedJoinOrMergeOpensWithEveryChannelAndASecondSaveKeepsThem) {
    // A join puts the earlier recording A first, a merge the active one B: the other's pens from slot
    // 0, 1, 2, 3, 4, 5, 6, 7, 10 and 11 go to slots 10 to 19.
    const struct {
        const char* command;
        size_t rows;
        const char* second;
        float base;
    } cases[] = {{"ItemJoinGraphic", 6, "B", 500.0f}, {"ItemMergeGraphic", 3, "A", 100.0f}};
    for (const auto& c : cases) {
        auto main = StartWithFileWindows();
        for (const auto& [name, start, base] : {std::tuple{"A", fixture::T0, 100.0f}, {"B", fixture::T0 + 1, 500.0f}}) {
            FileChartWindow* live = OpenThroughMenu(*main, WriteBytes(std::string(name) + ".hst",
                                                                     fixture::LiveFile(GenerationCurrent, name, start, base)));
            ASSERT_NE(live, nullptr);
            live->Panel(9)->CheckEn->click();  // the constant lines hidden: ten shown pens
            live->Panel(10)->CheckEn->click();
        }
        AnswerTitle(*main, "Juntos");
        Trigger(*main, c.command);
        ASSERT_TRUE(ui.MessageTexts().empty()) << c.command << ": " << ui.MessageTexts().front().toStdString();
        const std::string path = folder.filePath(QString(c.command) + ".hst").toStdString();
        ui.AnswerSaveFile(Ui::FileAnswer{QString::fromStdString(path), 1});
        main->ItemSaveAsClick();

        FileChartWindow* reopened = OpenThroughMenu(*main, path);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->Kind(), ChildKind::File);
        for (int series = 0; series < 20; ++series)
            EXPECT_TRUE(reopened->SeriesShown(series)) << c.command << " series " << series + 1;
        EXPECT_EQ(reopened->Recording()->Tags[19], std::string(c.second) + "11");
        ui.AnswerSaveFile(Ui::FileAnswer{QString::fromStdString(path), 1});
        ui.AnswerQuestion(Ui::Answer::Yes);  // "Sim": replace it
        main->ItemSaveClick();
        EXPECT_TRUE(ui.MessageTexts().empty());

        const std::vector<std::string> back = ReadHstBack(path);
        EXPECT_TRUE(HasLine(back, "samples|" + std::to_string(c.rows))) << c.command;
        for (size_t slot = 16; slot < 20; ++slot) {
            const size_t source = fixture::LivePenSlots[slot - 10];
            const std::string prefix = "channel|" + std::to_string(slot) + "|1|";
            const std::string tag = "|" + std::string(c.second) + std::to_string(source) + "|";
            EXPECT_TRUE(std::any_of(back.begin(), back.end(), [&](const std::string& line) {
                return line.rfind(prefix, 0) == 0 && line.find(tag) != std::string::npos;
            })) << c.command << " slot " << slot;
            // The second recording's last sample, stored with one decimal, in the last row.
            const int stored = static_cast<int>((c.base + 10.0f * static_cast<float>(source) + 2.0f) * 10.0f);
            EXPECT_TRUE(HasLine(back, "sample|" + std::to_string(c.rows - 1) + "|" + std::to_string(slot) + "|" +
                                          std::to_string(stored) + ".0|0"))
                << c.command << " slot " << slot;
        }
    }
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
