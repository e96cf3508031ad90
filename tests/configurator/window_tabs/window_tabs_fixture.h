#pragma once

// The configurator's main window shown against a simulated logger on COM1 (the port of first-start
// settings), with the scripted Ui service: the tabs are driven through their own widgets.

#include "classic_logger_image.h"
#include "configurator/forms/udlgcomm.h"
#include "configurator/forms/umain.h"
#include "configurator/forms/uproglog.h"
#include "devsim_process.h"
#include "eventually.h"
#include "main/device/logger_register_map.h"
#include "platform/port_catalog.h"
#include "platform/ui/poll_timer.h"
#include "scripted_ui_scope.h"
#include "shots.h"
#include "temp_home.h"
#include "tests/configurator/shown_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace window_tabs {

using namespace vironde;
namespace R = LoggerReg;

constexpr int Com = 1;
constexpr int Slave = 1;

// The requests in devsim's log are Modbus RTU frames: slave, function, then 16-bit words (for reads
// and one-register writes: the register, then the count or the value).
inline int RequestWord(const DevsimProcess::Bytes& r, std::size_t at) { return r[at] << 8 | r[at + 1]; }

constexpr int AnyRegister = -1;
constexpr int AnyCount = -1;

// A read of `count` registers from `first`.
inline bool IsReadOf(const DevsimProcess::Bytes& r, int first, int count = AnyCount)
{
    return r.size() >= 6 && r[1] == 0x03 && RequestWord(r, 2) == first && (count == AnyCount || RequestWord(r, 4) == count);
}

// A write of one register, `reg`.
inline bool IsWriteOf(const DevsimProcess::Bytes& r, int reg = AnyRegister)
{
    return r.size() >= 6 && r[1] == 0x06 && (reg == AnyRegister || RequestWord(r, 2) == reg);
}

// Firmware 2.30. Channel 1 a 4-20 mA input (type 18) with two decimals, scale 0.00 .. 50.00, live
// 12.34; channel 2 a thermocouple K, live 412; offsets of family 18 of channel 1: 17.
inline std::string LoggerMap()
{
    ClassicLoggerImage image;
    image.SetRegister(R::Identity, R::ClassicIdentity);
    image.SetFirmware(230);
    image.SetSerial(12, 345);
    image.SetTitle("Estufa");
    image.SetChannel(0, 1, 18, "PRESSAO", "bar");
    image.SetChannel(1, 1, 1, "FORNO");
    image.SetRegister(R::DecimalBits, 0x0002);
    image.SetRegister(R::Limits + 0, 0);
    image.SetRegister(R::Limits + 1, 5000);
    image.SetRegister(R::LiveValues + 0, 1234);
    image.SetRegister(R::LiveValues + 1, 412);
    image.SetRegister(R::MainsFrequency, 60);
    image.SetMemorySize(296608);
    for (int c = 2; c < ClassicLoggerImage::Channels; ++c)
        image.SetRegister(R::Multipliers + c, 1);
    std::vector<uint16_t> words(76, 0);
    words[12] = 17;
    image.SetCalibration(words);
    return image.RegisterMapText();
}

inline QString U(const char* text) { return QString::fromUtf8(text); }

// Replaces an edit's text by typing, as a user does.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

class WindowTabs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim_.running()) << sim_.error();
        ASSERT_TRUE(PortCatalog().assign(Com, sim_.ptyPath()));
    }
    void TearDown() override
    {
        if (window_)
            window_->hide();
    }
    // Shows the window and waits until its first reading is over.
    void ShowWindow()
    {
        window_ = std::make_unique<TFormMain>(progress_, progLog_, std::nullopt);
        ASSERT_TRUE(ShowUntilRead(*window_));
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    TFormMain& W() { return *window_; }
    // The requests of function 6 (write one register) since the log was cleared: register, value.
    std::vector<std::pair<int, int>> Writes() const
    {
        std::vector<std::pair<int, int>> writes;
        for (const DevsimProcess::Bytes& r : sim_.requests())
            if (IsWriteOf(r))
                writes.emplace_back(RequestWord(r, 2), RequestWord(r, 4));
        return writes;
    }
    int Register(int reg) { return sim_.registers(Slave, reg).at(0); }

    TempHome home_;
    ScriptedUiScope ui_;
    DevsimProcess sim_{DevsimProcess::Options().slave(Slave, LoggerMap())};
    TFormDlgComm progress_;
    TFormProgLog progLog_{nullptr};
    std::unique_ptr<TFormMain> window_;
};

}  // namespace window_tabs
