#pragma once

// The collect dialog of the running program against devsim's classic logger on a pseudo-terminal:
// the stored communication settings name the port, the device table the loggers.

#include "classic_logger_image.h"
#include "devsim_process.h"
#include "main/device/cancel_flag.h"
#include "main/device/comm_settings.h"
#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/modbus.h"
#include "main/device/plugin_loader.h"
#include "main/history/logger_registers.h"
#include "main/shell/forms/logger_tools.h"
#include "main/shell/forms/ucollect.h"
#include "main/shell/forms/umain.h"
#include "main/shell/forms/uprogress.h"
#include "platform/port_catalog.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QProgressBar>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace collect_window {

constexpr int Com = 17;
constexpr int Slave = 4;

class CollectWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPluginFolder(PLOTMIRA_PLUGIN_DIR);
        image.SetBaseInterval(0, 1, 0, 0);
        image.SetChannel(0, 1, 20, "T1", "C");
        image.SetChannel(1, 1, 20, "T2", "C");
        image.SetMemorySize(8192);
        image.BeginAcquisition({2026, 5, 20, 7, 5, 0, 0}, false);
        image.AddTicks(300, [](int ch, int i) { return static_cast<int16_t>(ch * 100 + i % 50); });
        sim = std::make_unique<DevsimProcess>(
            DevsimProcess::Options().slave(Slave, image.RegisterMapText()).memory(image.MemoryImageBytes()));
        ASSERT_TRUE(sim->running()) << sim->error();
        ASSERT_TRUE(PortCatalog().assign(Com, sim->ptyPath()));

        StoreSettings(false);

        QDir::setCurrent(cwd.path());
        window = std::make_unique<TFormMain>();
        window->AcquisitionWaitLimit = std::chrono::milliseconds(2000);
        window->Comm().FormConfigure->SetPortLister([] { return std::vector<std::string>{"COM17"}; });
        window->show();
        progress = std::make_unique<TFormProgress>(g_CancelFlag, window.get());
        tools = std::make_unique<LoggerTools>(*window, window->Link(), window->Comm(), *progress);
        // A monitoring window records live: the collect hands the acquisition back to it.
        window->MonitorWindowCount = 1;
        window->HandOver.SetActive(true);
    }
    void TearDown() override {
        CloseSerialLink();
        tools.reset();
        progress.reset();
        window->MonitorWindowCount = 0;
        window.reset();
        QDir::setCurrent(startDir);
    }

    // Serial on COM17 at 57600 baud, or Modbus TCP to 127.0.0.1.
    static void StoreSettings(bool tcp) {
        CommSettingsRecord record;
        record.Protocolo = tcp ? 1 : 0;
        record.Port = tcp ? 0 : 1;  // "COM17" after the "Modbus TCP" entry
        record.Baud = tcp ? "127.0.0.1" : "57600";
        record.Timeout = 300;
        record.Rows[0] = {"4", "Vireon", "Logger"};
        record.Rows[1] = {"3", "w571", "Forno"};
        record.Rows[2] = {"7", "Vireon(Sulmara)", "Novo"};
        ASSERT_TRUE(WriteCommSettings(record));
    }
    TFormCollect& Dialog() { return *tools->FormCollect(); }
    // Shows the dialog, picks the label and presses Collect.
    void Collect(const QString& label, bool erase = false) {
        Dialog().show();
        Dialog().ComboDevName->setCurrentIndex(Dialog().ComboDevName->findText(label));
        Dialog().ckEraseAcquis->setChecked(erase);
        Dialog().ButtonCollect->click();
    }
    QString Today() const {
        return QString::fromStdString(CollectBaseName("Coleta", DelphiTime::Now()));
    }
    QString Saved(const QString& suffix = {}) const { return cwd.filePath(Today() + suffix + ".hst"); }
    int EraseRegister() { return sim->registers(Slave, LoggerReg::Erase).at(0); }
    void ExpectThreadsBack() {
        EXPECT_TRUE(window->HandOver.GetActive());
        EXPECT_FALSE(HistoryGate().IsHeld());
    }

    // A collect with erase from the window-modal dialog, as the menu opens it, of a larger memory
    // from a slow logger; `whileBlocksRead` runs once while the memory blocks are read, with the
    // progress dialog's window.
    void CollectSlowlyWithErase(const std::function<void(QWindow&)>& whileBlocksRead) {
        ClassicLoggerImage large = image;
        large.SetMemorySize(20000);
        large.AddTicks(5000, [](int ch, int i) { return static_cast<int16_t>(ch * 100 + i % 50); });
        ASSERT_TRUE(sim->loadMap(Slave, large.RegisterMapText()));
        ASSERT_TRUE(sim->loadMemory(Slave, large.MemoryImageBytes()));
        ASSERT_TRUE(sim->setRegisters(Slave, LoggerReg::Erase, {5}));
        ASSERT_TRUE(sim->fault(Slave, "delay 20"));  // late, well inside the link's time-out

        bool ran = false;
        QObject timerScope;  // the timer never outlives the locals it captures
        auto* poll = new QTimer(&timerScope);
        QObject::connect(poll, &QTimer::timeout, &timerScope, [&] {
            QWindow* shown = progress->windowHandle();
            // The bar starts at 1 with the memory blocks and stands at 100 after the configuration.
            const int bar = progress->ProgressBar->value();
            const bool blocksRead = progress->LabelColl->text().startsWith("Coletando") && bar > 1 && bar < 100;
            if (ran || !progress->isVisible() || !shown || !blocksRead)
                return;  // done already, or the first memory block not read yet
            ran = true;
            whileBlocksRead(*shown);
        });
        poll->start(0);
        Dialog().open();
        ASSERT_EQ(Dialog().windowModality(), Qt::WindowModal);
        Dialog().ComboDevName->setCurrentIndex(Dialog().ComboDevName->findText("Logger"));
        Dialog().ckEraseAcquis->setChecked(true);
        Dialog().ButtonCollect->click();
        EXPECT_TRUE(ran) << "the memory blocks were read";
    }
    // The download stopped before its end: nothing saved, the memory kept, both dialogs closed.
    void ExpectCancelled() {
        size_t blockReads = 0;
        for (const DevsimProcess::Bytes& request : sim->requests())
            blockReads += request.size() > 1 && request[1] == 114 ? 1 : 0;
        EXPECT_LT(blockReads, 6u) << "the memory's six blocks were not all read";
        EXPECT_TRUE(ui.MessageTexts().empty());  // a cancel has no message, and nothing was saved
        EXPECT_EQ(window->FileWindowCount, 0);
        EXPECT_TRUE(QDir(cwd.path()).entryList(QDir::Files).isEmpty());
        EXPECT_NE(EraseRegister(), 0);
        EXPECT_FALSE(Dialog().isVisible());
        EXPECT_FALSE(progress->isVisible());
        EXPECT_EQ(progress->parentWidget(), window.get());
        ExpectThreadsBack();
    }

    TempHome home;
    ScriptedUiScope ui;
    QTemporaryDir cwd;
    QString startDir = QDir::currentPath();
    ClassicLoggerImage image;
    std::unique_ptr<DevsimProcess> sim;
    std::unique_ptr<TFormMain> window;
    std::unique_ptr<TFormProgress> progress;
    std::unique_ptr<LoggerTools> tools;
};

}  // namespace collect_window
