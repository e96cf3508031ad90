#include "close_box.h"
#include "main/views/forms/telafiltrotabela.h"
#include "main/views/forms/utit.h"
#include "tests/views/table_logic/table_fixtures.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

using table_fixtures::Second;
using table_fixtures::Start;

TEST(TFormFiltro, OkGivesWholeSecondsFromTheDateAndTimePickers) {
    TFormFiltro filter;
    // 10/03/2024 14:05:07.600 confirmed unchanged comes back as 14:05:07.
    const double first = Start + (2 * 3600 + 5 * 60 + 7.6) * Second;
    const double last = Start + 3600 * Second;
    filter.SetRange(first, last);
    EXPECT_EQ(filter.TempoInicial->text(), "10/03/2024");
    EXPECT_EQ(filter.DateTimePicker1->text(), "14:05:07");
    filter.TempoFinal->setDate(QDate(2024, 3, 12));  // only the date of the last acquisition
    filter.Button1Click();
    EXPECT_EQ(filter.First(), DelphiTime::CutToWholeSeconds(first));
    EXPECT_EQ(DelphiTime::DateTimeToStr(filter.Last()), "12/03/2024 13:00:00");
    EXPECT_GT(filter.First(), filter.Last() - 3);  // a first after the last would come back as chosen
}

TEST(TFormFiltro, ChooseAnswersNothingWhenClosedWithoutOk) {
    TFormFiltro filter;
    QTimer::singleShot(0, &filter, [&] { filter.reject(); });
    EXPECT_FALSE(filter.Choose(Start, Start + Second).has_value());
    QTimer::singleShot(0, &filter, [&] { filter.Button1->click(); });
    const auto chosen = filter.Choose(Start, Start + 2.5 * Second);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->second, Start + 2 * Second);
}

TEST(TFormTit, SixteenCharactersAndThePreviousTitleKept) {
    TFormTit tit;
    tit.EditTit->insert("Um titulo longo demais");
    EXPECT_EQ(tit.EditTit->text(), "Um titulo longo ");
    QTimer::singleShot(0, &tit, [&] { tit.ButtonOK->click(); });
    EXPECT_EQ(tit.exec(), QDialog::Accepted);
    QTimer::singleShot(0, &tit, [&] { tit.reject(); });
    EXPECT_EQ(tit.exec(), QDialog::Rejected);
    EXPECT_EQ(tit.EditTit->text(), "Um titulo longo ");
}

// The date filter's only way out is OK, which gives the table its pair: Esc in a picker does
// nothing, the frame has no close box and a close the window manager asks for is refused. The
// title dialog has no Cancel either: Esc does nothing, its frame's close box cancels.
TEST(DialogExits, TheFilterClosesOnlyByOkAndTheTitleByOkOrItsFrame) {
    TFormFiltro filter;
    EXPECT_FALSE(filter.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    bool openAfterEsc = false;
    bool openAfterCloseBox = false;
    QTimer::singleShot(0, &filter, [&] {
        QTest::keyClick(filter.DateTimePicker1, Qt::Key_Escape);
        openAfterEsc = filter.isVisible();
        openAfterCloseBox = PressCloseBox(filter);
        filter.Button1->click();
    });
    const auto chosen = filter.Choose(Start, Start + 2 * Second);
    EXPECT_TRUE(openAfterEsc);
    EXPECT_TRUE(openAfterCloseBox);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->second, Start + 2 * Second);

    TFormTit tit;
    QTimer::singleShot(0, &tit, [&] {
        QTest::keyClick(tit.EditTit, Qt::Key_Escape);
        openAfterEsc = tit.isVisible();
        PressCloseBox(tit);
    });
    EXPECT_EQ(tit.exec(), QDialog::Rejected);
    EXPECT_TRUE(openAfterEsc);
}
