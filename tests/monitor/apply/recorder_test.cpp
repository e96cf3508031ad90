// The history file a configuration records into: made, continued, replaced or kept, and what a kept
// recorder goes on recording.
#include "apply_fixture.h"
#include "main/history/history_pass.h"

namespace {

TEST_F(ApplyTest, HistoryFiles) {
    struct Case {
        const char* name;
        const char* typed;
        bool newFile;
        const char* existing;  // nullptr: none
        const char* recorded;  // the file recorded into
        bool continued;
    } cases[] = {
        {"new file beside an existing one", "Forno.hst", true, "Forno.hst", "Forno_05_03_2024.hst", false},
        {"an existing file with data is continued", "Forno.hst", false, "Forno.hst", "Forno.hst", true},
        {"an empty file is created anew", "Vazio.hst", false, "", "Vazio.hst", false},
        {"a name without .hst records into name.hst, and continues it", "Forno", false, "Forno.hst", "Forno.hst",
         true},
        {"an accented name", "Medi\xC3\xA7\xC3\xA3o.hst", false, nullptr, "Medi\xC3\xA7\xC3\xA3o.hst", false},
        {"no file yet", "Novo", false, nullptr, "Novo.hst", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        if (c.existing && *c.existing)
            RecordedBefore("Forno.hst");  // with the pen applied below
        else if (c.existing)
            std::ofstream(File("Vazio.hst"), std::ios::binary);
        const std::string old = Read(File("Forno.hst"));
        Pen(0, "A", "Ch0");
        members = {};
        History(File(c.typed), c.newFile);
        ASSERT_EQ(Apply(), ApplyResult::Applied);
        ASSERT_NE(window.state.History, nullptr);
        EXPECT_EQ(window.state.History->GetFileName(), File(c.recorded));
        // A continued file keeps its records; a created one holds its header from the start.
        EXPECT_TRUE(window.state.History->HeaderWritten);
        EXPECT_EQ(std::filesystem::file_size(File(c.recorded)) > HeaderBytes, c.continued);
        if (c.existing && *c.existing) {
            EXPECT_EQ(Read(File("Forno.hst")), old);  // the old file's bytes stay as they were
        }
        // The caption names the path as the file system names it.
        EXPECT_EQ(window.caption, QString::fromStdString(fields.HistFileName) + QString::fromUtf8(" - Monitoração e Aquisição"));
        if (std::string(c.name) == "an accented name") {
            EXPECT_TRUE(window.caption.contains(QString::fromUtf8("Medição.hst - ")));
        }
    }
    EXPECT_EQ(fields.HistFileName, File("Novo"));  // the field keeps the name as typed
}

TEST_F(ApplyTest, ChangedPensAndARunningRecorder) {
    Pen(0, "A", "Ch0");
    History(File("Forno.hst"));
    fields.Seconds = 7;
    fields.Average = true;
    ASSERT_EQ(Apply(), ApplyResult::Applied);
    CHistory* first = window.state.History;
    EXPECT_EQ(first->GetRecordInterval(), 7);
    EXPECT_TRUE(first->Average);

    ASSERT_EQ(Apply(), ApplyResult::Applied);  // unchanged pens: the recorder stays
    EXPECT_EQ(window.state.History, first);

    Pen(0, "B", "Ch0");
    ui.AnswerQuestion(Ui::Answer::No);
    EXPECT_EQ(Apply(), ApplyResult::Refused);
    EXPECT_EQ(window.state.History, first);
    EXPECT_EQ(a->UseCount, 1);  // the counts stay with the pens counted before
    EXPECT_EQ(b->UseCount, 0);
    EXPECT_FALSE(host.gate.IsHeld());

    ui.AnswerQuestion(Ui::Answer::Yes);
    EXPECT_EQ(Apply(), ApplyResult::Applied);
    EXPECT_EQ(window.state.History->Request.Devices[0], "B");  // a new recorder (maybe at the old address)
    EXPECT_EQ(a->UseCount, 0);
    EXPECT_EQ(b->UseCount, 1);
}

TEST_F(ApplyTest, AContinuedFileKeepsItsPens) {
    RecordedBefore("Forno.hst");
    Pen(0, "A", "Ch0");
    History(File("Forno.hst"));
    ASSERT_EQ(Apply(), ApplyResult::Applied);
    CHistory* first = window.state.History;
    Pen(0, "B", "Ch0");
    EXPECT_EQ(Apply(), ApplyResult::Applied);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].startsWith(QString::fromUtf8("Houve mudança nas penas.")));
    EXPECT_EQ(window.state.History, first);
    EXPECT_EQ(first->Request.Devices[0], "A");

}

