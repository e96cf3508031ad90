// The collect dialog of the running program, driven offscreen against devsim's classic logger on a
// pseudo-terminal: the stored communication settings name the port, the device table the loggers.

#include "tests/shell/collect/collect_window_fixture.h"

#include "eventually.h"
#include "live_recorder.h"
#include "main/device/forms/uadvance.h"
#include "main/device/link_state.h"
#include "main/history/classic_collect.h"
#include "main/history/forms/telacoletanovovireon.h"
#include "main/views/forms/file_chart_plot.h"
#include "main/views/forms/file_chart_window.h"
#include "simulated_logger.h"
#include "tools/hstmake/synthetic_recording.h"

#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace collect_window {
namespace {

const QString SavedText = QString::fromUtf8("O arquivo de coleta foi salvo no diretório do Plotmira");

TEST_F(CollectWindowTest, RefusalsOfNoDeviceAndOfAModelWithoutDownload) {
    Dialog().show();
    ASSERT_EQ(Dialog().ComboDevName->count(), 4);
    EXPECT_EQ(Dialog().ComboDevName->itemText(0), "Nenhum");
    Dialog().ButtonCollect->click();
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{QString::fromUtf8("Este dispositivo não existe ou não é válido!")});
    EXPECT_FALSE(Dialog().isVisible());
    ExpectThreadsBack();

    ui.Clear();
    Collect("Forno");
    EXPECT_EQ(Dialog().PanelDev->text(), "w571");
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<QString>{QString::fromUtf8("Este dispositivo não possui coleta de aquisições!")});
    EXPECT_TRUE(Dialog().isVisible());
    ExpectThreadsBack();
    EXPECT_EQ(sim->requestCount(Slave), 0u);
}

TEST_F(CollectWindowTest, ClassicCollectsOpenAChartAndNeverReplaceTheDaysFile) {
    // The link opened by the press is closed after it.
    Collect("Logger");
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{SavedText});
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_FALSE(DDM_IfDriverExist());
    ExpectThreadsBack();
    auto* chart = dynamic_cast<FileChartWindow*>(window->ActiveChildWidget());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Kind(), ChildKind::File);
    EXPECT_EQ(chart->Recording()->SampleCounts[0], 300);
    EXPECT_EQ(chart->ChartFile()->Title(), "Coleta " + Today().mid(7).replace('_', '/'));
    EXPECT_EQ(chart->windowTitle(), "Coleta  1");  // an untitled download: two blanks, the window's number
    EXPECT_EQ(window->FileWindowCount, 1);
    QFile first(Saved());
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray before = first.readAll();
    first.close();

    // A link open before the press stays open; the second file of the day gets "_2".
    ASSERT_TRUE(OpenSerialLink(Com, static_cast<int16_t>(57600)));
    ui.Clear();
    Collect("Logger");
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{SavedText});
    EXPECT_TRUE(DDM_IfDriverExist());
    EXPECT_TRUE(QFile::exists(Saved("_2")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), before);
    EXPECT_EQ(window->FileWindowCount, 2);
    ExpectThreadsBack();
    EXPECT_EQ(EraseRegister(), image.Registers()[LoggerReg::Erase]);  // never written without the option
}

