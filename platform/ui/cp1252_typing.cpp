#include "platform/ui/cp1252_typing.h"

#include "platform/cp1252.h"
#include "platform/ui/chained_validator.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolTip>
#include <QWindow>

namespace {

// The reason shown at the field, in two short lines; a password's characters are not named.
QString RefusalText(const QString& unheld, bool name)
{
    QString spaced;
    for (char32_t c : unheld.toUcs4())
        spaced += (spaced.isEmpty() ? QString() : QStringLiteral(" ")) + QString::fromUcs4(&c, 1);
    const QString what = !name ? QString::fromUtf8("Este caractere não pode ser gravado.")
                         : unheld.toUcs4().size() == 1
                             ? QString::fromUtf8("O caractere \"%1\" não pode ser gravado.").arg(spaced)
                             : QString::fromUtf8("Os caracteres \"%1\" não podem ser gravados.").arg(spaced);
    return what + QString::fromUtf8("\nEste campo guarda só os caracteres da página de código Windows-1252.");
}

// The tip under the field's text cursor. It lets clicks through: it may cover the next field, and
// a click meant for that field must reach it, not leave the keys in this one.
void ShowRefusal(QWidget* field, const QString& unheld, bool name)
{
    const QPoint at = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft();
    QToolTip::showText(field->mapToGlobal(at), RefusalText(unheld, name), field);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("qtooltip_label") && window->windowHandle())
            window->windowHandle()->setFlag(Qt::WindowTransparentForInput);
}

// How many characters of the text cp1252 cannot hold.
qsizetype UnheldCount(const QString& text)
{
    qsizetype count = 0;
    for (char32_t c : text.toUcs4())
        count += Cp1252::Holds(c) ? 0 : 1;
    return count;
}

// Refuses a user's edit that brings in a character cp1252 cannot hold. A text the program sets
// leaves the edit unmodified while it is checked, and passes.
class Cp1252TypingValidator : public ChainedValidator {
public:
    explicit Cp1252TypingValidator(QLineEdit* edit) : ChainedValidator(edit), edit_(edit)
    {
        held_ = UnheldCount(edit->text());
        QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { held_ = UnheldCount(text); });
        QObject::connect(edit, &QLineEdit::inputRejected, this, [this] {
            if (refused_.isEmpty())
                return;
            ShowRefusal(edit_, refused_, edit_->echoMode() == QLineEdit::Normal);
            refused_.clear();
        });
    }

    State ValidateOwn(QString& input, int&) const override
    {
        if (!edit_->isModified() || UnheldCount(input) <= held_)
            return Acceptable;
        refused_ = Cp1252::Unheld(input);
        return Invalid;
    }

private:
    QLineEdit* edit_;
    qsizetype held_;           // the count of characters outside cp1252 in the text the edit holds
    mutable QString refused_;  // those of the edit refused last, told when the edit reports it
};

}  // namespace

void KeepTypingToCp1252(QLineEdit* edit)
{
    edit->setValidator(new Cp1252TypingValidator(edit));
}
