// The save dialogs of both programs: the chosen name completed with the request's extension, and
// no file of the completed name replaced without a question.

#include "platform/ui.h"
#include "scripted_ui_scope.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Completion = Ui::Completion;

Ui::FileRequest Request(const QString& extension, Completion completion) {
    Ui::FileRequest request;
    request.caption = QStringLiteral("Salvar Como");
    request.defaultExt = extension;
    request.completion = completion;
    return request;
}

class SaveFile : public ::testing::Test {
protected:
    QString Existing(const QString& name) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir dir;
    ScriptedUiScope ui;
};

}  // namespace

TEST(CompletedFileName, TheExtensionIsAppendedByTheRequestsRule) {
    struct Case {
        const char* chosen;
        const char* extension;
        Completion completion;
        const char* completed;
    };
    const Case cases[] = {
        {"/d/a", "hst", Completion::UnlessContained, "/d/a.hst"},
        {"/d/a.HST", "hst", Completion::UnlessContained, "/d/a.HST.hst"},  // case-sensitive
        {"/d/a.hst.bak", "hst", Completion::UnlessContained, "/d/a.hst.bak"},
        {"/d/a.txt", "mon", Completion::UnlessContained, "/d/a.txt.mon"},
        {"/d/x.hst/a", "hst", Completion::UnlessContained, "/d/x.hst/a.hst"},  // the folder's name does not count
        {"/d/a", "pdf", Completion::WithoutExtension, "/d/a.pdf"},
        {"/d/a.txt", "pdf", Completion::WithoutExtension, "/d/a.txt.pdf"},
        {"/d/a.PDF", "pdf", Completion::WithoutExtension, "/d/a.PDF"},
        {"/d/x.pdf/a", "pdf", Completion::WithoutExtension, "/d/x.pdf/a.pdf"},
        // A dot inside a name is no extension, in every save of both programs.
        {"/d/Lote 3.5", "pdf", Completion::WithoutExtension, "/d/Lote 3.5.pdf"},
        {"/d/Lote 3.5.pdf", "pdf", Completion::WithoutExtension, "/d/Lote 3.5.pdf"},
        {"/d/Lote 3.5", "csv", Completion::WithoutExtension, "/d/Lote 3.5.csv"},
        {"/d/Lote 3.5", "hst", Completion::UnlessContained, "/d/Lote 3.5.hst"},
        {"/d/Lote 3.5", "mon", Completion::UnlessContained, "/d/Lote 3.5.mon"},
        {"/d/Lote 3.5", "xls", Completion::UnlessContained, "/d/Lote 3.5.xls"},
        {"/d/Lote 3.5", "txt", Completion::UnlessContained, "/d/Lote 3.5.txt"},
        {"/d/a", "", Completion::UnlessContained, "/d/a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompletedFileName(c.chosen, Request(c.extension, c.completion)), c.completed) << c.chosen;
}

// A name typed without its suffix beside a file of the completed name: the question, No brings the
// dialog back with the completed name, Yes takes it.
TEST_F(SaveFile, ACompletedNameThatExistsIsReplacedOnlyAfterAYes) {
    const QString existing = Existing(QString::fromUtf8("Estufa Açúcar.hst"));
    const QString typed = dir.filePath(QString::fromUtf8("Estufa Açúcar"));
    const Ui::FileRequest request = Request("hst", Completion::UnlessContained);

    ui.AnswerSaveFile(Ui::FileAnswer{typed, 1});
    ui.AnswerQuestion(Ui::Answer::No);
    ui.AnswerSaveFile(std::nullopt);
    EXPECT_FALSE(Ui::Get().SaveFile(request));
    const auto calls = ui.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].kind, Ui::Kind::Question);
    EXPECT_EQ(calls[1].caption, "Salvar Como");
    EXPECT_EQ(calls[1].text, QString::fromUtf8("Estufa Açúcar.hst já existe.\nDeseja substituí-lo?"));
    EXPECT_EQ(calls[1].buttons, Ui::Buttons::YesNo);
    EXPECT_EQ(calls[2].kind, Ui::Kind::SaveFile);
    EXPECT_EQ(calls[2].text, existing);  // the dialog again, on the completed name

    ui.Clear();
    ui.AnswerSaveFile(Ui::FileAnswer{typed, 1});
    ui.AnswerQuestion(Ui::Answer::Yes);
    const auto answer = Ui::Get().SaveFile(request);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->path, existing);
}

// A name typed with its extension beside an existing file is asked about here too (the dialog asks
// nothing, so that one question in one wording covers both ways of naming the file); no question
// where no file has the completed name.
TEST_F(SaveFile, TheQuestionComesForEveryNameOfAnExistingFileAndOnlyThere) {
    const QString existing = Existing("Forno.hst");
    const struct {
        QString chosen;
        QString written;
        bool asked;
    } cases[] = {
        {existing, existing, true},
        {dir.filePath("Novo"), dir.filePath("Novo.hst"), false},
    };
    for (const auto& c : cases) {
        ui.Clear();
        ui.AnswerSaveFile(Ui::FileAnswer{c.chosen, 2});
        if (c.asked)
            ui.AnswerQuestion(Ui::Answer::Yes);
        const auto answer = Ui::Get().SaveFile(Request("hst", Completion::UnlessContained));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->path, c.written);
        EXPECT_EQ(answer->filterIndex, 2);
        const auto calls = ui.Calls();
        ASSERT_EQ(calls.size(), c.asked ? 2u : 1u) << c.chosen.toStdString();
        if (c.asked) {
            EXPECT_EQ(calls[1].kind, Ui::Kind::Question);
            EXPECT_EQ(calls[1].text, QString::fromUtf8("Forno.hst já existe.\nDeseja substituí-lo?"));
        }
    }
}
