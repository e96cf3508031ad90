/*
 * Checks the register-read helpers shared by the connection managers, plus the serial manager's
 * port and rate helpers. Each read helper takes a RegisterRequest that fills an array of 16-bit
 * words and reports success.
 */
#include "main/device/gerenciador_conexoes_seriais.h"
#include "main/device/register_reads.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A request that answers from a fixed list of words, or fails; counts its calls.
struct FakeRequest {
    std::vector<int16_t> words;
    bool succeed = true;
    int calls = 0;

    // The request ignores the start register, copies no more words than it holds, returns the
    // preset result and counts every call.
    RegisterRequest Function()
    {
        return [this](int16_t* destination, int16_t count, int16_t) {
            ++calls;
            for (int i = 0; i < count && i < static_cast<int>(words.size()); ++i)
                destination[i] = words[i];
            return succeed;
        };
    }
};

TEST(RegisterReads, TextIsHighByteFirstUpToTheFirstNul)
{
    // 0x4142 gives "AB", and 0x4300 gives "C" followed by a NUL, which ends the text.
    FakeRequest abc{{0x4142, 0x4300}};
    EXPECT_EQ(ReadTextVia(abc.Function(), 10, 2), "ABC");
    FakeRequest empty{{0x0000}};
    EXPECT_EQ(ReadTextVia(empty.Function(), 10, 1), " ");
    FakeRequest failing{{0x4142}, false};
    EXPECT_EQ(ReadTextVia(failing.Function(), 10, 1), " ");
    FakeRequest tooMany{{0x4142}};
    // Asking for more than MaxTextRegisters gives the blank text without sending any request.
    EXPECT_EQ(ReadTextVia(tooMany.Function(), 10, MaxTextRegisters + 1), " ");
    EXPECT_EQ(tooMany.calls, 0);
}

TEST(RegisterReads, BitsAreBitZeroFirstRegisterByRegister)
{
    // Bit 0 of each register comes first: 0x8001 sets bits 0 and 15, and 0x0002 sets bit 1 of the
    // second register, position 17.
    FakeRequest two{{static_cast<int16_t>(0x8001), 0x0002}};
    const std::vector<bool> bits = ReadBitsVia(two.Function(), 0, 2);
    ASSERT_EQ(bits.size(), 32u);
    for (size_t i = 0; i < bits.size(); ++i)
        EXPECT_EQ(bits[i], i == 0 || i == 15 || i == 17) << i;
    FakeRequest failing{{1}, false};
    EXPECT_TRUE(ReadBitsVia(failing.Function(), 0, 1).empty());
    EXPECT_TRUE(ReadBitsVia(two.Function(), 0, MaxBitsRegisters + 1).empty());
}

TEST(RegisterReads, RegisterIsSignedAndZeroOnFailure)
{
    FakeRequest negative{{-2}};
    EXPECT_EQ(ReadRegisterVia(negative.Function(), 5), -2);
    FakeRequest failing{{7}, false};
    EXPECT_EQ(ReadRegisterVia(failing.Function(), 5), 0);
}

TEST(SerialManager, PortTextAndBaudIndex)
{
    // Only "COM" followed by digits gives a number; anything else, a Unix device path included,
    // gives -1.
    EXPECT_EQ(ComNumberOf("COM3"), 3);
    EXPECT_EQ(ComNumberOf("COM12"), 12);
    EXPECT_EQ(ComNumberOf("COM123"), 123);
    EXPECT_EQ(ComNumberOf("COMx"), -1);
    EXPECT_EQ(ComNumberOf("COM"), -1);
    EXPECT_EQ(ComNumberOf("/dev/ttyS0"), -1);
    // Indexes 0 to 7 select a rate; outside that range the result is 0.
    EXPECT_EQ(BaudOfIndex(0), 1200);
    EXPECT_EQ(BaudOfIndex(7), 115200);
    EXPECT_EQ(BaudOfIndex(8), 0);
    EXPECT_EQ(BaudOfIndex(-1), 0);
    CGerenciadorConexoesSeriais manager("COMx", 4, 1, 3000, 0, 0, 3);
    // "COMx" holds no port number, so Connect fails.
    EXPECT_FALSE(manager.Connect());
}

}  // namespace
