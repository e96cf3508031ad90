#include "platform/ui/typing_limit.h"

#include "platform/ui/chained_validator.h"

#include <QLineEdit>

namespace {

// Refuses a user's edit that leaves the text longer than the limit and longer than it was. A text
// set by the program leaves the edit unmodified while it is checked, and passes whole; from such a
// text the user may still delete.
class TypingLengthValidator : public ChainedValidator {
public:
    TypingLengthValidator(QLineEdit* edit, int maxLength) : ChainedValidator(edit), edit_(edit), max_(maxLength)
    {
        held_ = static_cast<int>(edit->text().size());
        QObject::connect(edit, &QLineEdit::textChanged, this,
                         [this](const QString& text) { held_ = static_cast<int>(text.size()); });
    }

    State ValidateOwn(QString& input, int&) const override
    {
        const int length = static_cast<int>(input.size());
        return edit_->isModified() && length > max_ && length > held_ ? Invalid : Acceptable;
    }

private:
    QLineEdit* edit_;
    int max_;
    int held_;  // the length of the text the edit holds
};

}  // namespace

void LimitTyping(QLineEdit* edit, int maxLength)
{
    edit->setValidator(new TypingLengthValidator(edit, maxLength));
}
