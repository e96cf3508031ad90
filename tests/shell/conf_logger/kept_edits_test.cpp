// What the user reads from the logger or chooses in the monitoring configuration stays there when
// the application is activated again (another program had the focus, a click brings it back), and
// Aplicar applies it. Only another monitoring window chosen by the user takes the dialog over.

#include "tests/shell/conf_logger/conf_logger_fixture.h"

#include "eventually.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <functional>

namespace conf_logger {
namespace {

class KeptEdits : public ConfLogger {
protected:
    // On the screen and active before the device table is set, so the new live window is the
    // active one of the window area, as the user has it.
    void StartMainWindow() override {
        main->show();
        ASSERT_TRUE(EventuallyWithEvents([this] { return main->SplashForm() != nullptr; }));
        main->SplashForm()->hide();
        main->activateWindow();
        ASSERT_TRUE(EventuallyWithEvents([this] { return QApplication::activeWindow() == main.get(); }));
    }
    void SetUp() override {
        ConfLogger::SetUp();
        window = static_cast<TFormGraph*>(main->LastFormGraph);
        ASSERT_EQ(main->mdiArea()->activeSubWindow()->widget(), window);
    }
    // Another program takes the focus and the user comes back: Qt tells the application that it was
    // deactivated and activated again, with the live window active in it all along.
    static void ApplicationActivatedAgain() {
        QEvent away(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &away);
        QEvent back(QEvent::ApplicationActivate);
        QCoreApplication::sendEvent(qApp, &back);
    }
    // Pen 1 set to the logger, the fill answered as given.
    void ChooseLoggerForPen1(Ui::Answer fill) {
        ui.AnswerQuestion(fill);
        QComboBox* first = dialog().Row(0).DevName;
        first->setCurrentIndex(first->findText("Logger"));
    }
    // Every pen back to none, the fields and the title empty.
    void ClearPens() {
        for (int k = kLivePenCount - 1; k >= 0; --k) {
            const TFormConfMonitor::PenRow& row = dialog().Row(k);
            row.DevName->setCurrentIndex(0);
            for (QLineEdit* edit : {row.Tag, row.Unit, row.Dec})
                edit->clear();
        }
        dialog().EditTitle->clear();
    }
    // What the dialog shows: per pen its model, device, channel, tag, unit and decimals; the title.
    std::string Shown() {
        QStringList shown;
        for (int k = 0; k < kLivePenCount; ++k) {
            const TFormConfMonitor::PenRow& row = dialog().Row(k);
            shown << row.PanelDev->text() << row.DevName->currentText() << row.DevPar->currentText()
                  << row.Tag->text() << row.Unit->text() << row.Dec->text();
        }
        return (shown << dialog().EditTitle->text()).join('|').toStdString();
    }

    TFormGraph* window = nullptr;
};

TEST_F(KeptEdits, WhatWasReadOrChosenOutlastsTheApplicationActivatedAgain) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        int pen;  // a pen the edit changes
        const char* tag;
    };
    const Case cases[] = {
        {"Preencher todos", [this] { ChooseLoggerForPen1(Ui::Answer::Yes); }, 1, "Zona3"},
        {"the logger chosen for pen 1, not filled", [this] { ChooseLoggerForPen1(Ui::Answer::No); }, 0, ""},
        {"one pen read from its model panel",
         [this] {
             const TFormConfMonitor::PenRow& row = dialog().Row(4);
             row.DevName->setCurrentIndex(row.DevName->findText("Logger"));
             row.DevPar->setCurrentIndex(row.DevPar->findText("Canal_6"));
             dialog().PanelDevPenClick(4);
         },
         4, "Pressao"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPens();
        c.edit();
        ASSERT_EQ(dialog().Row(c.pen).DevName->currentText(), "Logger");
        ASSERT_EQ(dialog().Row(c.pen).Tag->text(), c.tag);
        const std::string edited = Shown();

        ApplicationActivatedAgain();
        EXPECT_EQ(Shown(), edited);
        EXPECT_EQ(dialog().Tag(), window);
        ui.Clear();
    }
}

TEST_F(KeptEdits, AplicarAfterTheFillAppliesWhatWasRead) {
    ChooseLoggerForPen1(Ui::Answer::Yes);
    ApplicationActivatedAgain();  // as the click on Aplicar brings the application back
    dialog().ButtonApply->click();

    EXPECT_FALSE(dialog().isVisible());
    const MonitorWindowState& state = window->State();
    const char* const channels[] = {"Canal_1", "Canal_3", "Canal_6"};
    const char* const tags[] = {"Zona1", "Zona3", "Pressao"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(state.PenDeviceName[k], "Logger") << k;
        EXPECT_EQ(state.PenChannel[k], channels[k]) << k;
        EXPECT_EQ(window->PenTag(k), tags[k]) << k;
    }
    EXPECT_EQ(state.Title, "Forno Linha 2");
}

TEST_F(KeptEdits, AnotherLiveWindowChosenTakesTheDialogOverWithItsOwnConfiguration) {
    ChooseLoggerForPen1(Ui::Answer::Yes);
    dialog().ButtonApply->click();
    QMdiSubWindow* first = main->mdiArea()->activeSubWindow();
    main->findChild<QAction*>("ItemDeviceMonitor")->trigger();  // a second window, shown in the dialog
    auto* second = static_cast<TFormGraph*>(main->LastFormGraph);
    ASSERT_NE(second, window);
    ChooseLoggerForPen1(Ui::Answer::No);  // left unapplied

    main->mdiArea()->setActiveSubWindow(first);
    EXPECT_EQ(dialog().Tag(), window);
    EXPECT_EQ(dialog().Row(0).Tag->text(), "Zona1");
    EXPECT_EQ(dialog().EditTitle->text(), "Forno Linha 2");
    main->mdiArea()->setActiveSubWindow(main->mdiArea()->subWindowList().last());
    EXPECT_EQ(dialog().Tag(), second);
    EXPECT_EQ(dialog().Row(0).DevName->currentIndex(), 0) << "the choice made for it was not applied";
}

}  // namespace
}  // namespace conf_logger