TEST_F(CollectWindowTest, WithEraseTheFileExistsBeforeTheEraseFinishes) {
    std::atomic<bool> stop{false};
    std::atomic<int> existedAtZero{-1};
    ASSERT_TRUE(sim->setRegisters(Slave, LoggerReg::Erase, {5}));
    // Watches devsim's erase register: when it turns 0, was the file already there?
    std::thread watcher([&] {
        bool armed = false;
        while (!stop) {
            const auto value = sim->registers(Slave, LoggerReg::Erase);
            if (!value.empty() && value[0] == 15)
                armed = true;
            if (armed && !value.empty() && value[0] == 0) {
                existedAtZero = QFile::exists(Saved()) && QFileInfo(Saved()).size() > 0 ? 1 : 0;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    Collect("Logger", true);
    stop = true;
    watcher.join();
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{SavedText});
    EXPECT_EQ(EraseRegister(), 0);
    EXPECT_EQ(existedAtZero.load(), 1);
    ExpectThreadsBack();
}

TEST_F(CollectWindowTest, EraseIntoAnUnwritableFolderKeepsTheMemoryAndTheWindow) {
    const QString missing = cwd.filePath("no/such/folder");
    Dialog().SetSaveFolder(missing.toStdString());
    ASSERT_TRUE(sim->setRegisters(Slave, LoggerReg::Erase, {5}));
    Collect("Logger", true);
    const std::vector<QString> messages = ui.MessageTexts();
    ASSERT_EQ(messages.size(), 2u);
    // The download's warning as it ends; the press's reason once the threads are let go.
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8("não foi apagada"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].contains(missing + "/" + Today() + ".hst")) << messages[1].toStdString();
    EXPECT_NE(EraseRegister(), 0);
    ExpectThreadsBack();
    auto* chart = dynamic_cast<FileChartWindow*>(window->ActiveChildWidget());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Recording()->SampleCounts[1], 300);
    EXPECT_TRUE(QDir(cwd.path()).entryList(QDir::Files).isEmpty());

    // A failed download (the logger silent) leaves the threads as they were too.
    ui.Clear();
    ASSERT_TRUE(sim->fault(Slave, "silence"));
    Collect("Logger");
    EXPECT_EQ(ui.MessageTexts().size(), 1u);  // the window's "Erro na leitura ..." warning
    EXPECT_EQ(window->FileWindowCount, 1);
    ExpectThreadsBack();
}

// The program's current folder removed: the day's file cannot be made there. The message names it
// in the program's words, the memory is kept with its warning, the recording read stays in its
// window and the progress leaves.
TEST_F(CollectWindowTest, EraseWithTheCurrentFolderRemovedKeepsTheMemoryAndTheWindow) {
    const QString gone = cwd.filePath("gone");
    ASSERT_TRUE(QDir().mkdir(gone));
    ASSERT_TRUE(QDir::setCurrent(gone));
    ASSERT_TRUE(QDir().rmdir(gone));
    ASSERT_TRUE(sim->setRegisters(Slave, LoggerReg::Erase, {5}));
    Collect("Logger", true);
    const std::vector<QString> messages = ui.MessageTexts();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8("não foi apagada"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].startsWith(QString::fromUtf8("Não foi possível criar o arquivo de coleta \"") + Today() +
                                       ".hst\": "))
        << messages[1].toStdString();
    EXPECT_NE(EraseRegister(), 0);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(Dialog().isVisible());
    ExpectThreadsBack();
    auto* chart = dynamic_cast<FileChartWindow*>(window->ActiveChildWidget());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Recording()->SampleCounts[1], 300);
}

// An error thrown while the download runs (here by the warning that the memory was not erased)
// ends it on every count: the error is told, the progress leaves, no empty chart window stays, the
// threads are back and "Coletar Dados" stays open with its buttons.
TEST_F(CollectWindowTest, AnErrorThrownDuringTheDownloadLeavesNoProgressAndNoEmptyWindow) {
    struct ThrowingWarning {
        std::function<void(const std::string&)> kept = ClassicCollectEnvironment().Warn;
        ThrowingWarning() {
            ClassicCollectEnvironment().Warn = [](const std::string&) { throw std::runtime_error("Aviso perdido"); };
        }
        ~ThrowingWarning() { ClassicCollectEnvironment().Warn = kept; }
    } const throwing;
    Dialog().SetSaveFolder(cwd.filePath("no/such/folder").toStdString());
    ASSERT_TRUE(sim->setRegisters(Slave, LoggerReg::Erase, {5}));
    Collect("Logger", true);
    const std::vector<QString> messages = ui.MessageTexts();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Aviso perdido.");
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(window->FileWindowCount, 0);
    EXPECT_TRUE(EventuallyWithEvents([&] { return window->mdiArea()->subWindowList().isEmpty(); }));
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_TRUE(Dialog().ButtonCollect->isEnabled());
    EXPECT_NE(EraseRegister(), 0);
    ExpectThreadsBack();
}