// A file keeps one interval. A new one alone is no change of pens: Apply offers a new file, named
// as "Criar Novo Arquivo" names one; No keeps the recorder as it was and the dialog open.
TEST_F(ApplyTest, ANewIntervalAloneOffersANewFile) {
    RecordedBefore("Forno.hst");
    Pen(0, "A", "Ch0");
    History(File("Forno.hst"));
    fields.Seconds = 5;
    ASSERT_EQ(Apply(), ApplyResult::Applied);
    CHistory* first = window.state.History;
    const std::string before = Read(File("Forno.hst"));

    fields.Seconds = 9;
    ui.AnswerQuestion(Ui::Answer::No);
    EXPECT_EQ(Apply(), ApplyResult::Refused);
    ASSERT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(ui.Calls()[0].text, QString::fromUtf8("Criar novo arquivo histórico?"));
    EXPECT_EQ(window.state.History, first);
    EXPECT_EQ(first->GetRecordInterval(), 5);
    EXPECT_FALSE(host.gate.IsHeld());

    ui.Clear();
    ui.AnswerQuestion(Ui::Answer::Yes);
    ASSERT_EQ(Apply(), ApplyResult::Applied);
    ASSERT_NE(window.state.History, nullptr);
    EXPECT_EQ(window.state.History->GetFileName(), File("Forno_05_03_2024.hst"));
    EXPECT_EQ(window.state.History->GetRecordInterval(), 9);
    EXPECT_EQ(fields.HistFileName, File("Forno_05_03_2024.hst"));
    EXPECT_EQ(window.caption, QString::fromStdString(File("Forno_05_03_2024.hst")) + QString::fromUtf8(" - Monitoração e Aquisição"));
    EXPECT_EQ(Read(File("Forno.hst")), before);

    // A new window on the file recorded at 5 s: the same question before anything changes.
    FakeMonitorWindow other;
    MonitorApplyFields second = fields;
    second.HistFileName = File("Forno.hst");
    second.Seconds = 7;
    MonitorApplyMembers m;
    ui.Clear();
    ui.AnswerQuestion(Ui::Answer::No);
    EXPECT_EQ(ApplyMonitorConfiguration(second, m, other, host, texts), ApplyResult::Refused);
    ASSERT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(ui.Calls()[0].text, QString::fromUtf8("Criar novo arquivo histórico?"));
    EXPECT_EQ(other.state.History, nullptr);
    EXPECT_EQ(other.state.PenDevice[0], nullptr) << "refused before the window changed";
    EXPECT_EQ(Read(File("Forno.hst")), before);

    // With the pens changed as well, the pens are what the warning tells.
    ui.Clear();
    History(File("Forno_05_03_2024.hst"));
    window.state.History->SetRecording(true);
    ASSERT_TRUE(window.state.History->RecordSampleAt(*DelphiTime::EncodeDate(2024, 3, 5)));
    Pen(0, "B", "Ch0");
    fields.Seconds = 3;
    EXPECT_EQ(Apply(), ApplyResult::Applied);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].startsWith(QString::fromUtf8("Houve mudança nas penas.")));
}

