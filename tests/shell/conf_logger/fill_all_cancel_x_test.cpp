// Cancelar on the progress of the pens' fill from a classic logger, on a real X server (the
// program's own Xvfb), clicked as a user does (xdotool) once the second pen is being read, over a
// serial line to a logger that answers late, and to one whose text block is silent. The reads still
// to come are not made and show nothing; what was read stays, the fields not read keep their texts,
// and the next serial exchange reads its reply.

#include "tests/shell/conf_logger/conf_logger_fixture.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>

#include <vector>

namespace conf_logger {
namespace {

constexpr int TextBlock = 84;  // tags, units and the decimals register: 84 to 153

class FillAllCancelOnX : public SerialConfLogger {};

// Clicks the progress dialog's Cancel with xdotool the first time its line names pen 2, and keeps
// how many requests the logger had seen by then.
class ClickCancelAtPen2 : public QObject {
public:
    ClickCancelAtPen2(TFormProgress& progress, DevsimProcess& sim) : progress_(progress), sim_(sim) {}
    bool clicked = false;
    std::size_t requestsBefore = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!clicked && watched == progress_.LabelColl && event->type() == QEvent::Paint && progress_.isVisible() &&
            progress_.LabelColl->text() == "Lendo tags internos da Pena 2") {
            clicked = true;
            requestsBefore = sim_.requests().size();
            const QPoint at = progress_.BtCancel->mapToGlobal(progress_.BtCancel->rect().center());
            // From elsewhere: a move to where the pointer already is would wait for a motion that never comes.
            const QStringList moveAndClick = {"mousemove", "0", "0", "mousemove", "--sync", QString::number(at.x()),
                                              QString::number(at.y()), "click", "1"};
            clicked = QProcess::execute("xdotool", moveAndClick) == 0;
        }
        return false;
    }

private:
    TFormProgress& progress_;
    DevsimProcess& sim_;
};

TEST_F(FillAllCancelOnX, CancelStopsTheReadsStillToComeAndTheLineStaysInStep) {
    struct Case {
        const char* logger;
        std::vector<const char*> faults;
        const char* pen1Tag;        // what pen 1 holds afterwards
        std::vector<QString> shown;  // the boxes shown
    } const cases[] = {
        {"answering late", {"delay 30"}, "Zona1", {}},
        {"with a silent text block",
         {"at 84", "silence"},
         "antes",
         {QString::fromUtf8("Erro na Leitura de tags internos")}},  // pen 1's read, made before the click
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logger);
        for (int k = kLivePenCount - 1; k >= 0; --k)
            dialog().Row(k).DevName->setCurrentIndex(0);  // every pen none: the question is asked
        for (int k = 0; k < 3; ++k) {
            dialog().Row(k).Tag->setText("antes");
            dialog().Row(k).Unit->setText("u");
            dialog().Row(k).Dec->setText("3");
        }
        dialog().EditTitle->clear();
        ASSERT_TRUE(sim.clearFaults(Slave));
        for (const char* fault : c.faults)
            ASSERT_TRUE(sim.fault(Slave, fault)) << fault;
        ui.Clear();

        ClickCancelAtPen2 click(*progress, sim);
        qApp->installEventFilter(&click);
        ui.AnswerQuestion(Ui::Answer::Yes);
        dialog().Row(0).DevName->setCurrentIndex(dialog().Row(0).DevName->findText("Logger"));
        qApp->removeEventFilter(&click);
        ASSERT_TRUE(click.clicked) << "xdotool is needed";

        // No text block asked for once Cancel was clicked: the pens after it were not read, nor the title.
        const auto requests = sim.requests();
        for (std::size_t r = click.requestsBefore; r < requests.size(); ++r)
            EXPECT_FALSE(requests[r].size() > 3 && requests[r][2] == 0 && requests[r][3] == TextBlock) << r;
        EXPECT_EQ(dialog().Row(0).Tag->text(), c.pen1Tag);
        for (int k = 1; k < 3; ++k) {
            EXPECT_EQ(dialog().Row(k).Tag->text(), "antes") << k;
            EXPECT_EQ(dialog().Row(k).Unit->text(), "u") << k;
            EXPECT_EQ(dialog().Row(k).Dec->text(), "3") << k;
        }
        EXPECT_TRUE(dialog().EditTitle->text().isEmpty());
        EXPECT_EQ(ui.MessageTexts(), c.shown);
        EXPECT_FALSE(progress->isVisible());
        EXPECT_FALSE(g_CancelFlag.load());

        // The next exchange reads its own reply.
        ASSERT_TRUE(sim.clearFaults(Slave));
        int16_t word = 0;
        EXPECT_TRUE(SerialReadRegisters(Slave, 3, 17, 1, &word));
        EXPECT_EQ(word, 0x92);
    }
}

}  // namespace
}  // namespace conf_logger
