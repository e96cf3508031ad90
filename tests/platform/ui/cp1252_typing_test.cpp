// The typing of a field kept in cp1252: a character cp1252 cannot hold is refused as it is typed or
// pasted, a tip at the field names it, and the field's length limit holds beside it.

#include "platform/ui/cp1252_typing.h"
#include "platform/ui/typing_limit.h"
#include "tests/support/typed_text.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

struct Typed {
    const char* typed;
    const char* shown;
    const char* named;  // the character the tip names (the last refused), or none: nothing refused
};

const Typed kTyped[] = {
    {"xСенсор", "x", "р"},
    {"Печь Ω", " ", "Ω"},
    {"Forno Ω €1", "Forno  €1", "Ω"},
    {"MΩ·cm", "M·cm", "Ω"},
    {"Medição € ™ ‰ ? ÿ", "Medição € ™ ‰ ? ÿ", nullptr},
    {"a😀b", "ab", "😀"},
};

// Types each text of kTyped into an emptied `edit` and checks what it shows and what its tip names.
template <class Edit, class Shown>
void ExpectEveryTypedText(Edit& edit, Shown shown)
{
    for (const Typed& t : kTyped) {
        SCOPED_TRACE(t.typed);
        edit.clear();
        TakeTip();
        TypeText(&edit, U(t.typed));
        EXPECT_EQ(shown(), U(t.shown));
        const QString tip = TakeTip();
        if (t.named)
            EXPECT_TRUE(tip.contains(U(t.named))) << tip.toStdString();
        else
            EXPECT_EQ(tip, QString());
    }
}

TEST(Cp1252Typing, TypedCharactersOutsideCp1252AreRefusedWithTheReason)
{
    QLineEdit edit;
    KeepTypingToCp1252(&edit);
    edit.show();
    ExpectEveryTypedText(edit, [&] { return edit.text(); });
}

TEST(Cp1252Typing, APasteIsRefusedWholeAndTheProgramsTextPasses)
{
    QLineEdit edit;
    KeepTypingToCp1252(&edit);
    edit.show();
    TypeText(&edit, QStringLiteral("ab"));
    QApplication::clipboard()->setText(U("Запись 1"));
    edit.paste();
    EXPECT_EQ(edit.text(), "ab");
    // The tip lets clicks through to a field it covers.
    int tips = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "qtooltip_label" && window->isVisible()) {
            ++tips;
            EXPECT_TRUE(window->windowHandle()->flags() & Qt::WindowTransparentForInput);
        }
    }
    EXPECT_EQ(tips, 1);
    EXPECT_TRUE(TakeTip().contains(U("\"З а п и с ь\"")));
    QApplication::clipboard()->setText(U("Forno €1"));
    edit.paste();
    EXPECT_EQ(edit.text(), U("abForno €1"));

    // What the program sets is shown whole; the user may still delete from it.
    edit.setText(U("Ω1"));
    EXPECT_EQ(edit.text(), U("Ω1"));
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), U("Ω"));
    TypeText(&edit, U("Ж2"));
    EXPECT_EQ(edit.text(), U("Ω2"));
}

TEST(Cp1252Typing, TheLengthLimitHoldsSetUpBeforeOrAfter)
{
    for (const bool limitFirst : {true, false}) {
        SCOPED_TRACE(limitFirst);
        QLineEdit edit;
        if (limitFirst)
            LimitTyping(&edit, 6);
        KeepTypingToCp1252(&edit);
        if (!limitFirst)
            LimitTyping(&edit, 6);
        edit.show();
        TypeText(&edit, U("MΩ·cm €Ω123"));
        EXPECT_EQ(edit.text(), U("M·cm €"));
        EXPECT_TRUE(TakeTip().contains(U("Ω")));
    }
}

TEST(Cp1252Typing, APasswordsCharacterIsNotNamed)
{
    QLineEdit edit;
    edit.setEchoMode(QLineEdit::Password);
    KeepTypingToCp1252(&edit);
    edit.show();
    TypeText(&edit, U("aЖ"));
    EXPECT_EQ(edit.text(), "a");
    const QString tip = TakeTip();
    EXPECT_FALSE(tip.isEmpty());
    EXPECT_FALSE(tip.contains(U("Ж")));
}

}  // namespace
