#include "platform/ui/typing_limit.h"

#include "platform/ui/chained_validator.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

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

// Characters as the user counts them: a surrogate pair is one.
qsizetype CharacterCount(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        count += text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate() ? 0 : 1;
    return count;
}

bool PairAt(const QString& text, qsizetype i)
{
    return i > 0 && i < text.size() && text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate();
}

// Watches a memo: once an edit is over, the characters past the limit are taken back from the end
// of what it brought in, found against the text before it (the document's own change positions may
// cover the whole text). A text set by the program (the document's undo off while it is set)
// passes as it is.
class MemoLengthLimit : public QObject {
public:
    MemoLengthLimit(QPlainTextEdit* edit, int maxCharacters) : QObject(edit), edit_(edit), max_(maxCharacters)
    {
        held_ = edit->toPlainText();
        connect(edit->document(), &QTextDocument::contentsChange, this, [this] {
            programs_ = programs_ || !edit_->document()->isUndoRedoEnabled();
        });
        connect(edit, &QPlainTextEdit::textChanged, this, [this] { Hold(); });
    }

private:
    void Hold()
    {
        const QString text = edit_->toPlainText();
        const qsizetype excess = CharacterCount(text) - std::max<qsizetype>(max_, CharacterCount(held_));
        if (programs_ || excess <= 0) {
            programs_ = false;
            held_ = text;
            return;
        }
        // What came in: the text between the part kept at its start and the part kept at its end.
        qsizetype from = 0;
        while (from < text.size() && from < held_.size() && text.at(from) == held_.at(from))
            ++from;
        qsizetype kept = 0;
        while (kept < text.size() - from && kept < held_.size() - from &&
               text.at(text.size() - 1 - kept) == held_.at(held_.size() - 1 - kept))
            ++kept;
        if (PairAt(text, from))
            --from;
        qsizetype end = text.size() - kept;
        if (PairAt(text, end))
            ++end;
        // Back from its end, whole characters only.
        qsizetype cut = end;
        for (qsizetype taken = 0; taken < excess && cut > from; ++taken)
            cut -= PairAt(text, cut - 1) && cut - 2 >= from ? 2 : 1;
        QTextCursor cursor(edit_->document());
        cursor.joinPreviousEditBlock();  // one undo step with the edit it shortens
        cursor.setPosition(static_cast<int>(cut));
        cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.endEditBlock();
        held_ = edit_->toPlainText();
    }

    QPlainTextEdit* edit_;
    int max_;
    QString held_;  // the text before the edit
    bool programs_ = false;
};

}  // namespace

void LimitTyping(QPlainTextEdit* edit, int maxCharacters)
{
    new MemoLengthLimit(edit, maxCharacters);
}

void LimitTyping(QLineEdit* edit, int maxLength)
{
    edit->setValidator(new TypingLengthValidator(edit, maxLength));
}
