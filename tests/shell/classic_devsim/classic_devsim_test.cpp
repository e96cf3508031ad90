// The classic logger download end to end: the serial master on a pseudo-terminal against devsim
// serving a logger whose memory image was built from a known set of samples.

#include "classic_image_checks.h"
#include "classic_logger_image.h"
#include "devsim_process.h"
#include "main/device/cancel_flag.h"
#include "main/device/modbus.h"
#include "main/device/serial_logger_link.h"
#include "main/history/classic_collect.h"
#include "main/history/logger_download.h"
#include "main/shell/classic_collect_setup.h"
#include "platform/port_catalog.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A fixed month is passed to the job and to the checks, so the expected dates do not depend on the
// day the test runs.
constexpr CalendarMonth Today{2026, 6};
// Port number that PortCatalog maps onto devsim's pseudo-terminal; Slave is the bus address devsim
// answers as.
constexpr int Com = 11;
constexpr int Slave = 4;

// For example, channel 3 at tick 600 gives 4·1000 + 100 + 1 = 4101. Values repeat every 500 ticks
// and run from (channel+1)·1000+1 to (channel+1)·1000+500, so they are never 0.
int16_t Sample(int channel, int index) { return static_cast<int16_t>((channel + 1) * 1000 + index % 500 + 1); }

// Cancels the download once the bar shows the second block done.
class CancelAtBar : public DownloadProgress {
public:
    explicit CancelAtBar(int bar) : bar_(bar) {}
    void Show(const std::string&, const std::string&) override {}
    void SetLabel(const std::string&) override {}
    // The flag is set only when `percent` equals `bar_` exactly; a bar that skips that value never
    // cancels.
    void SetBar(int percent) override {
        if (percent == bar_)
            g_CancelFlag = true;
    }
    void Hide() override {}

private:
    int bar_;
};

class ClassicDevsim : public ::testing::Test {
protected:
    // The channel indexes 0, 3 and 7 become the recording's indexes: the first test reads Tags[3]
    // as "RH".
    ClassicDevsim() {
        image.SetBaseInterval(0, 1, 0, 0);
        image.SetChannel(0, 1, 20, "T1", "C");
        image.SetChannel(3, 2, 8, "RH", "%");
        image.SetChannel(7, 5, 20, "P", "bar");
    }
    // Runs before the members are destroyed and also covers tests that a failed ASSERT ended
    // early.
    ~ClassicDevsim() override { CloseSerialLink(); }

    // Starts devsim with the image and opens the serial link to it.
    void Serve() {
        // The register map and the memory bytes are passed as they stand at this point, so tests
        // build the image before calling Serve. The ASSERTs below return only from Serve, and the
        // test body then carries on.
        sim = std::make_unique<DevsimProcess>(
            DevsimProcess::Options().slave(Slave, image.RegisterMapText()).memory(image.MemoryImageBytes()));
        ASSERT_TRUE(sim->running()) << sim->error();
        ASSERT_TRUE(PortCatalog().assign(Com, sim->ptyPath()));
        ASSERT_TRUE(OpenSerialLink(Com, static_cast<int16_t>(57600)));
        link = OpenLoggerLink(Slave, 3);
        ASSERT_TRUE(link);
        job.Link = link.get();
        job.Today = Today;
    }
    // Every acquisition after the first is marked as a continuation (a > 0). Acquisition a gets
    // ticks + 17·a samples; Acquire(5, 600) thus writes 600, 617, 634, 651 and 668 ticks.
    void Acquire(int acquisitions, int ticks) {
        for (int a = 0; a < acquisitions; ++a) {
            image.BeginAcquisition({2026, 5, 20 + a, 7 + a, 5, 0, a == 0 ? 0 : 3}, a > 0);
            image.AddTicks(ticks + 17 * a, Sample);
        }
    }
    // Counts the logged requests whose byte after the address is 114, which the tests take as
    // memory-block reads. The size check keeps one-byte requests from being indexed.
    size_t MemoryRequests() const {
        size_t n = 0;
        for (const auto& request : sim->requests())
            n += request.size() > 1 && request[1] == 114;
        return n;
    }

    TempHome home;
    ClassicLoggerImage image;
    std::unique_ptr<DevsimProcess> sim;
    std::unique_ptr<LoggerLink> link;
    // Serve fills in Link and Today; the tests set the remaining options themselves.
    LoggerDownloadJob job;
    CDevice recording{DEV_ID{}};
};

}  // namespace

