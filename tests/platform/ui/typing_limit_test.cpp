// The typing limit of an edit: what a user types, pastes or drops past it is refused whole, and a
// text the program sets is never cut.

#include "platform/ui/typing_limit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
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

}  // namespace
