// Applying a monitoring configuration: refusals, names, pens, title, acquisition, use counts,
// constant lines, the link and the run flag.
#include "apply_fixture.h"

namespace {

// A refusal changes nothing: the window stays as it was, the history thread runs and the acquisition
// runs on as it did, so the other windows go on while the user corrects the dialog.
TEST_F(ApplyTest, RefusalsChangeNothingAndLeaveThePassesRunning) {
    struct Case {
        const char* name;
        std::function<void(ApplyTest&)> set;
        ApplyResult result;
        const char* message;  // shown, or asked
        const char* named = "";  // the file the message names
    };
    const std::vector<Case> cases = {
        {"decimals above 3", [](ApplyTest& t) { t.fields.Pens[2].Decimals = "5"; }, ApplyResult::Refused,
         "Posição do Ponto Decimal deve estar entre 0 e 3!"},
        {"history without a name", [](ApplyTest& t) { t.History(""); }, ApplyResult::Refused,
         "Informe o nome do arquivo de histórico!"},
        {"a FIFO as the history file", [](ApplyTest& t) { t.History(t.File("histórico.hst")); }, ApplyResult::Refused,
         "Não foi possível criar o arquivo de histórico ", "histórico.hst"},
        {"a folder as the history file", [](ApplyTest& t) { t.History(t.File("pasta")); }, ApplyResult::Refused,
         "Não foi possível criar o arquivo de histórico ", "pasta.hst"},
        {"invalid characters, No", [](ApplyTest& t) {
             t.History(t.File("a?b.hst"));
             t.ui.AnswerQuestion(Ui::Answer::No);
         },
         ApplyResult::FocusFile, "Nome do arquivo de histórico possui caracteres inválidos."},
        {"invalid characters, Yes", [](ApplyTest& t) {
             t.History(t.File("a?b.hst"));
             t.ui.AnswerQuestion(Ui::Answer::Yes);
         },
         ApplyResult::Refused, "Nome do arquivo de histórico possui caracteres inválidos."},
    };
    const TestFifo fifo(File("histórico.hst"));
    std::filesystem::create_directory(File("pasta.hst"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fields = {};
        for (auto& pen : fields.Pens)
            pen = {"Nenhum", "Nenhum", "", "", ""};
        Pen(0, "A", "Ch0");
        host.active = true;
        ui.Clear();
        c.set(*this);
        EXPECT_EQ(Apply(), c.result);
        ASSERT_EQ(ui.Calls().size(), 1u);
        EXPECT_TRUE(ui.Calls()[0].text.startsWith(QString::fromUtf8(c.message)));
        EXPECT_TRUE(ui.Calls()[0].text.endsWith(QString::fromUtf8(c.named))) << ui.Calls()[0].text.toStdString();
        EXPECT_EQ(window.state.PenDevice[0], nullptr);
        EXPECT_FALSE(window.refreshing);
        EXPECT_FALSE(host.gate.IsHeld());
        EXPECT_TRUE(host.active);
    }
    EXPECT_EQ(fields.HistFileName, File("a_b.hst"));  // Yes left the name corrected; the next Apply goes on
    EXPECT_EQ(Apply(), ApplyResult::Applied);
}

// A character the caption and the monitoring file (cp1252) cannot hold in the file's name is asked
// about like a character a file name cannot hold, and Yes replaces it by '_': what is then recorded
// into is what the caption shows and the monitoring file names the next time.
TEST_F(ApplyTest, ANameCp1252CannotHoldIsAskedAboutAndReplaced) {
    struct Case {
        const char* typed;
        const char* replaced;  // the field after Yes
        const char* recorded;  // the file the next Apply records into
    } const cases[] = {
        {"Запись Ω", "______ _", "______ _.hst"},
        {"x\U0001F600?.hst", "x__.hst", "x__.hst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ReleaseHistory(window.state.History);
        window.state.History = nullptr;
        members = {};
        Pen(0, "A", "Ch0");
        History(File(c.typed));
        ui.Clear();
        ui.AnswerQuestion(Ui::Answer::No);
        EXPECT_EQ(Apply(), ApplyResult::FocusFile);
        EXPECT_EQ(fields.HistFileName, File(c.typed));
        ui.AnswerQuestion(Ui::Answer::Yes);
        EXPECT_EQ(Apply(), ApplyResult::Refused);
        EXPECT_EQ(fields.HistFileName, File(c.replaced));
        const auto calls = ui.Calls();
        ASSERT_EQ(calls.size(), 2u);
        for (const auto& call : calls) {
            EXPECT_EQ(call.kind, Ui::Kind::Question);
            EXPECT_EQ(call.text, QString::fromUtf8("Nome do arquivo de histórico possui caracteres inválidos.\n "
                                                   "Substituir caracteres inválidos por _ ?"));
        }
        EXPECT_EQ(window.state.History, nullptr);

        ui.Clear();
        ASSERT_EQ(Apply(), ApplyResult::Applied);
        EXPECT_TRUE(ui.Calls().empty());
        ASSERT_NE(window.state.History, nullptr);
        EXPECT_EQ(window.state.History->GetFileName(), File(c.recorded));
        EXPECT_EQ(window.caption, QString::fromStdString(File(c.replaced)) + QString::fromUtf8(" - Monitoração e Aquisição"));
        EXPECT_EQ(PathText::FromCp1252(PathText::ToCp1252(window.state.History->GetFileName())), File(c.recorded))
            << "the monitoring file names another file";
    }
}

// A folder whose name cp1252 cannot hold is recorded into as it is named: nothing of the recording
// keeps the folder's name, only the monitoring file would (its save says it cannot). The file's own
// name is still asked about, as the monitoring file keeps it; the caption names the path whole.
TEST_F(ApplyTest, AFolderCp1252CannotHoldIsRecordedInto) {
    struct Case {
        const char* typed;
        const char* recorded;  // after Yes to the question about the file's own name, when asked
        bool asked;
    } const cases[] = {
        {"Данные/Forno.hst", "Данные/Forno.hst", false},
        {"Данные/Запись", "Данные/______.hst", true},
        {"dados/Ω/データ/Medição.hst", "dados/Ω/データ/Medição.hst", false},
    };
    std::filesystem::create_directories(File("Данные"));
    std::filesystem::create_directories(File("dados/Ω/データ"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ReleaseHistory(window.state.History);
        window.state.History = nullptr;
        members = {};
        Pen(0, "A", "Ch0");
        History(File(c.typed));
        ui.Clear();
        if (c.asked) {
            ui.AnswerQuestion(Ui::Answer::Yes);
            ASSERT_EQ(Apply(), ApplyResult::Refused);
            ASSERT_EQ(ui.Calls().size(), 1u);
            EXPECT_EQ(ui.Calls()[0].text, QString::fromUtf8("Nome do arquivo de histórico possui caracteres inválidos.\n "
                                                            "Substituir caracteres inválidos por _ ?"));
            ui.Clear();
        }
        ASSERT_EQ(Apply(), ApplyResult::Applied);
        EXPECT_TRUE(ui.Calls().empty());
        ASSERT_NE(window.state.History, nullptr);
        EXPECT_EQ(window.state.History->GetFileName(), File(c.recorded));
        EXPECT_EQ(std::filesystem::file_size(File(c.recorded)), HeaderBytes);
        EXPECT_EQ(window.caption, QString::fromStdString(fields.HistFileName) + QString::fromUtf8(" - Monitoração e Aquisição"));
    }
    EXPECT_FALSE(std::filesystem::exists(File("______")));
}

TEST_F(ApplyTest, PensTitleAndAcquisition) {
    Pen(0, "A", "Ch1", "1");
    fields.Pens[0].Unit = "C";
    Pen(2, "Sumido", "Ch0", "2");
    fields.Title = "Forno";
    host.active = false;
    EXPECT_EQ(Apply(), ApplyResult::Applied);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0], QString::fromUtf8("Dispositivo não encontrado"));
    const MonitorWindowState& s = window.state;
    EXPECT_EQ(s.PenDevice[0], a);
    EXPECT_EQ(s.PenChannel[0], "Ch1");
    EXPECT_EQ(s.Decimals[0], 1);
    EXPECT_EQ(window.tags[0], "Ch1");  // an empty tag takes the channel
    EXPECT_TRUE(window.shown[0]);
    EXPECT_FALSE(window.shown[2]);
    EXPECT_EQ(window.values[2], "----");
    EXPECT_EQ(fields.Pens[2].Decimals, "");
    EXPECT_EQ(s.Title, "Forno");
    EXPECT_EQ(window.chartTitle, "Forno");
    EXPECT_EQ(a->Title, "Forno");
    EXPECT_TRUE(a->Polled);
    EXPECT_EQ(a->Decimals[0], 1);
    EXPECT_EQ(a->Units[0], "C");
    EXPECT_EQ(a->UseCount, 1);
    EXPECT_TRUE(window.refreshing);
    EXPECT_TRUE(host.active);  // automatic communication starts it
    EXPECT_FALSE(host.gate.IsHeld());
}

TEST_F(ApplyTest, UseCountsFollowThePensAndNoPenStopsTheRefresh) {
    Pen(0, "A", "Ch0");
    Apply();
    Pen(0, "B", "Ch0");
    Apply();
    EXPECT_EQ(a->UseCount, 0);
    EXPECT_EQ(b->UseCount, 1);
    Pen(0, "Nenhum", "Nenhum");
    Apply();
    EXPECT_EQ(b->UseCount, 0);
    EXPECT_FALSE(window.refreshing);
}

TEST_F(ApplyTest, ConstantLines) {
    fields.Constants = true;
    fields.ConstantRows = {MonitorConstantRow{"Max", "100", "T", "C"}, MonitorConstantRow{"", "0", "", ""}};
    Apply();
    const CConstante& c = *window.state.Constants;
    EXPECT_TRUE(c.GetEnabled1());
    EXPECT_EQ(c.GetValue1(), 100);
    EXPECT_EQ(c.GetName1(), "Max");
    EXPECT_TRUE(c.GetModified1());
    EXPECT_TRUE(window.constantShown[0]);
    EXPECT_FALSE(c.GetEnabled2());
    EXPECT_FALSE(window.constantShown[1]);
    fields.Constants = false;
    Apply();
    EXPECT_FALSE(window.state.Constants->GetEnabled1());
    EXPECT_FALSE(window.constantShown[0]);
}

TEST_F(ApplyTest, TheLinkAndTheRunFlag) {
    struct Case {
        bool autoComm;
        bool runningBefore;
        bool linkOpens;
        ApplyResult result;
        bool runningAfter;
    } cases[] = {
        {true, false, true, ApplyResult::Applied, true},
        {false, false, true, ApplyResult::Applied, false},  // stays stopped until Play
        {false, true, true, ApplyResult::Applied, true},
        {true, true, false, ApplyResult::LinkFailed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.autoComm << c.runningBefore << c.linkOpens);
        ui.Clear();
        host.autoComm = c.autoComm;
        host.active = c.runningBefore;
        host.linkOpen = false;
        host.linkOpens = c.linkOpens;
        Pen(0, "A", "Ch0");
        EXPECT_EQ(Apply(), c.result);
        EXPECT_EQ(host.active, c.runningAfter);
        EXPECT_FALSE(host.gate.IsHeld());
        EXPECT_FALSE(a->Answered);
        if (!c.linkOpens) {
            ASSERT_EQ(ui.MessageTexts().size(), 1u);
            EXPECT_EQ(ui.MessageTexts()[0], QString::fromUtf8("A Porta Serial configurada está em uso ou é inexistente"));
        }
    }
}

}  // namespace
