/*
 * Builds the dialog that sets up the two constant lines of a live chart window. The two blocks of
 * controls are identical: an enable box, a colour shape, a value field, a dotted-line box and a
 * width spin box. Constant 1 lives at index 0 and constant 2 at index 1 of constants_, and
 * Const(which) reaches them with which set to 1 or 2. The enable box and the width field call
 * CheckConstClick and EditWidthChange, which only enable or disable other controls of the same
 * block. Language replaces the built-in Portuguese texts with translated lines, and the dialog's
 * size is fixed only after that.
 */
#include "main/monitor/forms/uconfconst.h"

#include "main/frame/language.h"
#include "main/monitor/forms/colour_shape.h"
#include "platform/cp1252.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/handler_guard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Turns the UTF-8 literals of the built-in texts into QString so their accented letters survive.
QString T(const char* utf8) { return QString::fromUtf8(utf8); }

std::string Line(int index) { return TranslatedLineOrEmpty(index); }

}  // namespace

TFormConfConst::TFormConfConst(QWidget* parent) : QDialog(parent) {
    setObjectName("FormConfConst");
    setWindowTitle(T("Configuração das Constantes"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    // which runs from 1 to 2, so the object names end in "1" or "2" and each lambda below captures
    // the constant it belongs to.
    for (int which = 1; which <= 2; ++which) {
        Constant& c = constants_[static_cast<std::size_t>(which - 1)];
        const QString n = QString::number(which);
        c.Heading = new QLabel(which == 1 ? "Alta" : "Baixa", this);
        c.Check = new QCheckBox(T("Habilita Constante %1").arg(which), this);
        c.LabelColor = new QLabel(T("Cor:"), this);
        c.Shape = new ColourShape(this);
        c.LabelValue = new QLabel(T("Valor"), this);
        c.EditValue = new QLineEdit("0", this);
        c.Dotted = new QCheckBox(T("Linha Pontilhada"), this);
        c.LabelWidth = new QLabel(T("Largura"), this);
        c.EditWidth = new QSpinBox(this);
        c.Heading->setObjectName("LabelC" + n);
        c.Check->setObjectName("CheckConst" + n);
        c.LabelColor->setObjectName("LabelColor" + n);
        c.Shape->setObjectName("ShapeConst" + n);
        c.LabelValue->setObjectName("LabelValue" + n);
        c.EditValue->setObjectName("EditValueConst" + n);
        c.Dotted->setObjectName("CheckBoxLinha" + n);
        c.LabelWidth->setObjectName("LabelWidth" + n);
        c.EditWidth->setObjectName("EditWidth" + n);
        // The box is checked and the width set to 1 before the handlers are connected, so neither
        // handler runs here; the controls start enabled, which matches these values.
        c.Check->setChecked(true);
        c.EditWidth->setMinimum(1);
        c.EditWidth->setValue(1);
        QFont bold = c.Heading->font();
        bold.setBold(true);
        c.Heading->setFont(bold);

        // Each constant takes four grid rows: constant 1 fills rows 0 to 3 and constant 2 fills
        // rows 4 to 7.
        const int row = (which - 1) * 4;
        grid->addWidget(c.Heading, row, 0, 1, 4);
        grid->addWidget(c.Check, row + 1, 0, 1, 2);
        grid->addWidget(c.LabelColor, row + 2, 0);
        grid->addWidget(c.Shape, row + 2, 1);
        grid->addWidget(c.LabelValue, row + 2, 2);
        grid->addWidget(c.EditValue, row + 2, 3);
        grid->addWidget(c.Dotted, row + 3, 0, 1, 2);
        grid->addWidget(c.LabelWidth, row + 3, 2);
        grid->addWidget(c.EditWidth, row + 3, 3);
        connect(c.Check, &QCheckBox::toggled, this, [this, which] { CheckConstClick(which); });
        connect(c.EditWidth, &QSpinBox::textChanged, this, [this, which] { EditWidthChange(which); });
    }
    // Plain buttons: a button box would make OK the default, pressed by Enter in the value fields.
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName("ButtonOK");
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName("ButtonCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ExitByCancel(*this, *cancel);
    if (g_LanguageLoaded)
        Language();
    // The size is taken after Language so that the fixed size fits the translated texts and not
    // the built-in ones.
    setFixedSize(sizeHint());
}

// Only the colour and value controls follow the enable box; the dotted box, the width field and
// the heading keep their state.
void TFormConfConst::CheckConstClick(int which) {
    const Constant& c = Const(which);
    const bool on = c.Check->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(c.LabelColor), static_cast<QWidget*>(c.Shape),
                            static_cast<QWidget*>(c.LabelValue), static_cast<QWidget*>(c.EditValue)})
        widget->setEnabled(on);
}

void TFormConfConst::EditWidthChange(int which) {
    // Dotted lines only at width 1 (the width text compared as a text).
    const Constant& c = Const(which);
    // Width "1" passes. "2" fails. "10" fails too, because as text it shares the first character
    // with "1" and is longer, so it compares greater.
    c.Dotted->setEnabled(c.EditWidth->text() <= QString("1"));
}

void TFormConfConst::Language() {
    for (int which = 1; which <= 2; ++which) {
        const Constant& c = Const(which);
        c.Check->setText(Cp1252::ToQString(Line(292) + " " + std::to_string(which)));
        c.LabelColor->setText(Cp1252::ToQString(Line(293)));
        c.LabelValue->setText(Cp1252::ToQString(Line(289)));
        c.Dotted->setText(Cp1252::ToQString(Line(294)));
        c.LabelWidth->setText(Cp1252::ToQString(Line(295)));
        c.Heading->setText(Cp1252::ToQString(Line(which == 1 ? 290 : 291)));
    }
    setWindowTitle(Cp1252::ToQString(Line(296)));
}
