/*
 * Builds the chart title dialog once: a label, a line edit limited to 16 characters whose typing
 * is kept to cp1252, and an OK button that accepts. Each time the dialog is shown, focus goes to
 * that edit.
 */
#include "main/views/forms/utit.h"

#include "main/frame/language.h"
#include "platform/cp1252.h"
#include "platform/ui/cp1252_typing.h"
#include "platform/ui/dialog_exits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Longest title the user can type (the edit never receives a text from the program).
constexpr int kTitleLength = 16;

// Passes the line number and the cp1252 form of the built-in UTF-8 text to Translated, then
// converts the result back into a QString for the widget.
QString T(int line, const char* utf8) { return Cp1252::ToQString(Translated(line, Cp1252::FromUtf8(utf8))); }
}  // namespace

TFormTit::TFormTit(QWidget* parent)
    : QDialog(parent), LabelTit(new QLabel(this)), EditTit(new QLineEdit(this)), ButtonOK(new QPushButton(this)) {
    setObjectName("FormTit");
    setWindowTitle(T(219, "Título do Gráfico"));
    LabelTit->setObjectName("LabelTit");
    LabelTit->setText(T(82, "Forneça o Título do Gráfico de Junção:"));
    EditTit->setObjectName("EditTit");
    EditTit->setMaxLength(kTitleLength);
    KeepTypingToCp1252(EditTit);
    ButtonOK->setObjectName("ButtonOK");
    ButtonOK->setText(T(104, "&OK"));
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    ExitByOkOrFrame(*this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(LabelTit);
    column->addWidget(EditTit);
    column->addWidget(ButtonOK, 0, Qt::AlignHCenter);
}

void TFormTit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is set after the base show, so each reuse of the dialog opens with the cursor in the
    // edit holding the previous title.
    EditTit->setFocus();
}
