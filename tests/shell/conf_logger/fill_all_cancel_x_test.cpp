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

// Gives the progress dialog's Cancel with xdotool, a click or Esc, the first time its line names
// pen `pen`, and keeps how many requests the logger had seen by then.
class CancelAtPen : public QObject {
public:
    enum class Way { Click, Esc };
    CancelAtPen(TFormProgress& progress, DevsimProcess& sim, Way way = Way::Click, int pen = 2)
        : progress_(progress), sim_(sim), way_(way), line_("Lendo tags internos da Pena " + QString::number(pen)) {}
    bool given = false;
    std::size_t requestsBefore = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!given && watched == progress_.LabelColl && event->type() == QEvent::Paint && progress_.isVisible() &&
            progress_.LabelColl->text() == line_) {
            given = true;
            requestsBefore = sim_.requests().size();
            if (way_ == Way::Esc) {
                given = QProcess::execute("xdotool", {"key", "Escape"}) == 0;
                return false;
            }
            const QPoint at = progress_.BtCancel->mapToGlobal(progress_.BtCancel->rect().center());
            // From elsewhere: a move to where the pointer already is would wait for a motion that never comes.
            const QStringList moveAndClick = {"mousemove", "0", "0", "mousemove", "--sync", QString::number(at.x()),
                                              QString::number(at.y()), "click", "1"};
            given = QProcess::execute("xdotool", moveAndClick) == 0;
        }
        return false;
    }

private:
    TFormProgress& progress_;
    DevsimProcess& sim_;
    Way way_;
    QString line_;
};

// Runs "Preencher todos" (answered Yes) from every pen none, pens 1-3 holding texts of their own,
// with `cancel` watching the progress.
void FillAll(TFormConfMonitor& dialog, ScriptedUiScope& ui, CancelAtPen& cancel) {
    for (int k = kLivePenCount - 1; k >= 0; --k)
        dialog.Row(k).DevName->setCurrentIndex(0);  // every pen none: the question is asked
    for (int k = 0; k < 3; ++k) {
        dialog.Row(k).Tag->setText("antes");
        dialog.Row(k).Unit->setText("u");
        dialog.Row(k).Dec->setText("3");
    }
    dialog.EditTitle->clear();
    ui.Clear();
    qApp->installEventFilter(&cancel);
    ui.AnswerQuestion(Ui::Answer::Yes);
    dialog.Row(0).DevName->setCurrentIndex(dialog.Row(0).DevName->findText("Logger"));
    qApp->removeEventFilter(&cancel);
}

// No text block asked for once Cancel was given: the pens after it were not read, nor the title.
void ExpectNoTextBlockReadAfter(const DevsimProcess& sim, std::size_t requestsBefore) {
    const auto requests = sim.requests();
    for (std::size_t r = requestsBefore; r < requests.size(); ++r)
        EXPECT_FALSE(requests[r].size() > 3 && requests[r][2] == 0 && requests[r][3] == TextBlock) << r;
}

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
        ASSERT_TRUE(sim.clearFaults(Slave));
        for (const char* fault : c.faults)
            ASSERT_TRUE(sim.fault(Slave, fault)) << fault;
        CancelAtPen click(*progress, sim);
        FillAll(dialog(), ui, click);
        ASSERT_TRUE(click.given) << "xdotool is needed";
        ExpectNoTextBlockReadAfter(sim, click.requestsBefore);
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

// Esc on the progress, which has the keyboard, is its Cancel: ten times over, at the read of pen 2
// or 3, against a logger that answers late, the reads still to come are not made.
TEST_F(FillAllCancelOnX, EscStopsTheReadsEveryTime) {
    ASSERT_TRUE(sim.clearFaults(Slave));
    ASSERT_TRUE(sim.fault(Slave, "delay 100"));
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int pen = 2 + attempt % 2;
        SCOPED_TRACE("attempt " + std::to_string(attempt) + ", Esc at pen " + std::to_string(pen));
        CancelAtPen esc(*progress, sim, CancelAtPen::Way::Esc, pen);
        FillAll(dialog(), ui, esc);
        ASSERT_TRUE(esc.given) << "xdotool is needed";
        ExpectNoTextBlockReadAfter(sim, esc.requestsBefore + 1);  // the read under way ends
        for (int k = pen; k < 3; ++k)
            EXPECT_EQ(dialog().Row(k).Tag->text(), "antes") << k;
        EXPECT_TRUE(dialog().EditTitle->text().isEmpty());
        EXPECT_FALSE(progress->isVisible());
        EXPECT_FALSE(g_CancelFlag.load());
    }
}

}  // namespace
}  // namespace conf_logger
