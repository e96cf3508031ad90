/*
 * Tests PollDevices, one polling pass over g_DeviceList, against a FakePollEnvironment. The fake
 * records the devices read, the status text, the link opens, reopens and closes, and any reports.
 * The fixture keeps the rotation index and read count between calls to Pass, as a real caller
 * must, so each pass goes on where the last one stopped. The cases cover the rotation of at most
 * five reads a pass, the unflagging of devices that no window shows, the status text after
 * failures, passes without a link, a null slot in the list and a reader that throws.
 */
#include "device_list_fixture.h"
#include "fake_poll_environment.h"

#include "main/monitor/poll_devices.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class PollRotation : public DeviceListTest {
protected:
    // One device per character, named A, B, C...: 'P' flagged and shown by a window, 'S' the same but
    // silent, 'u' flagged but no window shows it any more, '.' not flagged.
    void Build(const std::string& layout) {
        // The label advances for every character, '.' included, so a device's name always tells
        // its position. A device is flagged unless its character is '.', and only 'u' gets a use
        // count of 0.
        char label = 'A';
        for (char kind : layout) {
            const std::string name(1, label++);
            Add(name, kind != '.', kind == 'u' ? 0 : 1);
            if (kind == 'S')
                env.silent.insert(name);
        }
    }
    // Returns the labels read in this pass, joined in order. The exact per-pass comparisons rely
    // on TakeReads handing over only the reads made since the last call.
    std::string Pass() {
        PollDevices(index, readCount, env);
        return env.TakeReads();
    }

    FakePollEnvironment env;
    // Rotation state that PollDevices reads and advances; it must survive from one pass to the
    // next.
    int index = 0;
    int readCount = 0;
};

struct RotationCase {
    const char* what;
    std::string layout;
    std::vector<std::string> passes;  // the devices each pass reads, in order
};

TEST_F(PollRotation, ReadsAtMostFiveFlaggedDevicesAPassInTurn) {
    const std::string fourteenIdle(14, '.');
    // Example: five 'P', then fourteen '.', then "PP". Pass one stops after its fifth read, at E.
    // Pass two walks the unflagged F to S without counting them, reads T and U, and reaches the
    // end, so pass three starts again at A.
    const RotationCase cases[] = {
        {"3 of 3: every pass reads all", "PPP", {"ABC", "ABC", "ABC"}},
        {"7 of 7: 5, 2, 5, 2", "PPPPPPP", {"ABCDE", "FG", "ABCDE", "FG"}},
        {"5 of 20: the rotation starts again at once", "PPPPP" + std::string(15, '.'), {"ABCDE", "ABCDE"}},
        {"visits without a read do not count: 5, 14 idle, 2", "PPPPP" + fourteenIdle + "PP",
         {"ABCDE", "TU", "ABCDE", "TU"}},
        {"an unused device is unflagged and never read; a silent one is read in turn", "PuPSP.PP",
         {"ACDEG", "H", "ACDEG", "H"}},
        {"nothing flagged", ".....", {"", ""}},
    };
    // Each case clears the list under its lock and resets the fake and the rotation state, so
    // nothing carries over from the previous case.
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.what);
        {
            DeviceListLock lock;
            g_DeviceList.clear();
        }
        env = FakePollEnvironment{};
        index = readCount = 0;
        Build(c.layout);
        for (size_t pass = 0; pass < c.passes.size(); ++pass)
            EXPECT_EQ(Pass(), c.passes[pass]) << "pass " << pass + 1;
    }
}

TEST_F(PollRotation, AFlaggedDeviceNoWindowShowsIsUnflaggedAtItsVisit) {
    CDevice* a = Add("A");
    CDevice* b = Add("B");
    EXPECT_EQ(Pass(), "AB");
    b->UseCount = 0;  // its window closed
    EXPECT_EQ(Pass(), "A");
    EXPECT_FALSE(b->Polled);
    // Setting UseCount back alone does not restore the flag: B stays unread until Polled is set
    // again.
    b->UseCount = 1;  // shown again, but not flagged until a configuration flags it
    EXPECT_EQ(Pass(), "A");
    b->Polled = true;
    EXPECT_EQ(Pass(), "AB");
    EXPECT_TRUE(a->Polled);
}

