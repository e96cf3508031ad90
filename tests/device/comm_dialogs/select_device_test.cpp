/*
 * Drives the device-choice dialog through Qt's test helpers and checks which model name it
 * reports. A mouse-pressed item wins over a later keyboard move. OK without a press falls back to
 * the selected row, or to the first row. An empty list turns OK into a rejection. Captions come
 * from the language lookup only where it supplies text.
 */
#include "comm_dialogs_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace {

class SelectDevice : public ::testing::Test {
protected:
    TFormSelectDevice dialog{std::vector<std::string>{"A", "B", "C"}};
};

TEST_F(SelectDevice, APressedItemIsTheChoiceNotAKeyboardSelection)
{
    dialog.show();
    QListWidget* list = dialog.ListBoxSelectedDevice;
    const QRect first = list->visualItemRect(list->item(0));
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, first.center());
    // The arrow key moves the current row to "B" after "A" was pressed, so the test can tell the
    // pressed item from the current one.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    dialog.ButtonOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenModel(), "A");
}

TEST_F(SelectDevice, OkWithoutAPressTakesTheSelectedItemOrTheFirst)
{
    dialog.ListBoxSelectedDevice->setCurrentRow(1);
    dialog.FormShow();
    // FormShow resets the choice to this default text until OK picks a row.
    EXPECT_EQ(dialog.ChosenModel(), "Dispositivo");
    dialog.ButtonOKClick();
    EXPECT_EQ(dialog.ChosenModel(), "B");

    dialog.ListBoxSelectedDevice->clearSelection();
    dialog.FormShow();
    dialog.ButtonOKClick();
    EXPECT_EQ(dialog.ChosenModel(), "A");
}

TEST(SelectDeviceEmpty, OkWithNoModelToOfferIsACancel)
{
    TFormSelectDevice dialog{std::vector<std::string>{}};
    dialog.setResult(QDialog::Accepted);
    dialog.ButtonOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(SelectDeviceLanguage, TranslatedCaptionsAndNoChoiceText)
{
    TFormSelectDevice dialog{std::vector<std::string>{"A"}};
    const std::string panel = "Device";
    // Only entry 113 returns text and every other lookup gives nullptr, which leaves the built-in
    // caption in place, as the window title shows.
    dialog.Language([&](int line) -> const std::string* { return line == 113 ? &panel : nullptr; });
    EXPECT_EQ(dialog.PanelSelectedDevice->text(), "Device");
    EXPECT_EQ(dialog.windowTitle(), "Seleção de Dispositivo");
    dialog.ButtonOKClick();
    EXPECT_EQ(dialog.ChosenModel(), "A");
}

}  // namespace