// A recorder is replaced only once the new file is made: when it holds its header. When it cannot be
// (a folder that does not exist, a folder where the dated file would go, a full disk that takes the
// file but not its header), the old recorder goes on into its file, the caption, the dialog's members
// and its field stay as they were, the message says so, and nothing of the new file is left.
TEST_F(ApplyTest, ASwitchToAFileThatCannotBeMadeKeepsRecordingTheOldFile) {
    struct Case {
        const char* name;
        std::function<void(ApplyTest&)> set;
        const char* cannot;  // the file the message names
        bool fullDisk = false;  // no file may grow past a few bytes while Apply runs
    };
    const std::vector<Case> cases = {
        {"another name in a missing folder", [](ApplyTest& t) { t.History(t.File("pasta-inexistente/B")); },
         "pasta-inexistente/B.hst"},
        {"a new file in a missing folder",
         [](ApplyTest& t) { t.History(t.File("pasta-inexistente/B.hst"), true); }, "pasta-inexistente/B.hst"},
        {"other pens in a missing folder", [](ApplyTest& t) {
             t.Pen(0, "B", "Ch0");
             t.History(t.File("pasta-inexistente/A.hst"));
         },
         "pasta-inexistente/A.hst"},
        {"a new interval whose dated file is a folder", [](ApplyTest& t) {
             std::filesystem::create_directory(t.File("A_05_03_2024.hst"));
             t.fields.Seconds = 9;
         },
         "A_05_03_2024.hst"},
        {"another name on a full disk", [](ApplyTest& t) { t.History(t.File("B.hst")); }, "B.hst", true},
        {"a new file on a full disk", [](ApplyTest& t) { t.History(t.File("A.hst"), true); }, "A_05_03_2024.hst",
         true},
        {"a new interval on a full disk", [](ApplyTest& t) { t.fields.Seconds = 9; }, "A_05_03_2024.hst", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        fields = {};
        for (auto& pen : fields.Pens)
            pen = {"Nenhum", "Nenhum", "", "", ""};
        Pen(0, "A", "Ch0");
        History(File("A.hst"));
        fields.Seconds = 5;
        members = {};
        ASSERT_EQ(Apply(), ApplyResult::Applied);
        CHistory* recorder = window.state.History;
        recorder->SetRecording(true);
        ASSERT_TRUE(recorder->RecordSampleAt(*DelphiTime::EncodeDate(2024, 3, 5)));
        const QString caption = window.caption;
        const auto size = std::filesystem::file_size(File("A.hst"));

        c.set(*this);
        const std::string typed = fields.HistFileName;
        const MonitorApplyMembers before = members;
        ui.Clear();
        ui.AnswerQuestion(Ui::Answer::Yes);  // "Criar novo arquivo histórico?"
        {
            std::optional<FileSizeLimit> fullDisk;
            if (c.fullDisk)
                fullDisk.emplace(512);
            EXPECT_EQ(Apply(), ApplyResult::Refused);
        }
        EXPECT_FALSE(std::filesystem::is_regular_file(File(c.cannot))) << "a file without its header is left";
        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        EXPECT_EQ(ui.MessageTexts()[0], QString::fromUtf8("Não foi possível criar o arquivo de histórico ") +
                                            QString::fromStdString(File(c.cannot)) +
                                            QString::fromUtf8("\nO histórico continua sendo gravado no arquivo ") +
                                            QString::fromStdString(File("A.hst")));
        ASSERT_EQ(window.state.History, recorder);
        EXPECT_EQ(recorder->GetFileName(), File("A.hst"));
        EXPECT_EQ(recorder->GetRecordInterval(), 5);
        EXPECT_EQ(window.caption, caption);
        EXPECT_EQ(fields.HistFileName, typed);
        EXPECT_EQ(members.NewHistory, before.NewHistory);
        EXPECT_EQ(members.AppendHistory, before.AppendHistory);
        EXPECT_FALSE(host.gate.IsHeld());

        ASSERT_TRUE(recorder->RecordSampleAt(*DelphiTime::EncodeDate(2024, 3, 6)));
        EXPECT_GT(std::filesystem::file_size(File("A.hst")), size) << "the old file grows no more";
    }
}

// A first recorder whose file cannot take its header is not made either: the message names the file,
// nothing of it is left, and the window records nothing rather than seeming to.
TEST_F(ApplyTest, AFirstFileThatCannotTakeItsHeaderIsNotMade) {
    Pen(0, "A", "Ch0");
    History(File("A.hst"));
    {
        FileSizeLimit fullDisk(512);
        EXPECT_EQ(Apply(), ApplyResult::Refused);
    }
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{QString::fromUtf8("Não foi possível criar o arquivo de "
                                                                        "histórico ") +
                                                      QString::fromStdString(File("A.hst"))});
    EXPECT_EQ(window.state.History, nullptr);
    EXPECT_TRUE(window.caption.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(File("A.hst")));
    EXPECT_FALSE(host.gate.IsHeld());
}