TEST_F(PollRotation, StatusTextTellsTheLastReadAndOnlyASuccessMarksTheDeviceAnswered) {
    CDevice* ok = Add("A");
    CDevice* silent = Add("S");
    env.silent = {"S"};
    struct StatusCase {
        bool tcp;
        int16_t failStatus;
        int16_t statusBefore;
        const char* expected;  // after the silent device's read
    };
    // Over serial, the status shows the failed read's code as a signed number. Over Modbus TCP,
    // the code is whatever lastStatus already held.
    const StatusCase cases[] = {
        {false, 8, 0, "Erro de comunica\xE7\xE3o C\xF3" "digo 8"},
        {false, -1, 0, "Erro de comunica\xE7\xE3o C\xF3" "digo -1"},   // 0xFFFF reads as signed
        {true, 3, 7, "Erro de comunica\xE7\xE3o C\xF3" "digo 7"},     // Modbus TCP leaves the code
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.expected);
        env.tcp = c.tcp;
        env.failStatus = c.failStatus;
        env.lastStatus = c.statusBefore;
        ok->Answered = silent->Answered = false;
        EXPECT_EQ(Pass(), "AS");
        EXPECT_EQ(env.status, c.expected);
        EXPECT_TRUE(ok->Answered);
        EXPECT_FALSE(silent->Answered);
        EXPECT_EQ(silent->Values[0][0], CDevice::MissingValue);
        EXPECT_EQ(env.readOverTcp.back(), c.tcp);
    }
    env.silent.clear();
    EXPECT_EQ(Pass(), "AS");
    EXPECT_EQ(env.status, "");
    EXPECT_TRUE(silent->Answered);
}

TEST_F(PollRotation, WithoutALinkNothingIsReadAndOnlyModbusTcpIsOpenedAgain) {
    Add("A");
    Add("B", false);
    Add("C");
    env.open = false;
    EXPECT_EQ(Pass(), "");  // serial: not reopened by the pass
    EXPECT_EQ(env.status, "(unchanged)");
    env.tcp = true;
    EXPECT_EQ(Pass(), "");  // Modbus TCP: tried again at each flagged visit
    EXPECT_EQ(env.reopens, 4);
    env.reopenSucceeds = true;
    EXPECT_EQ(Pass(), "AC");
    EXPECT_EQ(env.reopens, 5);
}

TEST_F(PollRotation, APassWithNothingFlaggedClosesAnOpenLinkWithoutOpeningOne) {
    Add("A", false);
    Add("B", false);
    env.tcp = true;
    env.reopenSucceeds = true;
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(env.closes, 1);
    EXPECT_FALSE(env.open);
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(env.reopens, 0);
    EXPECT_EQ(env.closes, 1);
}

TEST_F(PollRotation, AnEmptySlotEndsThePassWithAReportAndTheNextStartsAtTheHead) {
    Add("A");
    Add("B");
    {
        DeviceListLock lock;
        g_DeviceList.insert(g_DeviceList.begin() + 1, nullptr);
    }
    // The null slot ends the pass right after A, with one report. Index and read count go back to
    // 0, so the next pass starts at the head of the list.
    EXPECT_EQ(Pass(), "A");
    EXPECT_EQ(env.reports, std::vector<std::string>{"Pointer loosing "});
    EXPECT_EQ(index, 0);
    EXPECT_EQ(readCount, 0);
    {
        DeviceListLock lock;
        g_DeviceList.erase(g_DeviceList.begin() + 1);
    }
    EXPECT_EQ(Pass(), "AB");
}

TEST_F(PollRotation, AReaderThatThrowsFailsItsDeviceOnlyAndThePassGoesOn) {
    Add("A");
    CDevice* b = Add("B");
    Add("C");
    b->Values[0][0] = 12.0f;
    env.onRead = [](CDevice& device) {
        if (device.Id.Label == "B")
            throw std::runtime_error("plug-in fault");
    };
    EXPECT_EQ(Pass(), "ABC");
    EXPECT_EQ(b->Values[0][0], CDevice::MissingValue);
    EXPECT_FALSE(b->Answered);
    EXPECT_EQ(env.status, "");  // C was read after it
    env.onRead = [](CDevice& device) {
        if (device.Id.Label == "C")
            throw std::runtime_error("falha no m\xC3\xB3" "dulo");  // exception texts are UTF-8
    };
    EXPECT_EQ(Pass(), "ABC");
    EXPECT_EQ(env.status, "Erro de comunica\xE7\xE3o C\xF3" "digo falha no m\xF3" "dulo");
}

TEST_F(PollRotation, EachVisitPausesFirst) {
    Add("A");
    Add("B", false);
    Add("C");
    Pass();
    EXPECT_EQ(env.visits, 4);  // three devices and the end of the list
}

}  // namespace
