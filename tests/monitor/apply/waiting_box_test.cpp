// While a box of Apply waits for the user, the other windows go on: the acquisition reads their
// devices and the history thread records them on their interval. Only the moments that change the
// window, its devices and its recorder hold the passes.
#include "apply_fixture.h"
#include "main/history/history_pass.h"

#include <memory>

namespace {

// The user, who keeps every box up for a few seconds. Each of those seconds the acquisition, when it
// runs, reads a new value of device A, and the history thread makes its pass unless it is held.
class WaitingUser : public ScriptedUiScope {
public:
    static constexpr int SecondsPerBox = 3;

    WaitingUser(FakeApplyHost& host, CDevice* device, FakeClock& clock) : host_(host), device_(device), clock_(clock) {}

    void Message(Icon icon, const QString& caption, const QString& text) override {
        Wait();
        ScriptedUiScope::Message(icon, caption, text);
    }
    Answer Ask(Icon icon, const QString& caption, const QString& text, Buttons buttons,
               std::optional<Answer> defaultButton) override {
        Wait();
        return ScriptedUiScope::Ask(icon, caption, text, buttons, defaultButton);
    }

    // One second of the program: a polling pass when the acquisition runs, then a history pass.
    void Second() {
        clock_.Advance(1000);
        if (host_.active)
            LiveDevices::Set(device_, 0, static_cast<float>(++reading));
        if (host_.gate.Enter()) {
            RunHistoryPass(clock_);
            host_.gate.Leave();
        }
    }

    int reading = 0;  // the last value the acquisition read

private:
    void Wait() {
        for (int s = 0; s < SecondsPerBox; ++s)
            Second();
    }

    FakeApplyHost& host_;
    CDevice* device_;
    FakeClock& clock_;
};

class WaitingBoxTest : public ApplyTest {
public:
    // Window "Tempo" records device A once a second into T.hst; it has recorded its first sample.
    void StartTempo() {
        tempo = std::make_unique<FakeMonitorWindow>();
        MonitorApplyFields f;
        for (auto& row : f.Pens)
            row = {"Nenhum", "Nenhum", "", "", ""};
        f.Pens[0] = {"A", "Ch0", "", "", ""};
        f.History = true;
        f.HistFileName = File("T.hst");
        f.Seconds = 1;
        MonitorApplyMembers m;
        ASSERT_EQ(ApplyMonitorConfiguration(f, m, *tempo, host, texts), ApplyResult::Applied);
        tempo->state.History->SetRecording(true);
        for (int s = 0; s < 10 && std::filesystem::file_size(File("T.hst")) == HeaderBytes; ++s)
            user.Second();  // the first pass arms the schedule, a later one makes the first record
        ASSERT_GT(std::filesystem::file_size(File("T.hst")), HeaderBytes);
    }
    void StopTempo() {
        if (tempo)
            ReleaseHistory(tempo->state.History);
        tempo.reset();
    }
    ~WaitingBoxTest() override { StopTempo(); }