// A recorder the window keeps while its pens change (the pens-changed warning on a continued file, or
// No to a new file) records with the decimal places and alarm limits it was made with: its values,
// their decimal places and alarm states agree with its own header, whatever the window shows now.
TEST_F(ApplyTest, AKeptRecorderRecordsWithTheDecimalsAndLimitsItWasMadeWith) {
    struct Case {
        const char* name;
        bool recordedBefore;  // the file holds a record: it is continued, and the change is warned about
        ApplyResult result;
    } const cases[] = {
        {"a continued file, the pens-changed warning", true, ApplyResult::Applied},
        {"a created file, No to a new file", false, ApplyResult::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        LiveDevices::Set(a, 0, 111);  // 11.1 with 1 decimal
        Pen(0, "A", "Ch0", "1");
        History(File("A.hst"));
        members = {};
        window.state.PenConf[0] = {};
        window.state.PenConf[0].AlarmLow = true;
        window.state.PenConf[0].Low = 5.0f;
        ASSERT_EQ(Apply(), ApplyResult::Applied);
        CHistory* recorder = window.state.History;
        recorder->SetRecording(true);
        recorder->Instantaneous = true;
        if (c.recordedBefore) {
            ASSERT_TRUE(recorder->RecordSampleAt(*DelphiTime::EncodeDate(2024, 3, 5)));
        }

        Pen(0, "A", "Ch0", "2");
        ui.Clear();
        if (!c.recordedBefore)
            ui.AnswerQuestion(Ui::Answer::No);  // "Criar novo arquivo histórico?"
        EXPECT_EQ(Apply(), c.result);
        ASSERT_EQ(window.state.History, recorder);
        EXPECT_EQ(window.state.Decimals[0], 2);
        {
            DeviceListLock lock;
            window.state.PenConf[0].Low = 50.0f;  // as the pen settings dialog sets it afterwards
        }
        ASSERT_TRUE(recorder->RecordSampleAt(*DelphiTime::EncodeDate(2024, 3, 6)));

        const std::string dump = Dump(File("A.hst"));
        const auto channel = DumpLines(dump, "channel 0: ");
        ASSERT_EQ(channel.size(), 1u) << dump;
        EXPECT_NE(channel[0].find("device \"A\", channel \"Ch0\""), std::string::npos) << channel[0];
        EXPECT_NE(channel[0].find(", decimals 1,"), std::string::npos) << channel[0];
        const std::vector<std::string> pen0(c.recordedBefore ? 2 : 1, "11.1 0");  // value, alarm state
        EXPECT_EQ(Slot0Samples(dump), pen0) << dump;
    }
}

// A recorder left as it was by a refused Apply (No to a new file for a new interval alone) records
// what the window shows: limits the pen settings set afterwards reach it.
TEST_F(ApplyTest, ARecorderLeftByARefusedApplyFollowsTheWindowsLimits) {
    LiveDevices::Set(a, 0, 111);
    Pen(0, "A", "Ch0", "1");
    History(File("A.hst"));
    window.state.PenConf[0].AlarmLow = true;
    window.state.PenConf[0].Low = 5.0f;
    fields.Seconds = 5;
    ASSERT_EQ(Apply(), ApplyResult::Applied);
    CHistory* recorder = window.state.History;
    recorder->SetRecording(true);
    recorder->Instantaneous = true;
    ASSERT_TRUE(recorder->RecordSampleAt(*DelphiTime::EncodeDate(2024, 3, 5)));

    fields.Seconds = 9;
    ui.AnswerQuestion(Ui::Answer::No);  // "Criar novo arquivo histórico?"
    ASSERT_EQ(Apply(), ApplyResult::Refused);
    ASSERT_EQ(window.state.History, recorder);
    {
        DeviceListLock lock;
        window.state.PenConf[0].Low = 50.0f;
    }
    ASSERT_TRUE(recorder->RecordSampleAt(*DelphiTime::EncodeDate(2024, 3, 6)));
    EXPECT_EQ(Slot0Samples(Dump(File("A.hst"))), (std::vector<std::string>{"11.1 0", "11.1 -1"}));
}

// A recorder kept while its pens move to other devices goes on recording its own: the devices it
// records stay read though no pen shows them, and its file keeps growing. Once it is gone, a device
// no window shows is read no more.
TEST_F(ApplyTest, TheDevicesOfAKeptRecorderStayRead) {
    Pen(0, "A", "Ch0");
    History(File("A.hst"));
    ASSERT_EQ(Apply(), ApplyResult::Applied);
    CHistory* recorder = window.state.History;
    recorder->SetRecording(true);
    recorder->Instantaneous = true;
    ASSERT_TRUE(recorder->RecordSampleAt(*DelphiTime::EncodeDate(2024, 3, 5)));

    Pen(0, "B", "Ch0");
    ui.Clear();
    ASSERT_EQ(Apply(), ApplyResult::Applied);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].startsWith(QString::fromUtf8("Houve mudança nas penas.")));
    ASSERT_EQ(window.state.History, recorder);
    EXPECT_EQ(a->UseCount, 0);

    FakePollEnvironment link;
    int index = 0;
    int readCount = 0;
    AcquisitionRun::Pause();  // Apply paused acquisition: what was read before is no current reading
    PollDevices(index, readCount, link);
    EXPECT_EQ(link.TakeReads(), "AB");
    const auto size = std::filesystem::file_size(File("A.hst"));
    ASSERT_TRUE(recorder->RecordSampleAt(*DelphiTime::EncodeDate(2024, 3, 6)));
    EXPECT_GT(std::filesystem::file_size(File("A.hst")), size) << "the kept recording stopped";
    EXPECT_NE(Dump(File("A.hst")).find("samples: 2"), std::string::npos);

    // Stopped and played again (the polling starts before the recorders do), or stopped by a file
    // error: its device stays read for the recording to come.
    StopHistoryRecording();
    PollDevices(index, readCount, link);
    EXPECT_EQ(link.TakeReads(), "AB");
    EXPECT_TRUE(a->Polled);

    ReleaseHistory(recorder);
    window.state.History = nullptr;
    PollDevices(index, readCount, link);
    EXPECT_EQ(link.TakeReads(), "B");
    EXPECT_FALSE(a->Polled);
}