// The collect dialog is window-modal, as the menu opens it, and the logger slow. The progress
// dialog shows above it and takes a click on its Cancel, delivered as the window system delivers it
// (a blocked window drops it): the download stops, nothing is saved, the memory is not erased.
TEST_F(CollectWindowTest, CancelOnTheProgressAboveTheModalDialogStopsASlowDownload) {
    bool onTop = false;
    CollectSlowlyWithErase([&](QWindow& shown) {
        onTop = shown.transientParent() == Dialog().windowHandle();
        QTest::mouseClick(&shown, Qt::LeftButton, Qt::NoModifier, progress->BtCancel->geometry().center());
    });
    EXPECT_TRUE(onTop);
    ExpectCancelled();
}

// Esc while the download runs: "Coletar Dados", whose buttons the download disables, stays open
// under it; on the progress Esc is its Cancel, and the progress stays until the download ends.
TEST_F(CollectWindowTest, EscDuringASlowDownloadLeavesTheDialogOpenAndCancelsOnTheProgress) {
    bool collectOpen = false;
    bool progressOpen = false;
    CollectSlowlyWithErase([&](QWindow& shown) {
        QTest::keyClick(Dialog().windowHandle(), Qt::Key_Escape);
        collectOpen = Dialog().isVisible();
        QTest::keyClick(&shown, Qt::Key_Escape);
        progressOpen = progress->isVisible();
    });
    EXPECT_TRUE(collectOpen);
    EXPECT_TRUE(progressOpen);
    ExpectCancelled();
}

TEST_F(CollectWindowTest, NewerLoggerHidesTheEraseBoxAndGetsItsOwnDialog) {
    Dialog().show();
    Dialog().ComboDevName->setCurrentIndex(Dialog().ComboDevName->findText("Novo"));
    EXPECT_EQ(Dialog().PanelDev->text(), "Vireon(Sulmara)");
    EXPECT_FALSE(Dialog().ckEraseAcquis->isVisible());
    ASSERT_TRUE(OpenSerialLink(Com, static_cast<int16_t>(57600)));
    bool linkClosedMeanwhile = false;
    QString shown;
    QObject timerScope;  // the timer never outlives the locals it captures
    QTimer::singleShot(0, &timerScope, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        linkClosedMeanwhile = !DDM_IfDriverExist();
        if (modal) {
            shown = modal->metaObject()->className();
            modal->close();
        }
    });
    Dialog().ButtonCollect->click();
    EXPECT_EQ(shown, "TFormTelaColetaNovoVireon");
    EXPECT_TRUE(linkClosedMeanwhile);
    EXPECT_TRUE(DDM_IfDriverExist());  // opened again afterwards
    EXPECT_FALSE(Dialog().isVisible());
    ExpectThreadsBack();
}

std::uintmax_t SizeOf(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// A monitoring window's recorder writes through the program's history thread while the user
// collects; its file keeps growing after a collect and after a failed one.
TEST_F(CollectWindowTest, ALiveRecordingGoesOnAfterACollectAndAfterAFailedOne) {
    QTemporaryDir live;
    const std::string path = live.filePath("live.hst").toStdString();
    LiveRecording recording("Dev1", 21.5f, path);
    ASSERT_TRUE(Eventually([&] { return SizeOf(path) > 0; }));

    Collect("Logger");
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{SavedText});
    recording.ReadAgain();  // the collect paused acquisition: the next polling pass reads the device
    const auto afterCollect = SizeOf(path);
    EXPECT_TRUE(Eventually([&] { return SizeOf(path) > afterCollect; }));

    ui.Clear();
    ASSERT_TRUE(sim->fault(Slave, "silence"));
    Collect("Logger");
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
    recording.ReadAgain();
    const auto afterFailure = SizeOf(path);
    EXPECT_TRUE(Eventually([&] { return SizeOf(path) > afterFailure; }));
    DeviceListLock lock;
    EXPECT_TRUE(recording.Recorder()->IsRecording());
}

