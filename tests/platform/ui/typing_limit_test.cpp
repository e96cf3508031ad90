// The typing limit of an edit: what a user types, pastes or drops past it is refused whole, and a
// text the program sets is never cut.

#include "platform/ui/typing_limit.h"
#include "tests/support/typed_text.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Edit {
    QLineEdit edit;
    explicit Edit(int limit)
    {
        LimitTyping(&edit, limit);
        edit.show();
        edit.setFocus();
    }
    void Type(const char* keys) { QTest::keyClicks(&edit, QString::fromLatin1(keys)); }
};

TEST(TypingLimit, TypedPastedAndProgramTexts)
{
    Edit e(6);
    e.Type("4294967297");
    EXPECT_EQ(e.edit.text(), "429496");

    // A paste that does not fit is refused whole, never cut to its first digits.
    e.edit.clear();
    QApplication::clipboard()->setText("4294967297");
    e.edit.paste();
    EXPECT_EQ(e.edit.text(), "");
    QApplication::clipboard()->setText("1234");
    e.edit.paste();
    e.edit.paste();
    EXPECT_EQ(e.edit.text(), "1234");

    // The program's text stays whole; the user may shorten it but not lengthen it.
    e.edit.setText("1048576");
    EXPECT_EQ(e.edit.text(), "1048576");
    e.edit.end(false);
    e.Type("9");
    EXPECT_EQ(e.edit.text(), "1048576");
    QTest::keyClick(&e.edit, Qt::Key_Backspace);
    EXPECT_EQ(e.edit.text(), "104857");
    e.Type("0");
    EXPECT_EQ(e.edit.text(), "104857");
    EXPECT_TRUE(e.edit.hasAcceptableInput());
}

TEST(TypingLimit, EditingFinishedStillComesForAProgramTextPastTheLimit)
{
    Edit e(2);
    int finished = 0;
    QObject::connect(&e.edit, &QLineEdit::editingFinished, [&] { ++finished; });
    e.edit.setText("255");
    QTest::keyClick(&e.edit, Qt::Key_Return);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(e.edit.text(), "255");
}

// A memo counts characters as the user sees them ("𠮷" is one, two UTF-16 units): what passes the
// limit is taken back out of what was typed or pasted, at its place, in the same undo step; the
// program's text stays whole.
TEST(TypingLimit, AMemoTakesBackWhatPassesTheLimitWhereItCameIn)
{
    const QString u = QString::fromUtf8("𠮷");
    QPlainTextEdit memo;
    LimitTyping(&memo, 5);
    memo.show();
    memo.setFocus();
    TypeText(&memo, "ab" + u + "cde");
    EXPECT_EQ(memo.toPlainText(), "ab" + u + "cd");
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QTest::keyClick(&memo, Qt::Key_Backspace);
    EXPECT_EQ(memo.toPlainText(), "ab" + u);

    const struct {
        int at;  // where the paste goes, in UTF-16 units (4: after "𠮷")
        const char* pasted;
        QString shown;
    } pastes[] = {
        {1, "XYZ", "aXYb" + u},
        {0, "XY", "XYab" + u},
        {4, "X\nY", "ab" + u + "X\n"},
        {1, "\xF0\xA0\xAE\xB7\xF0\xA0\xAE\xB7\xF0\xA0\xAE\xB7", "a" + u + u + "b" + u},
    };
    for (const auto& p : pastes) {
        SCOPED_TRACE(p.pasted);
        memo.setPlainText("ab" + u);
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(p.at);
        memo.setTextCursor(cursor);
        QApplication::clipboard()->setText(QString::fromUtf8(p.pasted));
        memo.paste();
        EXPECT_EQ(memo.toPlainText(), p.shown);
        memo.undo();
        EXPECT_EQ(memo.toPlainText(), "ab" + u) << "the paste and what was taken back of it are one step";
    }

    memo.setPlainText("1234567");
    EXPECT_EQ(memo.toPlainText(), "1234567");
    memo.moveCursor(QTextCursor::End);
    TypeText(&memo, "8");
    EXPECT_EQ(memo.toPlainText(), "1234567");
    QTest::keyClick(&memo, Qt::Key_Backspace);
    TypeText(&memo, "9");
    EXPECT_EQ(memo.toPlainText(), "123456");
}

}  // namespace