// A file is continued only when the new records keep their meaning in it: the same pens (device,
// channel, tag, unit, decimal places), constants and interval. Otherwise Apply refuses with the
// pens-changed warning, or with "Criar Novo Arquivo" records into the next free dated name.
TEST_F(ApplyTest, AFileRecordedWithOtherPensIsNeverContinued) {
    struct Case {
        const char* name;
        std::function<void(MonitorApplyFields&)> change;  // of the pen that made Forno.hst
        bool newFile;
        const char* datedBefore;  // a recording already in the dated name: "same", "other" or none
        const char* recorded;     // nullptr: refused
        bool continued;
        bool asked = false;  // "Criar novo arquivo histórico?" asked and answered Yes
    };
    const auto none = [](MonitorApplyFields&) {};
    const Case cases[] = {
        {"the same pens", none, false, nullptr, "Forno.hst", true},
        {"another channel", [](MonitorApplyFields& f) { f.Pens[0].Channel = "Ch1"; }, false, nullptr, nullptr, false},
        {"other decimal places", [](MonitorApplyFields& f) { f.Pens[0].Decimals = "1"; }, false, nullptr, nullptr, false},
        {"another unit", [](MonitorApplyFields& f) { f.Pens[0].Unit = "V"; }, false, nullptr, nullptr, false},
        {"another tag", [](MonitorApplyFields& f) { f.Pens[0].Tag = "PV"; }, false, nullptr, nullptr, false},
        {"another interval alone: a new file is offered", [](MonitorApplyFields& f) { f.Seconds = 1; }, false, nullptr,
         "Forno_05_03_2024.hst", false, true},
        {"a constant line", [](MonitorApplyFields& f) {
             f.Constants = true;
             f.ConstantRows[0] = {"Max", "100", "M", "C"};
         }, false, nullptr, nullptr, false},
        {"a second pen", [](MonitorApplyFields& f) { f.Pens[1] = {"B", "Ch0", "", "", ""}; }, false, nullptr, nullptr,
         false},
        {"new file, other pens", [](MonitorApplyFields& f) { f.Pens[0].Decimals = "1"; }, true, nullptr,
         "Forno_05_03_2024.hst", false},
        {"new file, the dated one of other pens", [](MonitorApplyFields& f) { f.Pens[0].Decimals = "1"; }, true,
         "other", "Forno_05_03_2024_2.hst", false},
        {"new file, the dated one of the same pens", [](MonitorApplyFields& f) { f.Pens[0].Decimals = "1"; }, true,
         "same", "Forno_05_03_2024.hst", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        RecordedBefore("Forno.hst", c.change);
        if (c.datedBefore)
            RecordedBefore("Forno_05_03_2024.hst", std::string(c.datedBefore) == "other" ? c.change : none);
        const std::string before = Read(File("Forno.hst"));
        for (auto& pen : fields.Pens)
            pen = {"Nenhum", "Nenhum", "", "", ""};
        fields.Constants = false;
        Pen(0, "A", "Ch0");
        fields.Seconds = 5;
        History(File("Forno.hst"), c.newFile);
        members = {};
        window.state.PenDevice.fill(nullptr);
        if (c.asked)
            ui.AnswerQuestion(Ui::Answer::Yes);

        const ApplyResult result = Apply();
        EXPECT_EQ(Read(File("Forno.hst")), before) << "the recording stays as it was";
        if (!c.recorded) {
            EXPECT_EQ(result, ApplyResult::Refused);
            ASSERT_EQ(ui.Calls().size(), 1u);
            EXPECT_EQ(ui.Calls()[0].caption, QString::fromUtf8("Atenção"));
            EXPECT_TRUE(ui.Calls()[0].text.startsWith(QString::fromUtf8("Houve mudança nas penas.")));
            EXPECT_EQ(window.state.History, nullptr);
            EXPECT_EQ(window.state.PenDevice[0], nullptr) << "refused before the window changed";
            EXPECT_FALSE(host.gate.IsHeld());
            continue;
        }
        ASSERT_EQ(result, ApplyResult::Applied);
        ASSERT_NE(window.state.History, nullptr);
        EXPECT_EQ(window.state.History->GetFileName(), File(c.recorded));
        EXPECT_TRUE(window.state.History->HeaderWritten);
        EXPECT_EQ(std::filesystem::file_size(File(c.recorded)) > HeaderBytes, c.continued);
        if (c.asked) {
            ASSERT_EQ(ui.Calls().size(), 1u);
            EXPECT_EQ(ui.Calls()[0].text, QString::fromUtf8("Criar novo arquivo histórico?"));
            EXPECT_EQ(fields.HistFileName, File(c.recorded));
        } else {
            EXPECT_TRUE(ui.Calls().empty());
        }
    }
}

TEST_F(ApplyTest, TwoWindowsSharingADeviceRecordTheirOwnDecimals) {
    FakeMonitorWindow other;
    a->Values[0][0] = 235;
    struct Window {
        FakeMonitorWindow& window;
        const char* decimals;
        const char* file;
    } windows[] = {{window, "1", "one.hst"}, {other, "2", "two.hst"}};
    for (const Window& w : windows) {
        Pen(0, "A", "Ch0", w.decimals);
        History(File(w.file));
        w.window.state.PenConf[0].AlarmHigh = true;
        w.window.state.PenConf[0].High = 20;
        ASSERT_EQ(ApplyMonitorConfiguration(fields, members, w.window, host, texts), ApplyResult::Applied);
    }
    for (const Window& w : windows) {
        CHistory* recorder = w.window.state.History;
        recorder->SetRecording(true);
        recorder->FirstRecord = false;
        ASSERT_TRUE(recorder->RecordSampleAt(*DelphiTime::EncodeDate(2024, 3, 5)));
    }
    struct Expected {
        const char* file;
        int decimals;
        float state;  // 23.5 above 20, 2.35 not
    } expected[] = {{"one.hst", 1, 1.0f}, {"two.hst", 2, 0.0f}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.file);
        std::unique_ptr<CDevice, void (*)(CDevice*)> read(OpenHistoryFile(File(e.file), 2), &FreeFileDevice);
        ASSERT_EQ(read->LoadResult, 0);
        EXPECT_EQ(read->Decimals[0], e.decimals);
        ASSERT_FALSE(read->States[0].empty());
        EXPECT_EQ(read->States[0][0], e.state);
    }
    ReleaseHistory(other.state.History);
}