// Words of the stand-in library's last call that starts with `prefix`.
std::vector<std::string> LastCall(const SimulatedLogger& logger, const std::string& prefix) {
    std::vector<std::string> words;
    for (const std::string& call : logger.Calls())
        if (call.rfind(prefix, 0) == 0) {
            words.clear();
            std::istringstream in(call);
            for (std::string w; in >> w;)
                words.push_back(w);
        }
    return words;
}

TEST_F(CollectWindowTest, NewerLoggerDownloadsOverSerialAndTcpAndItsFilesOpen) {
    SimulatedLogger logger("serial;4711\nfirmware;105\nmemory;flash\nblock;C1;C2\n"
                           "2024/03/01 10:00:00.000;0;1;2\n2024/03/01 10:00:01.000;0;3;4\n");
    DevsimProcess tcpPeer(DevsimProcess::Options().tcpOnly());
    ASSERT_TRUE(tcpPeer.running()) << tcpPeer.error();
    int files = 0;
    for (const bool tcp : {false, true}) {
        SCOPED_TRACE(tcp ? "tcp" : "serial");
        StoreSettings(tcp);
        window->Comm().FormAdvance->TcpPort = std::to_string(tcpPeer.tcpPort());  // as the advanced settings set it
        const std::string file = cwd.filePath(QString("novo%1").arg(files)).toStdString();
        // The user downloads, ticks the first channel, saves one file and closes the dialog.
        QObject timerScope;  // the timer never outlives the locals it captures
        QTimer::singleShot(0, &timerScope, [&] {
            auto* dialog = qobject_cast<TFormTelaColetaNovoVireon*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->CollectInterface().SetPause([](int) {});
            dialog->BitBtn1Click();
            ASSERT_GT(dialog->CheckListBox1->count(), 0);
            dialog->CheckListBox1->item(0)->setCheckState(Qt::Checked);
            ui.AnswerSaveFile(Ui::FileAnswer{QString::fromStdString(file), 1});
            ui.AnswerQuestion(Ui::Answer::No);
            dialog->BitBtn4Click();
        });
        ui.Clear();
        Collect("Novo");
        EXPECT_TRUE(ui.MessageTexts().empty());
        EXPECT_TRUE(DDM_IfDriverExist());  // the link opened again afterwards
        ++files;
        EXPECT_EQ(window->FileWindowCount, files);
        EXPECT_EQ(window->ActiveChildWidget()->windowTitle().toStdString(), file + ".hst");
        ExpectThreadsBack();
    }
    const std::vector<std::string> serial = LastCall(logger, "ConnectSerial");
    ASSERT_GE(serial.size(), 6u);
    EXPECT_EQ(serial[1], "17");     // the COM number
    EXPECT_EQ(serial[2], "57600");  // baud
    EXPECT_EQ(serial[5], "7");      // slave address
    const std::vector<std::string> tcp = LastCall(logger, "ConnectEthernet");
    ASSERT_GE(tcp.size(), 6u);
    EXPECT_EQ(tcp[1], "127.0.0.1");
    EXPECT_EQ(tcp[2], std::to_string(tcpPeer.tcpPort()));
    EXPECT_EQ(tcp[5], "7");
}

TEST_F(CollectWindowTest, CollectedFilesOpenInListOrder) {
    QTemporaryDir files;
    std::vector<std::string> paths;
    for (const char* name : {"a.hst", "b.hst"}) {
        paths.push_back(files.filePath(name).toStdString());
        ASSERT_TRUE(synthetic::Write(synthetic::Recording(2, 20, false), paths.back(), GenerationCurrent));
    }
    window->OpenCollectedFiles(paths);
    EXPECT_EQ(window->FileWindowCount, 2);
    EXPECT_EQ(window->ActiveChildWidget()->windowTitle().toStdString(), paths[1]);
}

}  // namespace
}  // namespace collect_window
