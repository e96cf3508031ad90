/*
 * Checks how the channel search fills the analog, digital, remote and virtual channel tables from
 * a logger's holding registers. RegisterMap stands in for the logger: each ChannelRegisterSource
 * read goes through the shared ReadBitsVia, ReadTextVia and ReadRegisterVia helpers, with a
 * request that answers from the map. Enable bits decide which channels get a name. Decimals, tags,
 * units and digital directions come from further registers, and a failed read of each has its own
 * fallback.
 */
#include "main/device/canais_habilitados.h"
#include "main/device/register_reads.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// A logger's holding registers in memory, read the way the connection managers read them. A read
// that touches a register listed in `failing` fails.
class RegisterMap : public ChannelRegisterSource {
public:
    std::map<int, uint16_t> registers;
    std::set<int> failing;

    // Packs two characters per register with the first in the high byte; an odd length leaves a
    // zero low byte, so "kPa" fills two registers.
    void Text(int first, const std::string& text)
    {
        for (std::size_t i = 0; i < text.size(); i += 2)
            registers[first + static_cast<int>(i / 2)] = static_cast<uint16_t>(
                (static_cast<uint8_t>(text[i]) << 8) | (i + 1 < text.size() ? static_cast<uint8_t>(text[i + 1]) : 0));
    }

    std::vector<bool> ReadBits(int start, int16_t count) override { return ReadBitsVia(Request(), start, count); }
    std::string ReadText(int start, int16_t count) override { return ReadTextVia(Request(), start, count); }
    int16_t ReadRegister(int start) override { return ReadRegisterVia(Request(), start); }

private:
    // The returned request captures this, so it must not outlive the map. Registers never set read
    // as 0. The first failing register ends the request with false, and the words before it have
    // already been written.
    RegisterRequest Request()
    {
        return [this](int16_t* destination, int16_t count, int16_t start) {
            for (int i = 0; i < count; ++i) {
                if (failing.count(start + i))
                    return false;
                const auto found = registers.find(start + i);
                destination[i] = static_cast<int16_t>(found == registers.end() ? 0 : found->second);
            }
            return true;
        };
    }
};

TEST(ChannelSearch, AnalogChannelsFromTheEnableBitsWithTheirDecimalsTagsAndUnits)
{
    RegisterMap logger;
    // 0x0005 sets bits 0 and 2, so the first and third analog channels are enabled; 1025 and 1027
    // hold their decimals.
    logger.registers[1466] = 0x0005;
    logger.registers[1025] = 2;
    logger.registers[1027] = 2;
    logger.Text(2528, "TEMP");
    // The third channel's unit is read at 4192 + 10.
    logger.Text(4192 + 10, "kPa");
    T_canais_analogicos channels;
    channels[1].enabled = true;  // whatever was there is overwritten
    channels[1].tag = "old";

    SearchAnalogChannels(logger, channels);

    EXPECT_TRUE(channels[0].enabled);
    EXPECT_EQ(channels[0].name, "Analog_1");
    EXPECT_EQ(channels[0].tag, "TEMP");
    // No unit register was set, and a text of zero bytes comes back as a single blank.
    EXPECT_EQ(channels[0].unit, " ");  // zero bytes only
    EXPECT_EQ(channels[0].decimals, 2);
    EXPECT_TRUE(channels[2].enabled);
    EXPECT_EQ(channels[2].name, "Analog_3");
    EXPECT_EQ(channels[2].tag, " ");
    EXPECT_EQ(channels[2].unit, "kPa");
    for (int i : {1, 3, 4, 5, 6, 7}) {
        EXPECT_FALSE(channels[i].enabled) << i;
        EXPECT_EQ(channels[i].tag, "") << i;
        EXPECT_EQ(channels[i].name, "") << i;
    }
}

TEST(ChannelSearch, UnusableDecimalsDisableAChannelButKeepItsTexts)
{
    RegisterMap logger;
    logger.registers[1466] = 0x0003;
    // Decimals of 4 here, and of -1 in the next register, both disable their channel; the 2 in the
    // previous test kept its channel enabled.
    logger.registers[1025] = 4;
    logger.registers[1026] = 0xFFFF;  // -1
    logger.Text(2528, "PRESSAO");
    T_canais_analogicos channels;
    SearchAnalogChannels(logger, channels);
    EXPECT_FALSE(channels[0].enabled);
    EXPECT_EQ(channels[0].name, "Analog_1");
    EXPECT_EQ(channels[0].tag, "PRESSAO");
    EXPECT_EQ(channels[0].decimals, 4);
    EXPECT_FALSE(channels[1].enabled);
}

