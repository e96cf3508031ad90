// Joins and merges of two live recordings of ten pens each, saved, opened again and saved again, in
// each generation of 20 slots; read back by the program and by an independent reader of the layout.

#include "generation_files.h"
#include "hst_read_back.h"
#include "main/device/umanager.h"
#include "main/history/join_merge.h"
#include "main/history/recordings.h"
#include "main/history/save_recording.h"
#include "scripted_ui_scope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace fixture;

namespace {

constexpr HistoryGeneration TwentySlotGenerations[] = {GenerationCurrent, GenerationV181};
constexpr double Day = 1.0;

class SavedCombination : public ::testing::Test {
protected:
    SavedCombination() { CreateDeviceLists(); }
    ~SavedCombination() override { FreeDeviceLists(); }

    // The live recording `name` as a window of the generation opens it.
    CDevice* OpenLive(HistoryGeneration g, const std::string& name, double start, float base) {
        return Open(dir.write(name + ".hst", LiveFile(g, name, start, base)), g);
    }
    static CDevice* Open(const std::string& path, HistoryGeneration g) {
        CDevice* r = OpenHistoryFile(path, g);
        EXPECT_EQ(r->LoadResult, 0) << path;
        return r;
    }
    // Saves the recording as `name` in the generation and opens the file again.
    CDevice* SavedAndOpened(const CDevice& recording, HistoryGeneration g, const std::string& name) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(SaveFileWindow(path, recording, g));
        return Open(path, g);
    }

    TempDir dir;
    ScriptedUiScope ui;
};

CombineSource AllShown(const CDevice& d) {
    CombineSource s{&d, {}};
    s.Shown.fill(true);
    return s;
}

// The independent reader's channel fields ("channel|<slot>|...") and stored samples by slot and row.
struct ReadBack {
    std::map<size_t, std::vector<std::string>> Channels;
    std::map<std::pair<size_t, size_t>, std::string> Samples;  // (slot, row) -> "<value>|<state>"
};

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1)
        fields.push_back(line.substr(from, bar - from));
    fields.push_back(line.substr(from));
    return fields;
}

ReadBack ReadIndependently(const std::string& path) {
    ReadBack back;
    for (const std::string& line : ReadHstBack(path)) {
        const std::vector<std::string> f = Fields(line);
        if (f[0] == "channel")
            back.Channels[std::stoul(f[1])] = f;
        else if (f[0] == "sample")
            back.Samples[{std::stoul(f[2]), std::stoul(f[1])}] = f[3] + "|" + f[4];
    }
    return back;
}

// How the independent reader prints a whole stored number.
std::string Repr(float stored) {
    EXPECT_EQ(stored, std::trunc(stored));
    return std::to_string(static_cast<long>(stored)) + ".0";
}

}  // namespace

TEST_F(SavedCombination, AJoinOrMergeOpensAgainWithEveryChannelAndASecondSaveKeepsThem) {
    for (const HistoryGeneration g : TwentySlotGenerations) {
        for (const bool join : {true, false}) {
            const std::string what = std::string(join ? "join" : "merge") + " in generation " + std::to_string(g);
            CDevice* a = OpenLive(g, "A", T0, 100.0f);
            CDevice* b = OpenLive(g, "B", T0 + Day, 500.0f);
            CDevice* combined = join ? JoinFileWindows(AllShown(*a), AllShown(*b), "Juntos")
                                     : MergeFileWindows(AllShown(*a), AllShown(*b), "Sobre");
            const size_t rows = join ? 6 : 3;
            CDevice* reopened = SavedAndOpened(*combined, g, "combined.hst");

            // The pens of A, then those of B; their constant lines are none of them.
            for (size_t i = 0; i < 20; ++i) {
                const std::string slot = std::to_string(LivePenSlots[i % 10]);
                ASSERT_EQ(reopened->SampleCounts[i], static_cast<int32_t>(rows)) << what << " channel " << i;
                EXPECT_EQ(reopened->Values[i], combined->Values[i]) << what << " channel " << i;
                EXPECT_EQ(reopened->Tags[i], (i < 10 ? "A" : "B") + slot) << what;
                EXPECT_EQ(reopened->Units[i], "U" + slot) << what;
                EXPECT_EQ(reopened->Decimals[i], 1);
            }

            // Saved again over its own file, the file stays as it was.
            const std::string path = dir.file("combined.hst");
            const std::string first = ReadAll(path);
            ASSERT_TRUE(SaveFileWindow(path, *reopened, g));
            EXPECT_EQ(ReadAll(path), first) << what;

            const ReadBack back = ReadIndependently(path);
            for (size_t i = 16; i < 20; ++i) {
                const std::vector<std::string>& channel = back.Channels.at(i);
                EXPECT_EQ(channel[2], "1") << what << " slot " << i;  // present
                EXPECT_EQ(channel[6], "B" + std::to_string(LivePenSlots[i - 10]));
                EXPECT_EQ(channel[7], "U" + std::to_string(LivePenSlots[i - 10]));
                EXPECT_EQ(channel[8], "1");  // decimals
                for (size_t row = 0; row < rows; ++row) {
                    const float v = combined->Values[i][row];
                    EXPECT_EQ(back.Samples.at({i, row}), (v == -9999.0f ? "-9999.0" : Repr(v * 10.0f)) + "|0")
                        << what << " slot " << i << " row " << row;
                }
            }
            for (CDevice* r : {a, b, reopened})
                FreeFileDevice(r);
            FreeJoinDevice(combined);
        }
    }
    EXPECT_TRUE(ui.Calls().empty());
}

// A join fills slots 8 and 9 with recorded channels: a join of the reopened join takes them. The
// constant lines of a live recording stay out, also once that recording was saved again.
TEST_F(SavedCombination, AJoinOfAReopenedJoinTakesItsChannelsInSlotsEightAndNine) {
    for (const HistoryGeneration g : TwentySlotGenerations) {
        CDevice* a = OpenLive(g, "A", T0, 100.0f);
        CDevice* b = OpenLive(g, "B", T0 + Day, 500.0f);
        CDevice* joined = JoinFileWindows(AllShown(*a), AllShown(*b), "Juntos");
        CDevice* reopened = SavedAndOpened(*joined, g, "joined.hst");
        CDevice* c = OpenLive(g, "C", T0 + 2 * Day, 900.0f);
        CDevice* resavedLive = SavedAndOpened(*c, g, "C2.hst");

        CombineSource eightAndNine{reopened, {}};
        eightAndNine.Shown[8] = eightAndNine.Shown[9] = true;
        CDevice* again = JoinFileWindows(eightAndNine, AllShown(*resavedLive), "De novo");
        const std::vector<std::string> tags{"A10", "A11", "C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C10", "C11"};
        for (size_t i = 0; i < tags.size(); ++i) {
            EXPECT_EQ(again->Tags[i], tags[i]) << "generation " << g << " channel " << i;
            EXPECT_EQ(again->SampleCounts[i], 9);  // six rows of the join, three of C
        }
        EXPECT_EQ(again->SampleCounts[tags.size()], 0) << "generation " << g;
        EXPECT_FLOAT_EQ(again->Values[0][0], 200.0f);  // A's slot 10 at its first row
        for (CDevice* r : {a, b, reopened, c, resavedLive})
            FreeFileDevice(r);
        FreeJoinDevice(joined);
        FreeJoinDevice(again);
    }
}
