/*
 * Checks that ScriptedUi records each call made through Ui::Get() and answers questions and
 * dialogs from answers scripted beforehand, in the order they were scripted. A call with no
 * answer, with an answer of the wrong kind, or with an answer that is not one of the offered
 * buttons goes to the failure handler, and the call still returns an answer. Calls from a worker
 * thread are recorded, and ScopedUiInstall puts the earlier service back.
 */
#include "platform/scripted_ui.h"

#include "scripted_ui_scope.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(ScriptedUi, RecordsEveryCallAndAnswersFromTheScriptInOrder) {
    ScriptedUiScope ui;
    ui.AnswerQuestion(Ui::Answer::No);
    ui.AnswerSaveFile(Ui::FileAnswer{"/tmp/a.mon", 1});
    ui.AnswerColour(0x0000FF);

    // A warning is a message and takes no scripted answer, so the first answer, No, still goes to
    // the question below.
    Ui::Get().Warning("Atenção", "Arquivo não existe!");
    EXPECT_EQ(Ui::Get().Ask(Ui::Icon::Question, "Atenção", "Criar novo arquivo histórico?", Ui::Buttons::YesNo),
              Ui::Answer::No);
    EXPECT_EQ(Ui::Get().SaveFile({.caption = "Salvar", .filter = "Monitoração Plotmira (*.mon)|*.mon"})->path, "/tmp/a.mon");
    EXPECT_EQ(Ui::Get().ChooseColour(0xFFFFFF), 0x0000FFu);

    const auto calls = ui.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, Ui::Kind::Message);
    EXPECT_EQ(calls[0].icon, Ui::Icon::Warning);
    EXPECT_EQ(calls[0].caption, "Atenção");
    EXPECT_EQ(calls[1].kind, Ui::Kind::Question);
    EXPECT_EQ(calls[1].text, "Criar novo arquivo histórico?");
    // MessageTexts holds only messages, so the question's text is not in it.
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{"Arquivo não existe!"});
}

TEST(ScriptedUi, AnUnscriptedOrMismatchedCallFailsLoudly) {
    ScriptedUi ui;
    std::vector<QString> failures;
    ui.SetFailureHandler([&](const QString& what) { failures.push_back(what); });

    // Nothing is scripted, so Cancel comes back and the handler gets the first failure.
    EXPECT_EQ(ui.Ask(Ui::Icon::Question, "", "Sair?", Ui::Buttons::YesNoCancel), Ui::Answer::Cancel);
    ui.AnswerOpenFile(std::nullopt);
    // An open-file answer where a question comes is a mismatch: No comes back and the second
    // failure is raised.
    EXPECT_EQ(ui.Ask(Ui::Icon::Question, "", "Sair?", Ui::Buttons::YesNo), Ui::Answer::No);
    ui.Clear();
    ui.AnswerQuestion(Ui::Answer::Ok);
    // Ok is not among Abort, Retry and Ignore, so Abort comes back with the third failure.
    EXPECT_EQ(ui.Ask(Ui::Icon::Warning, "", "Falha", Ui::Buttons::AbortRetryIgnore), Ui::Answer::Abort);
    EXPECT_EQ(ui.Ask(Ui::Icon::Warning, "", "Só OK", Ui::Buttons::Ok), Ui::Answer::Ok);  // a message
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{"Só OK"});

    ASSERT_EQ(failures.size(), 3u);
    EXPECT_TRUE(failures[0].contains("no answer scripted")) << failures[0].toStdString();
    EXPECT_TRUE(failures[1].contains("open-file dialog")) << failures[1].toStdString();
    EXPECT_TRUE(failures[2].contains("not a button")) << failures[2].toStdString();
}

TEST(ScriptedUi, CallsFromAWorkerThreadAreRecorded) {
    ScriptedUiScope ui;
    ui.AnswerQuestion(Ui::Answer::Yes);
    Ui::Answer answer = Ui::Answer::Cancel;
    std::thread worker([&] {
        // Error is a message and takes no answer, so the scripted Yes reaches the Ask.
        Ui::Get().Error("", "Erro de comunicação");
        answer = Ui::Get().Ask(Ui::Icon::Question, "", "Continuar?", Ui::Buttons::YesNo);
    });
    // Joining first means the worker's write to answer is done before it is read.
    worker.join();
    EXPECT_EQ(answer, Ui::Answer::Yes);
    EXPECT_EQ(ui.Calls().size(), 2u);
}

TEST(ScriptedUi, ScopedInstallPutsThePreviousServiceBack) {
    Ui* before = &Ui::Get();
    {
        ScriptedUi ui;
        ScopedUiInstall install(&ui);
        EXPECT_EQ(&Ui::Get(), &ui);
    }
    EXPECT_EQ(&Ui::Get(), before);
}

}  // namespace