// The memory is too small for the five acquisitions, so it wraps; two block reads are enough for
// it.
TEST_F(ClassicDevsim, WrappedMemoryWithSeveralAcquisitionsGivesExactlyTheirSamples) {
    image.SetMemorySize(3000);
    Acquire(5, 600);
    ASSERT_TRUE(image.Wrapped());
    Serve();
    ASSERT_EQ(DownloadLoggerMemory(&recording, job), DownloadOk);
    EXPECT_TRUE(RecordingMatchesImage(recording, image, Today));
    EXPECT_EQ(recording.Tags[3], "RH");
    EXPECT_EQ(MemoryRequests(), 2u);
}

// At save time the erase register must read 15 and the recording must already hold samples; after
// the download it is back to 0. Blocks hold 2048 words, so, for example, 4100 words written take
// 4100/2048 + 1 = 3 reads.
TEST_F(ClassicDevsim, UnwrappedMemoryIsReadUpToThePointerAndErasedAfterTheSave) {
    image.SetMemorySize(8192);
    Acquire(3, 900);
    Serve();
    job.EraseAfterCollect = true;
    bool saved = false;
    job.SaveBeforeErase = [&](const CDevice& r) {
        saved = sim->registers(Slave, LoggerReg::Erase)[0] == 15 && r.SampleCounts[0] > 0;
        return saved;
    };
    ASSERT_EQ(DownloadLoggerMemory(&recording, job), DownloadOk);
    EXPECT_TRUE(RecordingMatchesImage(recording, image, Today));
    EXPECT_TRUE(saved);
    EXPECT_EQ(sim->registers(Slave, LoggerReg::Erase)[0], 0);
    EXPECT_EQ(MemoryRequests(), image.WordsWritten() / 2048 + 1);
}

TEST_F(ClassicDevsim, ClockPositionBeyondThePointerIsADamagedMemory) {
    image.SetMemorySize(2048);
    Acquire(2, 1500);
    Serve();
    // Ten words past the write pointer, split into high and low 16-bit registers: for example,
    // 70000 becomes 1 and 4464.
    const uint32_t beyond = image.WordsWritten() + 10;
    ASSERT_TRUE(sim->setRegisters(Slave, LoggerReg::ClockPositionHigh,
                                  {static_cast<int>(beyond >> 16), static_cast<int>(beyond & 0xFFFF)}));
    // The download fails without leaving any samples in the recording.
    EXPECT_EQ(DownloadLoggerMemory(&recording, job), DownloadCollectFailed);
    EXPECT_EQ(recording.SampleCounts[0], 0);
}

TEST_F(ClassicDevsim, CancelStopsTheBlockReadsAndClearsTheFlag) {
    image.SetMemorySize(20000);
    Acquire(1, 5000);  // 8500 words: five blocks
    Serve();
    CancelAtBar cancel(40);  // two of five blocks done
    job.Progress = &cancel;
    EXPECT_EQ(DownloadLoggerMemory(&recording, job), DownloadCancelled);
    // The download clears the flag itself before returning.
    EXPECT_FALSE(g_CancelFlag);
    // Configuration (2), pointer re-read (1), two blocks and the third block's first try, which
    // the flag ends; no further try and no further block.
    const auto requests = sim->waitForRequests(6);
    // Waiting for six requests and then checking for exactly six shows that no later request
    // arrived.
    EXPECT_EQ(requests.size(), 6u);
    EXPECT_EQ(MemoryRequests(), 3u);
    EXPECT_EQ(recording.SampleCounts[0], 0);
}

// The download runs with no job, through the program's own setup. No plug-in file is named
// "Vireon", so the slave comes from the recording's Address.
TEST_F(ClassicDevsim, TheProgramsDownloadUsesTheRecordingsSlaveWithoutAModelPlugIn) {
    image.SetMemorySize(4096);
    Acquire(2, 300);
    Serve();
    int collecting = 0;
    ConfigureClassicCollect(BuiltinMessages(), collecting, nullptr);
    DEV_ID id;
    id.Label = "Estufa";
    id.Model = id.ModelCopy = "Vireon";
    id.Address = Slave;
    CDevice fresh(id);
    ASSERT_EQ(DownloadLoggerMemory(&fresh), DownloadOk);
    // `collecting` is back at 0 once the download ends.
    EXPECT_EQ(collecting, 0);
    EXPECT_EQ(ClassicCollectEnvironment().Texts.ReadingPart2, "Lendo 2\xAA parte Configura\xE7\xE3o");
    // This path dates samples by the current month, so the check uses CurrentCalendarMonth rather
    // than Today.
    EXPECT_TRUE(RecordingMatchesImage(fresh, image, CurrentCalendarMonth()));
}
