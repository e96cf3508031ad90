/*
 * Checks saving and exporting of opened recordings. The fixture creates the device lists before
 * each test and frees them after it. It also gives each test a temporary folder and a scripted UI
 * that records every message. Opened writes a generation's fixture file as in.hst and opens it as
 * a window of that generation. The tests cover byte-exact saves, text exports against stored
 * fixtures, and channel records in the layout. They also cover refusal without a generation,
 * failure on an unwritable path, and join times surviving a save.
 */
#include "generation_files.h"
#include "main/device/umanager.h"
#include "main/history/export_heading.h"
#include "main/history/history_texts.h"
#include "main/history/hst_layout.h"
#include "main/history/join_merge.h"
#include "main/history/recordings.h"
#include "main/history/save_recording.h"
#include "scripted_ui_scope.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace fixture;

namespace {

class SaveRecording : public ::testing::Test {
protected:
    SaveRecording() { CreateDeviceLists(); }
    ~SaveRecording() override { FreeDeviceLists(); }

    // The shared recording as a window of its generation shows it.
    CDevice* Opened(int generation) {
        CDevice* r = OpenHistoryFile(dir.write("in.hst", FileOf(generation)), generation);
        EXPECT_EQ(r->LoadResult, 0);
        return r;
    }

    // The text written, naming "out.txt" where it names the file it was written to.
    std::string Exported(const std::string& path) const {
        // Only the first occurrence of the temporary path is replaced, so the text compares with a
        // fixture regardless of where the folder lies.
        std::string text = ReadAll(path);
        if (const auto at = text.find(path); at != std::string::npos)
            text.replace(at, path.size(), "out.txt");
        return text;
    }

    // Expected texts live in the files folder beside TEST_DATA_DIR, not inside it.
    static std::string Expected(const char* name) { return ReadAll(std::string(TEST_DATA_DIR) + "/../files/" + name); }

    TempDir dir;
    ScriptedUiScope ui;
};

}  // namespace

TEST_F(SaveRecording, SavesInTheGenerationOfTheWindowAsTheFixtureHasIt) {
    const HistoryGeneration generations[] = {GenerationV181, GenerationOldest, GenerationCurrent};
    for (const HistoryGeneration g : generations) {
        CDevice* recording = Opened(g);
        const std::string out = dir.file("out.hst");
        ASSERT_TRUE(SaveFileWindow(out, *recording, g));
        // The saved bytes must equal FileOf with its second argument true, which need not be the
        // bytes that were opened.
        EXPECT_EQ(ReadAll(out), FileOf(g, true)) << g;
        FreeFileDevice(recording);
    }
    // None of the saves may show a message or ask anything, and none may leave an entry in
    // g_HistoryList.
    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_TRUE(g_HistoryList.empty());
}

TEST_F(SaveRecording, TextExportsOfTheWholeRecordingAndOfARangeEqualTheirFixtures) {
    CDevice* recording = Opened(GenerationCurrent);
    const std::string out = dir.file("out.txt");
    const auto heading = [&](bool range) {
        return ComposeExportHeading(*recording, GenerationCurrent, range, g_HistoryTexts.ColumnTemplate);
    };
    ASSERT_TRUE(ExportFileWindowText(out, *recording, GenerationCurrent, heading(false), ','));
    EXPECT_EQ(Exported(out), Expected("export_whole.txt"));
    // The range runs from FirstTime to LastTime, so it covers every sample; only the heading built
    // with range true makes its fixture differ.
    ASSERT_TRUE(ExportFileWindowTextRange(out, *recording, GenerationCurrent, recording->FirstTime,
                                          recording->LastTime, heading(true)));
    EXPECT_EQ(Exported(out), Expected("export_range.txt"));
    FreeFileDevice(recording);
}

TEST_F(SaveRecording, ChannelRecordsTakeTagsAndUnitsOfEverySlotThatHoldsSamples) {
    DEV_ID id;
    id.Model = "w571";
    CDevice joined(id);
    std::array<int32_t, 20> counts{};
    counts.fill(2);
    // Slot 3 gets no samples, so it must come out with neither tag nor unit.
    counts[3] = 0;
    joined.SetChannelCounts(counts.data(), 20);
    for (size_t k = 0; k < 20; ++k) {
        joined.Tags[k] = "T" + std::to_string(k);
        joined.Units[k] = "U";
        joined.Values[k] = {static_cast<float>(k), 1.0f};
        joined.Times[k] = {T0, T0 + Step};
    }
    // Slot 5 keeps its samples and unit but has no tag, which shows the tag is written as given.
    joined.Tags[5].clear();
    const std::string out = dir.file("joined.hst");
    ASSERT_TRUE(SaveFileWindow(out, joined, GenerationCurrent));

    const std::string bytes = ReadAll(out);
    // Samples start at byte 2054, and each row takes 168 bytes, so two rows add 336.
    ASSERT_EQ(bytes.size(), 2054u + 2 * 168);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t k = 0; k < 20; ++k) {
        // Channel records start at byte 94 and are 98 bytes each: 94 + 98 × 20 = 2054, where the
        // samples begin.
        const auto record = hst::DecodeChannelRecord(p + 94 + 98 * k);
        const bool tagged = k != 3 && k != 5;
        EXPECT_EQ(record.Tag, tagged ? "T" + std::to_string(k) : "") << k;
        // The unit depends on whether the slot holds samples, not on whether it has a tag.
        EXPECT_EQ(record.Unit, k != 3 ? "U" : "") << k;
        EXPECT_EQ(record.Device, "");
        EXPECT_EQ(record.Channel, "");
        if (k != 3) {
            // In the first row, slot k's float sits 8 + 8k bytes past 2054, e.g. slot 2 at byte
            // 2078.
            EXPECT_EQ(hst::GetF32(p + 2054 + 8 + 8 * k), static_cast<float>(k)) << k;  // samples of all 20
        }
    }
}

