/*
 * Exercises SerialPort against a pseudo-terminal standing in for an instrument. The tests cover
 * read time-outs built from an inter-byte interval, a per-byte multiplier and a constant, plus
 * purging, RTS, draining, line settings, exclusive opening and hang-up. The fixture opens the pair
 * and puts the slave side in raw mode. openPort opens and configures the port, then sets its
 * time-outs; each test then drives the master side with send and receive.
 */
#include "platform/serial_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <pty.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono;
using Bytes = std::vector<std::uint8_t>;

// A pseudo-terminal pair: the port under test opens the slave side by its path; the test plays the
// instrument on the master side. The fixture keeps its own slave descriptor so the pair lives on
// while the port is closed and reopened.
class SerialPortOnPty : public ::testing::Test {
protected:
    void SetUp() override {
        // cfmakeraw turns off echo and line editing, so bytes pass between the two ends unchanged.
        ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        termios tio{};
        ::tcgetattr(slave_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(slave_, TCSANOW, &tio);
        path_ = ::ttyname(slave_);
    }
    void TearDown() override {
        port_.close();
        if (master_ >= 0)
            ::close(master_);
        ::close(slave_);
    }

    void send(const Bytes& bytes) { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

    // Collects up to n bytes from the master side, giving up after five seconds. The result is
    // shorter than n if the port sent less.
    Bytes receive(std::size_t n) {
        Bytes out(n);
        std::size_t got = 0;
        const auto until = steady_clock::now() + seconds(5);
        while (got < n && steady_clock::now() < until) {
            const ssize_t r = ::read(master_, out.data() + got, n - got);
            if (r > 0)
                got += std::size_t(r);
        }
        out.resize(got);
        return out;
    }

    // Opens at 9600 baud with no parity and one stop bit. The time-outs are applied after
    // configure.
    void openPort(const SerialTimeouts& t) {
        ASSERT_TRUE(port_.open(path_)) << port_.lastError();
        ASSERT_TRUE(port_.configure(9600, SerialParity::None, 1));
        port_.setTimeouts(t);
    }

    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    SerialPort port_;
};

milliseconds since(steady_clock::time_point t0) { return duration_cast<milliseconds>(steady_clock::now() - t0); }

// Total time-out is multiplier × requested bytes + constant: 2 × 10 + 100 = 120 ms. With no byte
// arriving, the 20 ms interval never starts, so the read waits the full 120 ms.
TEST_F(SerialPortOnPty, ReadOfSilentLineWaitsTheWholeTotalTimeoutIntervalNeverStartsBeforeFirstByte) {
    openPort({.readIntervalMs = 20, .readTotalMultiplierMs = 2, .readTotalConstantMs = 100});
    Bytes buf(10);
    const auto t0 = steady_clock::now();
    EXPECT_EQ(port_.read(buf.data(), buf.size()), 0u);
    EXPECT_GE(since(t0), milliseconds(2 * 10 + 100));
}

TEST_F(SerialPortOnPty, SilentLineStillWaitsWhenAnotherHolderOfTheTtySetVmin0) {
    openPort({.readIntervalMs = 20, .readTotalMultiplierMs = 0, .readTotalConstantMs = 100});
    termios tio{};
    ::tcgetattr(slave_, &tio);
    // Simulates another holder of the same tty changing VMIN. The port's wait must still come out
    // at the 100 ms constant.
    tio.c_cc[VMIN] = 0;
    ::tcsetattr(slave_, TCSANOW, &tio);
    Bytes buf(4);
    const auto t0 = steady_clock::now();
    EXPECT_EQ(port_.read(buf.data(), buf.size()), 0u);
    EXPECT_GE(since(t0), milliseconds(100));
    send({1, 2, 3, 4});
    EXPECT_EQ(port_.read(buf.data(), buf.size()), 4u);
}

TEST_F(SerialPortOnPty, QuietGapLongerThanIntervalEndsTheReadEarly) {
    // The 400 ms gap exceeds the 50 ms interval, so the read ends after the first three bytes,
    // long before the 10 s total.
    openPort({.readIntervalMs = 50, .readTotalMultiplierMs = 0, .readTotalConstantMs = 10000});
    std::thread instrument([this] {
        send({1, 2, 3});
        std::this_thread::sleep_for(milliseconds(400));
        send({4, 5, 6});
    });
    Bytes buf(10);
    const auto t0 = steady_clock::now();
    const std::size_t got = port_.read(buf.data(), buf.size());
    const auto took = since(t0);
    instrument.join();
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + got), (Bytes{1, 2, 3}));
    EXPECT_LT(took, milliseconds(5000));
    // The bytes after the gap wait for the next read.
    EXPECT_EQ(port_.read(buf.data(), 3), 3u);
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 3), (Bytes{4, 5, 6}));
}

