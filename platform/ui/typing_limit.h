#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// The maximum length of an edit as the original platform's edits keep it: what the user types,
// pastes or drops stops at `limit` characters (a paste keeps what fits), while a text the program
// sets is kept whole. QLineEdit::setMaxLength would cut the program's texts too. A text longer than
// the limit can be shortened by the user but not lengthened.
class TypingLimit : public QObject {
public:
    // Limits the edit for its lifetime (the limit object belongs to the edit).
    static void Install(QLineEdit* edit, int limit);

private:
    TypingLimit(QLineEdit* edit, int limit);
    void Edited();

    QLineEdit* edit_;
    int limit_;
    QString before_;  // the text before the user's edit
};