TEST_F(SaveRecording, AnActiveWindowThatIsNoStoredChartWritesNothingAndSaysSo) {
    CDevice* recording = Opened(GenerationCurrent);
    const std::string out = dir.file("out.hst");
    // With no generation, neither the save nor the export writes the file, and each shows one
    // message.
    const HistoryResult saved = SaveFileWindow(out, *recording, std::nullopt);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(ExportFileWindowText(out, *recording, std::nullopt, {}, '.'));
    EXPECT_FALSE(std::filesystem::exists(out));
    ASSERT_EQ(ui.MessageTexts().size(), 2u);
    // The first message shown is the text the save returns.
    EXPECT_EQ(ui.MessageTexts()[0].toStdString(), saved.Message);
    FreeFileDevice(recording);
}

TEST_F(SaveRecording, AFileThatCannotBeWrittenIsReportedAndFails) {
    CDevice* recording = Opened(GenerationCurrent);
    // The no-folder directory does not exist in the temporary folder, so the file cannot be
    // created.
    const HistoryResult saved = SaveFileWindow(dir.file("no-folder/out.hst"), *recording, GenerationCurrent);
    EXPECT_EQ(saved.Status, HistoryResult::Kind::FileError);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains("out.hst"));
    FreeFileDevice(recording);
}

// A join whose second recording is the earlier one reopens with the times it was saved with: no
// year is moved on, whether the earlier recording lies in the same year or runs across New Year.
TEST_F(SaveRecording, AJoinOfAnEarlierRecordingReopensWithTheTimesItWasSavedWith) {
    // Three samples of the first channel from `start`, `step` days apart.
    const auto recording = [](const char* start, double step) {
        auto r = std::make_unique<CDevice>(DEV_ID{});
        std::array<int32_t, 20> counts{};
        counts[0] = 3;
        r->SetChannelCounts(counts.data(), 20);
        const TDateTime first = DelphiTime::StrToDateTime(start).value();
        for (size_t i = 0; i < 3; ++i) {
            r->Values[0][i] = static_cast<float>(i);
            // Step is in days: 1.0 / 24 is one hour, so samples fall at 08:00, 09:00 and 10:00.
            r->Times[0][i] = first + static_cast<double>(i) * step;
        }
        return r;
    };
    const struct {
        const char* later;
        const char* earlier;
        double step;
        const char* lastSample;
    } joins[] = {
        {"10/06/2013 08:00:00", "02/03/2013 08:00:00", 1.0 / 24, "02/03/2013 10:00:00"},
        {"10/01/2014 08:00:00", "30/12/2013 12:00:00", 1.0, "01/01/2014 12:00:00"},
    };
    for (const auto& j : joins) {
        const auto later = recording(j.later, j.step), earlier = recording(j.earlier, j.step);
        CombineSource first{later.get(), {}}, second{earlier.get(), {}};
        first.Shown.fill(true);
        second.Shown.fill(true);
        // The later recording is passed first, yet row 3 must hold the earlier recording's first
        // time.
        CDevice* joined = JoinFileWindows(first, second, "Juntos");
        const std::string out = dir.file("joined.hst");
        ASSERT_TRUE(SaveFileWindow(out, *joined, GenerationCurrent));

        CDevice* reopened = OpenHistoryFile(out, GenerationCurrent);
        // Six rows: three from each recording.
        ASSERT_EQ(reopened->SampleCounts[0], 6);
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(DelphiTime::DateTimeToStr(reopened->Times[0][i]), DelphiTime::DateTimeToStr(joined->Times[0][i]))
                << j.earlier << " sample " << i;
        EXPECT_EQ(DelphiTime::DateTimeToStr(reopened->Times[0][3]), j.earlier);
        EXPECT_EQ(DelphiTime::DateTimeToStr(reopened->Times[0][5]), j.lastSample);
        // The reopened file and the join are freed with their own calls; the two built recordings
        // are freed by their unique_ptr.
        FreeFileDevice(reopened);
        FreeJoinDevice(joined);
    }
}