TEST(ChannelSearch, DigitalChannelsTakeTheirDirectionFromRegister737)
{
    RegisterMap logger;
    logger.registers[1467] = 0x0003;
    // Bit 1 of register 737 is set, so the second digital channel is an output named DigitalOut; a
    // clear bit means input.
    logger.registers[737] = 0x0002;
    T_canais_digitais channels;
    SearchDigitalChannels(logger, channels);
    EXPECT_TRUE(channels[0].enabled);
    EXPECT_TRUE(channels[0].input);
    EXPECT_EQ(channels[0].name, "DigitalIn_1");
    EXPECT_TRUE(channels[1].enabled);
    EXPECT_FALSE(channels[1].input);
    EXPECT_EQ(channels[1].name, "DigitalOut_2");
    EXPECT_EQ(channels[1].decimals, 0);
    EXPECT_FALSE(channels[2].enabled);

    logger.failing.insert(737);  // no direction known: reported as inputs
    SearchDigitalChannels(logger, channels);
    EXPECT_EQ(channels[1].name, "DigitalIn_2");
    EXPECT_TRUE(channels[1].enabled);
}

TEST(ChannelSearch, RemoteAndVirtualChannelsDecodeTheirDecimalFieldsAndNames)
{
    RegisterMap logger;
    // The remote enable bits span 1468 and 1469: bit 8 of the first is remote 9, and bit 0 of the
    // second is remote 16 + 0 + 1 = 17.
    logger.registers[1469] = 0x0001;  // remote 17
    logger.registers[1468] = 0x0100;  // remote 9
    // Bits 13 to 15 of 0x6000 give 3 decimals for remote 17.
    logger.registers[2329] = 0x6000;
    // Virtual enable bits start at 1472: bit 15 of 1479 is index 7 × 16 + 15 = 127 (virtual 128),
    // and bit 3 of 1478 is 6 × 16 + 3 = 99 (virtual 100).
    logger.registers[1479] = 0x8000;  // virtual 128
    logger.registers[1472] = 0x0300;  // virtual 9 and 10
    logger.registers[1478] = 0x0008;  // virtual 100
    // Bits 8 to 15 of 0x0200 give 2 decimals for virtual 128.
    logger.registers[2226] = 0x0200;
    T_canais_remotos remote;
    T_canais_virtuais virt;
    SearchRemoteChannels(logger, remote);
    SearchVirtualChannels(logger, virt);

    // Remote names pad the number to two digits and virtual names to three.
    EXPECT_EQ(remote[16].name, "Remote_17");
    EXPECT_EQ(remote[16].decimals, 3);
    EXPECT_TRUE(remote[16].enabled);
    EXPECT_EQ(remote[8].name, "Remote_09");
    EXPECT_EQ(virt[127].name, "Virtual_128");
    EXPECT_EQ(virt[127].decimals, 2);
    EXPECT_TRUE(virt[127].enabled);
    EXPECT_EQ(virt[8].name, "Virtual_009");
    EXPECT_EQ(virt[9].name, "Virtual_010");
    EXPECT_EQ(virt[99].name, "Virtual_100");

    // Both decimal fields now decode to 4, which disables their channel.
    logger.registers[2329] = 0x8000;
    logger.registers[2226] = 0x0400;
    SearchRemoteChannels(logger, remote);
    SearchVirtualChannels(logger, virt);
    EXPECT_EQ(remote[16].decimals, 4);
    EXPECT_FALSE(remote[16].enabled);
    EXPECT_FALSE(virt[127].enabled);
}

TEST(ChannelSearch, FailedReadsFollowTheirOwnRules)
{
    RegisterMap logger;
    logger.registers[1466] = 0x0001;
    logger.registers[1025] = 2;
    // A failed decimals read counts as 0 decimals and keeps the channel enabled, and a failed tag
    // read gives the blank text.
    logger.failing = {1025, 2528};  // decimals and tag fail: enabled, 0 decimals, tag " "
    T_canais_analogicos channels;
    SearchAnalogChannels(logger, channels);
    EXPECT_TRUE(channels[0].enabled);
    EXPECT_EQ(channels[0].decimals, 0);
    EXPECT_EQ(channels[0].tag, " ");

    // Without the enable bits no channel is known, so the results of the earlier search are
    // cleared.
    logger.failing = {1466};  // enable bits fail: everything disabled and empty
    SearchAnalogChannels(logger, channels);
    EXPECT_FALSE(channels[0].enabled);
    EXPECT_EQ(channels[0].name, "");
    EXPECT_EQ(channels[0].tag, "");
}

TEST(ChannelSearch, BitFieldAndCatalogueFlag)
{
    // BitField shifts right and keeps the given number of bits: 0xE000 >> 13 is 7, and 0x0400 >> 8
    // masked to 8 bits is 4.
    EXPECT_EQ(BitField(0x6000, 13, 3), 3);
    EXPECT_EQ(BitField(0xE000, 13, 3), 7);
    EXPECT_EQ(BitField(0x0400, 8, 8), 4);
    T_canais_VIRN2 catalogue;
    EXPECT_FALSE(AnyChannelEnabled(catalogue));
    catalogue.virtual_[127].enabled = true;
    EXPECT_TRUE(AnyChannelEnabled(catalogue));
}

}  // namespace
