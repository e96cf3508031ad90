/*
 * Opens history files of each generation by type and checks how failed reads are reported.
 * Recorders and readers are tracked in g_HistoryList until released, and the release and free
 * calls accept pointers that are no longer listed or null. Recorder requests are compared through
 * HistoryChannelsDiffer and HistoryRecordsDiffer. A download copy of a device is built whatever
 * the download returns, and each download result code maps to an optional message that a
 * translation can replace. Each test runs between CreateDeviceLists and FreeDeviceLists, with a
 * ScriptedUiScope capturing what would be shown to the user.
 */
#include "generation_files.h"
#include "main/device/umanager.h"
#include "main/history/history.h"
#include "main/history/historyold.h"
#include "main/history/historyold2.h"
#include "main/history/recordings.h"
#include "scripted_ui_scope.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

class Recordings : public ::testing::Test {
protected:
    Recordings() { CreateDeviceLists(); }
    ~Recordings() override { FreeDeviceLists(); }

    TempDir dir;
    // Captures the messages and other interface calls, so a test can count them instead of opening
    // windows.
    ScriptedUiScope ui;
};

}  // namespace

TEST_F(Recordings, OpenReadsEachGenerationByItsTypeAndAnyOtherTypeAsTheCurrentOne) {
    struct Case {
        int type;
        int fileGeneration;
    };
    // Types 0 to 2 pick their own generation; 3 and -1 are both read as the current format.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{-1, 2}}) {
        const std::string path = dir.write("f.hst", FileOf(c.fileGeneration));
        CDevice* recording = OpenHistoryFile(path, c.type);
        ASSERT_NE(recording, nullptr);
        EXPECT_EQ(recording->LoadResult, 0) << c.type;
        EXPECT_EQ(recording->Title, "Forno 3");
        EXPECT_EQ(recording->SampleCounts[0], 3);
        EXPECT_FLOAT_EQ(recording->Values[0][0], 23.45f);
        EXPECT_EQ(recording->GetModel(), "");  // a recording from a file has an empty descriptor
        EXPECT_EQ(recording->FileDeviceName, "Vireon(Sulmara)");
        EXPECT_TRUE(g_HistoryList.empty());  // the reading object was released
        FreeFileDevice(recording);
    }
    // No read in the loop produced any interface call.
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(Recordings, AFileThatCannotBeReadComesBackMarkedFailedWithItsMessageShownOnce) {
    std::string bad = FileOf(2);
    // Byte 86 is set to 25; the read must fail with the format message.
    bad[86] = 25;  // interval hours 25
    const std::pair<std::string, QString> cases[] = {
        {dir.write("bad.hst", bad), QString::fromUtf8("Formato de Histórico inválido")},
        {dir.file("missing.hst"), "missing.hst"},
    };
    for (const auto& [path, message] : cases) {
        // Clearing the messages first makes the count of one hold for each case on its own.
        ui.Clear();
        CDevice* recording = OpenHistoryFile(path, 2);
        // A failed read still returns an object, marked by LoadResult 1, so the caller frees it
        // like a good one.
        ASSERT_NE(recording, nullptr);
        EXPECT_EQ(recording->LoadResult, 1);
        ASSERT_EQ(ui.MessageTexts().size(), 1u) << path;
        EXPECT_TRUE(ui.MessageTexts()[0].contains(message)) << ui.MessageTexts()[0].toStdString();
        EXPECT_TRUE(g_HistoryList.empty());
        FreeFileDevice(recording);
    }
}

TEST_F(Recordings, RecordersAndReadersOfTheTwoNewerGenerationsLiveInTheListUntilReleased) {
    HIST_ID request;
    request.FilePath = dir.file("a.hst");
    CHistory* a = CreateHistory(request, HistoryCreate, nullptr);
    CHistoryOLD2* b = CreateHistoryOLD2(HISTOLD2_ID{}, HistoryRead, nullptr);
    CHistory* c = CreateHistory(request, HistoryRead, nullptr);
    CHistoryOld* old = CreateHistoryOld(HISTOLD_ID{}, HistoryRead);
    // a, b and c are listed; old stays out.
    ASSERT_EQ(g_HistoryList.size(), 3u);  // the oldest generation never joins the list

    ReleaseHistory(a);
    EXPECT_EQ(g_HistoryList, (HistoryList{b, c}));
    // A second release of the same pointer finds nothing in the list and changes nothing.
    ReleaseHistory(a);  // no longer listed: left alone
    ReleaseHistory(nullptr);
    EXPECT_EQ(g_HistoryList.size(), 2u);
    ReleaseHistoryOLD2(b);
    ReleaseHistory(c);
    EXPECT_TRUE(g_HistoryList.empty());
    ReleaseHistory(nullptr);  // empty list
    ReleaseHistoryOld(old);
    ReleaseHistoryOld(nullptr);
    FreeFileDevice(nullptr);
    FreeDownloadDevice(nullptr);
    FreeJoinDevice(nullptr);
    FreeMergeDevice(nullptr);
}

