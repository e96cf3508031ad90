// What the screen shows while a transfer keeps the UI thread: the progress dialog drawn with its
// text and bar, and the main window behind it drawn, grabbed from another thread while a slow
// simulated logger holds a reply back.

#include "tests/configurator/window_tabs/window_tabs_fixture.h"


#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <thread>

namespace window_tabs {
namespace {

// Replies held back longer than a picture takes and shorter than the master waits at 9600 bit/s:
// 1126 ms for the block of 125 registers, 170 ms for a one-register write.
constexpr int ReadDelayMs = 600;
constexpr int WriteDelayMs = 100;

// Grabs the screen's pixels of some windows from a thread of its own, once devsim has received a
// request that `held` picks, while the reply to it is held back.
class GrabDuringTransfer {
public:
    GrabDuringTransfer(const DevsimProcess& sim, std::function<bool(const DevsimProcess::Bytes&)> held,
                       std::vector<QWidget*> windows)
    {
        std::vector<WId> ids;
        for (QWidget* w : windows)
            ids.push_back(w->winId());
        QScreen* screen = QGuiApplication::primaryScreen();
        thread_ = std::thread([this, &sim, held, ids, screen] {
            seen_ = Eventually([&] {
                const auto requests = sim.requests();
                return std::any_of(requests.begin(), requests.end(), held);
            });
            for (WId id : ids)
                images_.push_back(screen->grabWindow(id).toImage());
        });
    }
    ~GrabDuringTransfer() { Join(); }
    // The pictures, in the order of the windows; empty when the request never came.
    const std::vector<QImage>& Images()
    {
        Join();
        return images_;
    }
    bool Seen()
    {
        Join();
        return seen_;
    }

private:
    void Join()
    {
        if (thread_.joinable())
            thread_.join();
    }
    std::thread thread_;
    bool seen_ = false;
    std::vector<QImage> images_;
};

// The share of pixels two pictures have alike.
double Alike(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 same = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            same += x.pixel(col, row) == y.pixel(col, row);
    return double(same) / (double(x.width()) * x.height());
}

TEST_F(WindowTabs, ProgressDialogIsDrawnDuringTheFirstReadingAndAWrite)
{
    // The first block read (registers 0..124) is answered late.
    ASSERT_TRUE(sim_.fault(Slave, "delay " + std::to_string(ReadDelayMs)));
    ASSERT_TRUE(sim_.fault(Slave, "at 0"));
    window_ = std::make_unique<TFormMain>(progress_, progLog_, std::nullopt);
    {
        GrabDuringTransfer grab(sim_, [](const DevsimProcess::Bytes& r) { return IsReadOf(r, 0); }, {&progress_, window_.get()});
        ASSERT_TRUE(ShowUntilRead(*window_));
        ASSERT_TRUE(grab.Seen());
        const std::vector<QImage>& images = grab.Images();
        ASSERT_EQ(images.size(), 2u);
        // The dialog as it draws itself at that moment: its text, the bar at 0.
        progress_.ShowCommProgress("Comunica\xE7\xE3o", "Lendo a Configura\xE7\xE3o...    Aguarde.", 100);
        const QImage drawn = progress_.grab().toImage();
        progress_.CloseCommProgress();
        EXPECT_GT(Alike(images[0], drawn), 0.98);
        // The main window as it draws itself once filled: all but the filled texts alike.
        EXPECT_GT(Alike(images[1], window_->grab().toImage()), 0.8);
        SaveShotImage(images[0], "progress-first-reading");
        SaveShotImage(images[1], "main-first-reading");
    }
    ASSERT_EQ(W().EditTitle->text(), "Estufa");

    // Apply on "Canais": the title's first register is answered late, after three steps of the bar.
    ASSERT_TRUE(sim_.clearFaults(Slave));
    ASSERT_TRUE(sim_.fault(Slave, "delay " + std::to_string(WriteDelayMs)));
    ASSERT_TRUE(sim_.fault(Slave, "at " + std::to_string(R::Title)));
    sim_.clearLog();
    Type(W().EditTitle, "Forno 2");
    GrabDuringTransfer grab(sim_, [](const DevsimProcess::Bytes& r) { return IsWriteOf(r, R::Title); }, {&progress_});
    W().ButtonApply->click();
    ASSERT_TRUE(grab.Seen());
    ASSERT_EQ(grab.Images().size(), 1u);
    progress_.ShowCommProgress("Comunica\xE7\xE3o", "Enviando a Configura\xE7\xE3o dos Canais...    Aguarde.", 114);
    const QImage before = progress_.grab().toImage();
    progress_.SetCommPosition(40);  // channel words, limits and set points sent
    const QImage drawn = progress_.grab().toImage();
    progress_.CloseCommProgress();
    EXPECT_GT(Alike(grab.Images()[0], drawn), 0.98);
    EXPECT_LT(Alike(grab.Images()[0], before), Alike(grab.Images()[0], drawn));  // the bar has moved
    EXPECT_EQ(Register(R::Title), 'F' << 8 | 'o');
    EXPECT_TRUE(ui_.Calls().empty());
    SaveShotImage(grab.Images()[0], "progress-write");
}

}  // namespace
}  // namespace window_tabs
