// On a Portuguese desktop (this program runs under pt_BR.UTF-8, set before Qt starts) the toolkit's
// own dialogs read Portuguese once the programs' start has installed its translation, and a save over
// an existing file is asked once, in the program's own words.

#include "platform/ui/qt_ui.h"
#include "platform/ui/toolkit_translation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class PortugueseDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallToolkitTranslation(*QCoreApplication::instance()); }
};

TEST_F(PortugueseDesktop, QtsDialogsAndButtonsReadPortuguese)
{
    ASSERT_EQ(QLocale::system().name(), "pt_BR") << "the program runs under pt_BR.UTF-8 (Debian's locales-all)";

    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok |
                         QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    const struct {
        QDialogButtonBox::StandardButton button;
        const char* text;
    } buttons[] = {
        {QDialogButtonBox::Yes, "&Sim"}, {QDialogButtonBox::No, "&Não"}, {QDialogButtonBox::Ok, "OK"},
        {QDialogButtonBox::Cancel, "Cancelar"}, {QDialogButtonBox::Save, "Salvar"},
    };
    for (const auto& b : buttons)
        EXPECT_EQ(box.button(b.button)->text().toStdString(), b.text);

    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const struct {
        QFileDialog::DialogLabel label;
        const char* text;
    } labels[] = {
        {QFileDialog::LookIn, "Procurar em:"}, {QFileDialog::FileName, "&Nome do arquivo:"},
        {QFileDialog::FileType, "Arquivos do tipo:"}, {QFileDialog::Accept, "&Salvar"},
        {QFileDialog::Reject, "Cancelar"},
    };
    for (const auto& l : labels)
        EXPECT_EQ(dialog.labelText(l.label).toStdString(), l.text);
}

// What a user meets in a save over an existing file: each dialog and box as it comes up, answered
// as the user would (the name typed and Save in the first file dialog, No in a question, Cancel in
// a file dialog brought back).
struct SaveRun {
    QStringList questions;  // the text of each question box, then its buttons' texts
    int fileDialogs = 0;
};

SaveRun SaveOver(const QString& typed)
{
    SaveRun run;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(shown)) {
            if (run.fileDialogs++ == 0) {
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
                // Save pressed, from the event loop: a box the dialog opens itself is answered too
                // (a timer does not fire again while its own handler waits for a box).
                QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); });
            } else {
                dialog->reject();
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(shown)) {
            run.questions << box->text();
            for (QAbstractButton* button : box->buttons())
                run.questions << button->text();
            box->button(QMessageBox::No)->click();
        }
    });
    user.start(10);
    QtUi ui;
    Ui::FileRequest request;
    request.caption = QStringLiteral("Salvar Como");
    request.filter = QString::fromUtf8("Arquivo Histórico Plotmira (*.hst)|*.hst");
    request.defaultExt = QStringLiteral("hst");
    request.completion = Ui::Completion::UnlessContained;
    request.initialFolder = QFileInfo(typed).path();
    EXPECT_FALSE(ui.SaveFile(request));
    return run;
}

// Typed with its extension or without it, the name of an existing file is asked about once, in the
// program's wording with Portuguese buttons; No brings the dialog back and the file keeps its bytes.
TEST_F(PortugueseDesktop, ASaveOverAnExistingFileIsAskedOnceInTheProgramsWords)
{
    QTemporaryDir folder;
    const QString existing = folder.filePath(QString::fromUtf8("Medição.hst"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own file");
    }
    for (const QString& typed : {existing, folder.filePath(QString::fromUtf8("Medição"))}) {
        SCOPED_TRACE(typed.toStdString());
        const SaveRun run = SaveOver(typed);
        EXPECT_EQ(run.questions.join(" | ").toStdString(), "Medição.hst já existe.\nDeseja substituí-lo? | &Sim | &Não");
        EXPECT_EQ(run.fileDialogs, 2);
        QFile kept(existing);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "the user's own file");
    }
}

}  // namespace
