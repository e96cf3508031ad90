#include "platform/ui/typing_limit.h"

#include <QLineEdit>

#include <algorithm>

void TypingLimit::Install(QLineEdit* edit, int limit) { new TypingLimit(edit, limit); }

TypingLimit::TypingLimit(QLineEdit* edit, int limit) : QObject(edit), edit_(edit), limit_(limit), before_(edit->text()) {
    // A user's edit is told (textEdited) before every change is (textChanged), so before_ still holds
    // the text the edit started from when the edit is looked at.
    connect(edit, &QLineEdit::textEdited, this, [this] { Edited(); });
    connect(edit, &QLineEdit::textChanged, this, [this] { before_ = edit_->text(); });
}

void TypingLimit::Edited() {
    const QString after = edit_->text();
    const qsizetype room = std::max<qsizetype>(limit_, before_.size());
    if (after.size() <= room)
        return;
    // The part the user put in, between what stayed before it and after it: kept as far as it fits.
    qsizetype head = 0;
    while (head < before_.size() && head < after.size() && before_[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < before_.size() - head && tail < after.size() - head &&
           before_[before_.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const qsizetype inserted = after.size() - head - tail;
    const qsizetype kept = std::max<qsizetype>(0, inserted - (after.size() - room));
    const QString limited = after.left(head + kept) + after.right(tail);
    edit_->setText(limited);
    edit_->setCursorPosition(static_cast<int>(head + kept));
}