// Two windows never record into one file: a second recorder would add every sample again, or make
// the file anew under the first one's records. Aplicar on another window's file, with or without a
// recorder of its own, refuses with a word and makes nothing; "Criar Novo Arquivo" records into the
// next dated name no window records into.
TEST_F(ApplyTest, AFileAnotherWindowRecordsIntoTakesNoSecondRecorder) {
    Pen(0, "A", "Ch0");
    History(File("A.hst"));
    ASSERT_EQ(Apply(), ApplyResult::Applied);
    CHistory* first = window.state.History;
    first->SetRecording(true);
    const QString refusal = QString::fromUtf8("O arquivo de histórico %1 já é gravado por outra janela.")
                                .arg(QString::fromStdString(File("A.hst")));
    struct Case {
        const char* name;
        bool recorded;        // the first window has written a record
        const char* ownFile;  // the second window records into this file first
    } const cases[] = {
        {"the file holds its header alone", false, nullptr},
        {"the file holds records", true, nullptr},
        {"a window recording elsewhere switches to it", false, "B.hst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.recorded) {
            ASSERT_TRUE(first->RecordSampleAt(*DelphiTime::EncodeDate(2024, 3, 5)));
        }
        FakeMonitorWindow other;
        MonitorApplyFields second = fields;
        MonitorApplyMembers m;
        if (c.ownFile) {
            second.HistFileName = File(c.ownFile);
            ASSERT_EQ(ApplyMonitorConfiguration(second, m, other, host, texts), ApplyResult::Applied);
            second.HistFileName = File("A.hst");
        }
        CHistory* own = other.state.History;
        const std::string bytes = Read(File("A.hst"));
        ui.Clear();
        EXPECT_EQ(ApplyMonitorConfiguration(second, m, other, host, texts), ApplyResult::FocusFile);
        EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{refusal});
        EXPECT_EQ(other.state.History, own);
        EXPECT_EQ(Read(File("A.hst")), bytes);
        EXPECT_FALSE(host.gate.IsHeld());

        second.NewHistoryFile = true;
        ui.Clear();
        if (c.ownFile)
            ui.AnswerQuestion(Ui::Answer::Yes);  // "Criar novo arquivo histórico?" for its new file
        ASSERT_EQ(ApplyMonitorConfiguration(second, m, other, host, texts), ApplyResult::Applied);
        ASSERT_NE(other.state.History, nullptr);
        EXPECT_EQ(other.state.History->GetFileName(), File("A_05_03_2024.hst"));
        EXPECT_EQ(Read(File("A.hst")), bytes);
        ReleaseHistory(other.state.History);
        std::filesystem::remove(File("A_05_03_2024.hst"));
    }
}

