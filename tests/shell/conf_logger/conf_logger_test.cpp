// Choosing a classic logger for pen 1 and answering Yes: pens 1, 2 and 3 take the logger's enabled
// channels 0, 2 and 5 with their tags, units and decimal places (type 18 with field 2, type 8, type 3
// which leaves the field as it was), pens 4 to 8 the none entry, the empty title the logger's title;
// the progress dialog shown for the reads is hidden at the end.

#include "tests/shell/conf_logger/conf_logger_fixture.h"

namespace conf_logger {
namespace {

TEST_F(ConfLogger, Pen1OnAClassicLoggerFillsThePensFromItsEnabledChannels) {
    dialog().Row(2).Dec->setText("3");  // a type without decimal places leaves this
    ui.AnswerQuestion(Ui::Answer::Yes);
    QComboBox* first = dialog().Row(0).DevName;
    first->setCurrentIndex(first->findText("Logger"));

    ASSERT_EQ(ui.Calls().size(), 1u) << "the question alone, no failure shown";
    EXPECT_EQ(ui.Calls()[0].text, QString::fromUtf8("Preencher todos os parâmetros para o Vireon? O Vireon deverá "
                                                    "estar conectado e energizado."));
    struct Pen {
        const char* channel;
        const char* tag;
        const char* unit;
        const char* decimals;
    } const filled[] = {{"Canal_1", "Zona1", "C", "2"}, {"Canal_3", "Zona3", "%", "1"}, {"Canal_6", "Pressao", "bar", "3"}};
    for (int k = 0; k < 3; ++k) {
        const TFormConfMonitor::PenRow& row = dialog().Row(k);
        EXPECT_EQ(row.DevName->currentText(), "Logger") << k;
        EXPECT_EQ(row.PanelDev->text(), "Vireon") << k;
        EXPECT_EQ(row.DevPar->currentText(), filled[k].channel) << k;
        EXPECT_EQ(row.Tag->text(), filled[k].tag) << k;
        EXPECT_EQ(row.Unit->text(), filled[k].unit) << k;
        EXPECT_EQ(row.Dec->text(), filled[k].decimals) << k;
    }
    for (int k = 3; k < kLivePenCount; ++k) {
        const TFormConfMonitor::PenRow& row = dialog().Row(k);
        EXPECT_EQ(row.DevName->currentIndex(), 0) << k;  // the none entry
        EXPECT_TRUE(row.PanelDev->text().isEmpty()) << k;
        EXPECT_TRUE(row.Tag->text().isEmpty()) << k;
    }
    EXPECT_EQ(dialog().EditTitle->text(), "Forno Linha 2");
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), "Aguarde ...");
    EXPECT_EQ(progress->LabelColl->text(), "Lendo tags internos da Pena 3");
    EXPECT_EQ(progress->ProgressBar->value(), 100);
}

}  // namespace
}  // namespace conf_logger