TEST_F(SerialPortOnPty, ReadEndsAsSoonAsAllBytesArrived) {
    // Interval 0 sets no gap limit. The read ends as soon as the four requested bytes fill the
    // buffer.
    openPort({.readIntervalMs = 0, .readTotalMultiplierMs = 0, .readTotalConstantMs = 10000});
    send({9, 8, 7, 6});
    Bytes buf(4);
    const auto t0 = steady_clock::now();
    EXPECT_EQ(port_.read(buf.data(), 4), 4u);
    EXPECT_LT(since(t0), milliseconds(5000));
    EXPECT_EQ(buf, (Bytes{9, 8, 7, 6}));
}

TEST_F(SerialPortOnPty, TotalTimeoutBoundsAReadEvenWhileBytesKeepComing) {
    // Bytes arrive every 10 ms, well inside the 1000 ms interval, so only the 200 ms total can end
    // the read. That leaves the count below the 300 bytes the writer would send.
    openPort({.readIntervalMs = 1000, .readTotalMultiplierMs = 0, .readTotalConstantMs = 200});
    std::atomic<bool> stop{false};
    std::thread instrument([this, &stop] {
        for (int i = 0; i < 300 && !stop; ++i) {
            const std::uint8_t b = 0x55;
            (void)::write(master_, &b, 1);
            std::this_thread::sleep_for(milliseconds(10));
        }
    });
    Bytes buf(1000);
    const auto t0 = steady_clock::now();
    const std::size_t got = port_.read(buf.data(), buf.size());
    const auto took = since(t0);
    stop = true;
    instrument.join();
    EXPECT_GT(got, 0u);
    EXPECT_LT(got, 300u);
    EXPECT_GE(took, milliseconds(200));
    EXPECT_LT(took, milliseconds(2500));
}

TEST_F(SerialPortOnPty, ReturnImmediatelySettingGivesWhatIsWaiting) {
    // With this setting the read returns at once: 0 when nothing is buffered, otherwise what is
    // waiting.
    openPort({.readIntervalMs = SerialTimeouts::kReadReturnImmediately});
    Bytes buf(8);
    EXPECT_EQ(port_.read(buf.data(), buf.size()), 0u);
    send({1, 2});
    std::this_thread::sleep_for(milliseconds(20));
    EXPECT_EQ(port_.read(buf.data(), buf.size()), 2u);
}

// Follows the transmit order of a half-duplex line: clear both queues, raise RTS, write, wait
// until the output has drained, then drop RTS.
TEST_F(SerialPortOnPty, WrittenFrameReachesTheOtherEndAfterRtsPurgeAndDrain) {
    openPort({.readIntervalMs = 20, .readTotalMultiplierMs = 2, .readTotalConstantMs = 50});
    const Bytes frame{0x01, 0x03, 0x00, 0x00, 0x00, 0x02, 0xC4, 0x0B};
    EXPECT_TRUE(port_.purge(SerialPort::PurgeOutput));
    EXPECT_TRUE(port_.purge(SerialPort::PurgeInput));
    EXPECT_TRUE(port_.setRts(true));
    EXPECT_EQ(port_.write(frame.data(), frame.size()), frame.size());
    EXPECT_TRUE(port_.waitTxEmpty(5000));
    EXPECT_TRUE(port_.setRts(false));
    EXPECT_EQ(receive(frame.size()), frame);
}