// A window the monitoring file's reader applies opens with its pens whatever its history file takes:
// a file that cannot take its records is left as it is and the window records into a new file named
// as "Criar Novo Arquivo" names one, asking nothing; where no file can be made it records nothing.
// One message says which.
TEST_F(ApplyTest, AWindowReadFromAMonitoringFileOpensWhateverItsFileTakes) {
    const QString refused = QString::fromUtf8("O arquivo de histórico %1 não pode receber os registros desta janela.\n")
                                .arg(QString::fromStdString(File("Forno.hst")));
    const QString newFile = QString::fromUtf8("O histórico passa a ser gravado no arquivo ");
    const auto cannot = [&](const std::string& path) {
        return QString::fromUtf8("Não foi possível criar o arquivo de histórico ") + QString::fromStdString(path) +
               QString::fromUtf8("\nA monitoração desta janela segue sem histórico.");
    };
    struct Case {
        const char* name;
        std::function<void(ApplyTest&)> set;  // the recording beside the section, and the section
        const char* recorded;                  // nullptr: no history
        QString message;                       // empty: none
    };
    const std::vector<Case> cases = {
        {"the file takes the window's records", [](ApplyTest& t) { t.RecordedBefore("Forno.hst"); }, "Forno.hst", {}},
        {"a file of other pens",
         [](ApplyTest& t) {
             t.RecordedBefore("Forno.hst", [](MonitorApplyFields& f) { f.Pens[0].Channel = "Ch1"; });
         },
         "Forno_05_03_2024.hst", refused + newFile + QString::fromStdString(File("Forno_05_03_2024.hst"))},
        {"a file of another interval",
         [](ApplyTest& t) { t.RecordedBefore("Forno.hst", [](MonitorApplyFields& f) { f.Seconds = 9; }); },
         "Forno_05_03_2024.hst", refused + newFile + QString::fromStdString(File("Forno_05_03_2024.hst"))},
        {"a file of other pens, the dated name a folder",
         [](ApplyTest& t) {
             t.RecordedBefore("Forno.hst", [](MonitorApplyFields& f) { f.Pens[0].Decimals = "2"; });
             std::filesystem::create_directory(t.File("Forno_05_03_2024.hst"));
         },
         nullptr, refused + cannot(File("Forno_05_03_2024.hst"))},
        {"a folder that is not there", [](ApplyTest& t) { t.History(t.File("sumida/Forno.hst")); }, nullptr,
         cannot(File("sumida/Forno.hst"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        for (auto& pen : fields.Pens)
            pen = {"Nenhum", "Nenhum", "", "", ""};
        Pen(0, "A", "Ch0");
        fields.Seconds = 5;
        fields.Title = "Forno";
        History(File("Forno.hst"));
        members = {};
        window.state.PenDevice.fill(nullptr);
        window.caption.clear();
        c.set(*this);
        const std::string before = Read(File("Forno.hst"));
        ui.Clear();
        ASSERT_EQ(ApplyMonitorConfiguration(fields, members, window, host, texts, ApplySource::MonitorFile),
                  ApplyResult::Applied);
        EXPECT_EQ(window.state.PenDevice[0], a);
        EXPECT_EQ(window.state.Title, "Forno");
        EXPECT_TRUE(window.refreshing);
        EXPECT_EQ(ui.MessageTexts(), c.message.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.message});
        EXPECT_EQ(ui.Calls().size(), ui.MessageTexts().size()) << "a question was asked";
        EXPECT_EQ(Read(File("Forno.hst")), before);
        EXPECT_FALSE(host.gate.IsHeld());
        if (!c.recorded) {
            EXPECT_EQ(window.state.History, nullptr);
            EXPECT_TRUE(window.caption.isEmpty());
            continue;
        }
        ASSERT_NE(window.state.History, nullptr);
        EXPECT_EQ(window.state.History->GetFileName(), File(c.recorded));
        EXPECT_EQ(window.caption, QString::fromStdString(File(c.recorded)) + QString::fromUtf8(" - Monitoração e Aquisição"));
    }
    // A FIFO of the name: nothing waits for a reader.
    StartAfresh();
    const TestFifo fifo(File("Forno.hst"));
    History(File("Forno.hst"));
    ui.Clear();
    ASSERT_EQ(ApplyMonitorConfiguration(fields, members, window, host, texts, ApplySource::MonitorFile),
              ApplyResult::Applied);
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{cannot(File("Forno.hst"))});
    EXPECT_EQ(window.state.History, nullptr);
}

}  // namespace