    FakeClock clock{100'000};
    WaitingUser user{host, a, clock};
    std::unique_ptr<FakeMonitorWindow> tempo;
};

// Every box Apply or a monitoring file's window shows, with the answer that ends there: while it
// waits, T.hst takes a record each second holding the value read that second.
TEST_F(WaitingBoxTest, TheOtherWindowsRecordWhileEveryBoxWaits) {
    struct Case {
        const char* name;
        std::function<void(WaitingBoxTest&)> set;  // the window and fields before the Apply that waits
        std::vector<Ui::Answer> answers;
        ApplyResult result;
        bool reads = true;  // the acquisition reads meanwhile (without a link there is nothing to read)
        ApplySource source = ApplySource::Dialog;
    };
    // The window records B into W.hst, made by its first Apply; `recorded`: W.hst holds a record.
    const auto recordingW = [](WaitingBoxTest& t, bool recorded) {
        t.Pen(0, "B", "Ch0");
        t.History(t.File("W.hst"));
        t.fields.Seconds = 5;
        ASSERT_EQ(t.Apply(), ApplyResult::Applied);
        if (recorded) {
            t.window.state.History->SetRecording(true);
            ASSERT_TRUE(t.window.state.History->RecordSampleAt(*DelphiTime::EncodeDate(2024, 3, 4)));
        }
    };
    const std::vector<Case> cases = {
        {"decimal places out of range", [](WaitingBoxTest& t) { t.fields.Pens[0].Decimals = "5"; }, {},
         ApplyResult::Refused},
        {"history without a name", [](WaitingBoxTest& t) { t.History(""); }, {}, ApplyResult::Refused},
        {"invalid characters, No", [](WaitingBoxTest& t) { t.History(t.File("a?b.hst")); }, {Ui::Answer::No},
         ApplyResult::FocusFile},
        {"a folder as the history file", [](WaitingBoxTest& t) { t.History(t.File("pasta")); }, {},
         ApplyResult::Refused},
        {"the file another window records into", [](WaitingBoxTest& t) { t.History(t.File("T.hst")); }, {},
         ApplyResult::FocusFile},
        {"a device not in the list", [](WaitingBoxTest& t) { t.Pen(1, "Sumido", "Ch0"); }, {}, ApplyResult::Applied},
        {"a file of other pens",
         [](WaitingBoxTest& t) {
             t.RecordedBefore("F.hst", [](MonitorApplyFields& f) { f.Pens[0].Channel = "Ch1"; });
             t.History(t.File("F.hst"));
         },
         {}, ApplyResult::Refused},
        {"a file of another interval, No",
         [](WaitingBoxTest& t) {
             t.RecordedBefore("F.hst", [](MonitorApplyFields& f) { f.Seconds = 9; });
             t.History(t.File("F.hst"));
         },
         {Ui::Answer::No}, ApplyResult::Refused},
        {"other pens on a recording with data",
         [&](WaitingBoxTest& t) {
             recordingW(t, true);
             t.Pen(0, "A", "Ch0");
         },
         {}, ApplyResult::Applied},
        {"other pens on a created recording, No",
         [&](WaitingBoxTest& t) {
             recordingW(t, false);
             t.Pen(0, "A", "Ch0");
         },
         {Ui::Answer::No}, ApplyResult::Refused},
        {"a new interval on a recording with data, No",
         [&](WaitingBoxTest& t) {
             recordingW(t, true);
             t.fields.Seconds = 9;
         },
         {Ui::Answer::No}, ApplyResult::Refused},
        {"a new file that cannot be made",
         [&](WaitingBoxTest& t) {
             recordingW(t, false);
             t.Pen(0, "A", "Ch0");
             t.History(t.File("sumida/W.hst"));
         },
         {Ui::Answer::Yes}, ApplyResult::Refused},
        {"a first file that cannot be made", [](WaitingBoxTest& t) { t.History(t.File("sumida/W.hst")); }, {},
         ApplyResult::Refused},
        {"no link", [](WaitingBoxTest& t) { t.host.linkOpen = t.host.linkOpens = false; }, {},
         ApplyResult::LinkFailed, false},
        {"a monitoring file's window whose file takes other pens",
         [](WaitingBoxTest& t) {
             t.RecordedBefore("F.hst", [](MonitorApplyFields& f) { f.Pens[0].Channel = "Ch1"; });
             t.History(t.File("F.hst"));
         },
         {}, ApplyResult::Applied, true, ApplySource::MonitorFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        std::filesystem::create_directory(File("pasta.hst"));
        host.autoComm = host.active = host.linkOpen = host.linkOpens = true;
        fields = {};
        for (auto& pen : fields.Pens)
            pen = {"Nenhum", "Nenhum", "", "", ""};
        members = {};
        window.state.PenDevice.fill(nullptr);
        StartTempo();
        Pen(0, "B", "Ch0");
        c.set(*this);
        user.Clear();
        for (const Ui::Answer answer : c.answers)
            user.AnswerQuestion(answer);
        const int before = user.reading;

        EXPECT_EQ(ApplyMonitorConfiguration(fields, members, window, host, texts, c.source), c.result);
        const std::size_t boxes = user.Calls().size();
        ASSERT_GE(boxes, 1u);
        EXPECT_FALSE(host.gate.IsHeld());
        EXPECT_EQ(host.active, c.reads) << "the other windows' live values stop after the box";

        // The first record, then one for each second a box waited, each with that second's reading.
        std::vector<std::string> expected{std::to_string(before) + " 0"};
        for (std::size_t s = 1; s <= boxes * WaitingUser::SecondsPerBox; ++s)
            expected.push_back(std::to_string(c.reads ? before + static_cast<int>(s) : before) + " 0");
        EXPECT_EQ(Slot0Samples(Dump(File("T.hst"))), expected);
        StopTempo();
    }
}

// A recording that takes its first records while the question about making it anew waits is not
// made anew: its records stay, and the pens-changed warning says why the recorder stays as it was.
TEST_F(WaitingBoxTest, ARecordingThatTookRecordsWhileTheQuestionWaitedIsKept) {
    Pen(0, "A", "Ch0");
    History(File("W.hst"));
    fields.Seconds = 1;
    ASSERT_EQ(Apply(), ApplyResult::Applied);
    CHistory* recorder = window.state.History;
    recorder->SetRecording(true);
    user.Second();  // armed: the first record comes once the question is up

    Pen(0, "B", "Ch0");
    user.AnswerQuestion(Ui::Answer::Yes);  // "Criar novo arquivo histórico?"
    EXPECT_EQ(Apply(), ApplyResult::Applied);
    const auto calls = user.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, QString::fromUtf8("Criar novo arquivo histórico?"));
    EXPECT_TRUE(calls[1].text.startsWith(QString::fromUtf8("Houve mudança nas penas.")));
    EXPECT_EQ(window.state.History, recorder);
    const std::string dump = Dump(File("W.hst"));
    const auto channel = DumpLines(dump, "channel 0: ");
    ASSERT_EQ(channel.size(), 1u) << dump;
    EXPECT_NE(channel[0].find("device \"A\""), std::string::npos) << channel[0];
    EXPECT_GE(Slot0Samples(dump).size(), 2u) << dump;
}

}  // namespace