TEST_F(Recordings, RecorderRequestComparisonAndInterval) {
    HIST_ID request;
    request.Devices[0] = "Dev1";
    request.Channels[0] = "P0";
    request.Tags[0] = "T";
    request.FilePath = dir.file("a.hst");
    CHistory* h = CreateHistory(request, HistoryCreate, nullptr);
    HIST_ID other = request;
    other.Tags[0] = "other tag";
    other.RecordInterval = 60;
    // The two requests differ only in tags and interval, which HistoryChannelsDiffer ignores but
    // HistoryRecordsDiffer detects.
    EXPECT_FALSE(HistoryChannelsDiffer(h, other));  // tags and the interval are not compared
    EXPECT_TRUE(HistoryRecordsDiffer(h, other));
    // A difference in the last slot, 19, is also detected, so the comparison covers all 20 slots.
    other.Channels[19] = "P1";
    EXPECT_TRUE(HistoryChannelsDiffer(h, other));
    EXPECT_FALSE(HistoryRecordsDiffer(h, request));
    SetHistoryInterval(h, 36000);
    EXPECT_EQ(h->GetRecordInterval(), 36000);
    ReleaseHistory(h);
}

TEST_F(Recordings, ADownloadRecordingTakesTheSourceIdentityAndComesBackWhateverTheResult) {
    DEV_ID id;
    id.Label = "Logger 1";
    id.Model = "w571";
    id.ModelCopy = "w571";
    id.Address = 7;
    id.ComPort = 3;
    id.Baud = 19200;
    id.IsTcp = 1;
    id.Ip = "10.0.0.9";
    const CDevice source(id);
    int32_t result = -1;
    // The callback stands for the download: its return value becomes `result`, and whatever it
    // filled in stays in the returned recording.
    CDevice* recording = CopyDeviceForDownload(&source, result, [](CDevice* r) {
        r->Title = "partial";  // filled before the download failed
        return 3;
    });
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(result, 3);
    EXPECT_EQ(recording->Title, "partial");
    EXPECT_EQ(recording->Id.Label, "Logger 1");
    EXPECT_EQ(recording->Id.Address, 7);
    EXPECT_EQ(recording->Id.ComPort, 3);
    EXPECT_EQ(recording->Id.Baud, 19200);
    // The copy keeps the address and serial settings but drops the network connection, so IsTcp is
    // 0 and Ip is empty.
    EXPECT_EQ(recording->Id.IsTcp, 0);
    EXPECT_EQ(recording->Id.Ip, "");
    EXPECT_EQ(recording->FileDeviceName, "w571");
    FreeDownloadDevice(recording);
}

TEST_F(Recordings, DownloadResultMessages) {
    // Codes 0, 6, 22, 10 and 19 give no message at all.
    EXPECT_FALSE(DownloadResultMessage(0));
    EXPECT_FALSE(DownloadResultMessage(22));
    EXPECT_FALSE(DownloadResultMessage(6));
    EXPECT_EQ(DownloadResultMessage(1), "Erro na leitura da 1\xAA parte da configura\xE7\xE3o!");
    EXPECT_EQ(DownloadResultMessage(4), "N\xE3o h\xE1 aquisi\xE7\xF5" "es para coletar!");
    EXPECT_EQ(DownloadResultMessage(9), "Rel\xF3gio e Mem\xF3rias n\xE3o localizados!");
    EXPECT_EQ(DownloadResultMessage(11), "Endere\xE7o de retorno inv\xE1lido!");
    EXPECT_EQ(DownloadResultMessage(15), "Resposta de exce\xE7\xE3o!");
    EXPECT_EQ(DownloadResultMessage(18), "Timeout");
    EXPECT_FALSE(DownloadResultMessage(10));
    EXPECT_FALSE(DownloadResultMessage(19));
    // A loaded translation replaces each text by its line, except the three clock and memory texts.
    const auto translate = [](int line, const std::string&) { return "line " + std::to_string(line); };
    // The translator ignores the default text and returns its line number, so each result shows
    // which translation line the code asks for.
    EXPECT_EQ(DownloadResultMessage(1, translate), "line 237");
    EXPECT_EQ(DownloadResultMessage(4, translate), "line 190");
    EXPECT_EQ(DownloadResultMessage(18, translate), "line 248");
    EXPECT_EQ(DownloadResultMessage(8, translate), "Mem\xF3rias n\xE3o localizadas!");
}