TEST_F(SerialPortOnPty, PurgeDropsBytesWaitingInTheInputQueue) {
    openPort({.readIntervalMs = SerialTimeouts::kReadReturnImmediately});
    send({1, 2, 3});
    std::this_thread::sleep_for(milliseconds(20));
    // With no argument, purge empties the input queue, so the three bytes already received are
    // gone.
    EXPECT_TRUE(port_.purge());
    Bytes buf(3);
    EXPECT_EQ(port_.read(buf.data(), 3), 0u);
}

TEST_F(SerialPortOnPty, LineSettingsReachTheDevice) {
    struct Case {
        int baud;
        SerialParity parity;
        int stopBits;
        speed_t speed;
    };
    ASSERT_TRUE(port_.open(path_));
    // Each case pairs a requested baud with the termios speed constant expected on the slave side.
    for (const Case& c : {Case{9600, SerialParity::None, 1, B9600}, Case{19200, SerialParity::Even, 2, B19200},
                          Case{57600, SerialParity::None, 2, B57600},
                          Case{115200, SerialParity::Odd, 1, B115200}}) {
        ASSERT_TRUE(port_.configure(c.baud, c.parity, c.stopBits)) << c.baud;
        termios tio{};
        ASSERT_EQ(::tcgetattr(slave_, &tio), 0);
        EXPECT_EQ(::cfgetospeed(&tio), c.speed);
        // Data bits are always eight, whatever parity is asked for.
        EXPECT_EQ((tio.c_cflag & CSIZE), tcflag_t(CS8));
        // A pseudo-terminal keeps no parity setting; real ports get PARENB/PARODD.
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.stopBits == 2);
        // Software flow control must be off, or XON/XOFF bytes in binary frames would be
        // swallowed.
        EXPECT_EQ((tio.c_iflag & (IXON | IXOFF)), tcflag_t(0));
    }
    // An unsupported baud rate and three stop bits are both refused.
    EXPECT_FALSE(port_.configure(12345, SerialParity::None, 1));
    EXPECT_FALSE(port_.configure(9600, SerialParity::None, 3));
}

TEST_F(SerialPortOnPty, PortIsUnsharedWhileOpenAndFreeAgainAfterClose) {
    ASSERT_TRUE(port_.open(path_));
    SerialPort second;
    // The second open fails while the first holds the device, and the port stays closed.
    EXPECT_FALSE(second.open(path_));
    EXPECT_FALSE(second.isOpen());
    port_.close();
    // Closing twice is harmless.
    port_.close();
    EXPECT_FALSE(port_.isOpen());
    EXPECT_TRUE(second.open(path_)) << second.lastError();
}

TEST_F(SerialPortOnPty, ReadReturnsWhenTheOtherEndHangsUp) {
    // Closing the master hangs up the slave, which must end the read with 0 instead of blocking
    // forever.
    openPort({});  // no time-outs at all: only the hang-up can end this read
    ::close(master_);
    // Marked closed so TearDown does not close the descriptor a second time.
    master_ = -1;
    Bytes buf(4);
    EXPECT_EQ(port_.read(buf.data(), buf.size()), 0u);
}

// A port that failed to open returns false or 0 from every call, and closing it is harmless.
TEST(SerialPortClosed, EveryOperationFailsWithoutTouchingAnything) {
    SerialPort port;
    std::uint8_t b = 0;
    EXPECT_FALSE(port.open("/nonexistent/tty"));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.read(&b, 1), 0u);
    EXPECT_EQ(port.write(&b, 1), 0u);
    EXPECT_FALSE(port.setRts(true));
    EXPECT_FALSE(port.purge());
    EXPECT_FALSE(port.waitTxEmpty(10));
    port.close();
}

}  // namespace
