/*
 * Reads the classic logger's information registers over whichever link is open. Every read goes
 * through ReadLoggerBlock, which copies the device's model and slave address under the device-list
 * lock. It then holds LinkMutex while it picks the serial master or the Modbus TCP link. Results
 * become texts, bit fields or a "%03d" number.
 */
#include "main/device/logger_info.h"

#include "main/device/big_endian.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/link_state.h"
#include "main/device/modbus.h"
#include "main/device/plugin_binding.h"
#include "main/device/serial_logger_link.h"
#include "main/device/umanager.h"

#include <array>
#include <cstdio>
#include <mutex>

namespace {

constexpr int Tries = 3;
constexpr int LoggerChannels = 8;
constexpr uint16_t ChannelWords = 17;
constexpr uint16_t TitleRegister = 76;
constexpr uint16_t TitleBlock = 16;
constexpr uint16_t TextsRegister = 84;
constexpr uint16_t TextsBlock = 70;
constexpr uint16_t UnitsRegister = 116;
constexpr uint16_t DecimalsRegister = 152;
constexpr uint16_t FirmwareRegister = 199;
constexpr int16_t ReadHoldingRegisters = 3;

// One block of the logger's registers over the open link, up to three tries.
bool ReadLoggerBlock(CDevice* device, uint16_t start, uint16_t count, int16_t* words) {
    if (!device)
        return false;
    std::string model;
    int16_t slave = 0;
    {
        // The list lock is released before LinkMutex is taken, so this function never holds both
        // at once.
        DeviceListLock lock;
        model = device->GetModel();
        slave = device->GetAddress();
    }
    // The classic logger has no plug-in of its own: without one the registers are read with the
    // code every model uses.
    const int16_t function = LoggerReadFunction(CallDvGetCommandType(model, 0));

    // Held across the driver check and the exchange, so the link cannot be closed or switched
    // between them.
    std::lock_guard lock(LinkMutex());
    if (!DDM_IfDriverExist())
        return false;
    // The serial master retries by itself, with the function the model's plug-in chooses; the TCP
    // path below always uses function 3.
    if (g_LinkKind == LinkSerial)
        return SerialReadRegisters(slave, function, start, count, words);
    if (g_LinkKind != LinkModbusTcp || !g_TcpLink)
        return false;
    for (int i = 0; i < Tries; ++i)
        if (g_TcpLink->Request(slave, ReadHoldingRegisters, words, static_cast<int16_t>(count),
                               static_cast<int16_t>(start)))
            return true;
    return false;
}

bool IsLoggerChannel(int channel) { return channel >= 0 && channel < LoggerChannels; }

}  // namespace

int ReadFirmwareVersion(CDevice* device, std::string& out) {
    out.clear();
    int16_t word = 0;
    if (!ReadLoggerBlock(device, FirmwareRegister, 1, &word))
        return 1;
    char text[16];
    // For example, 5 gives "005" and -5 gives "-05".
    std::snprintf(text, sizeof text, "%03d", word);
    out = text;
    return 0;
}

int ReadDeviceTitle(CDevice* device, std::string& out) {
    out.clear();
    std::array<int16_t, TitleBlock> words{};
    if (!ReadLoggerBlock(device, TitleRegister, TitleBlock, words.data()))
        return 1;
    out = big_endian::Text(words.data(), 8);
    return 0;
}

int ReadChannelEnables(CDevice* device, uint8_t flags[8]) {
    std::array<int16_t, LoggerChannels> words{};
    const bool read = ReadLoggerBlock(device, ChannelWords, LoggerChannels, words.data());
    for (int i = 0; i < LoggerChannels; ++i)
        flags[i] = read ? static_cast<uint8_t>((words[i] >> 7) & 1) : 0;
    return read ? 1 : 0;
}

int ReadChannelInputType(CDevice* device, uint8_t channel, uint8_t& type) {
    type = 0;
    std::array<int16_t, LoggerChannels> words{};
    if (!IsLoggerChannel(channel) || !ReadLoggerBlock(device, ChannelWords, LoggerChannels, words.data()))
        return 1;
    // A word of 0x0093 gives type 19.
    type = static_cast<uint8_t>(words[channel] & 0x1F);
    return 0;
}

int ReadChannelTags(CDevice* device, int channel, std::string& tag, std::string& unit, uint8_t& decimals) {
    tag.clear();
    unit.clear();
    decimals = 0;
    std::array<int16_t, LoggerChannels> channelWords{};
    std::array<int16_t, TextsBlock> words{};
    if (!IsLoggerChannel(channel) || !ReadLoggerBlock(device, ChannelWords, LoggerChannels, channelWords.data()) ||
        !ReadLoggerBlock(device, TextsRegister, TextsBlock, words.data()))
        return 1;
    // Word 0 of the block is register 84, with four words per channel: channel 2 starts at word 8.
    tag = big_endian::Text(&words[4 * channel], 4);
    // Units start at word 32: channel 2 starts at word 40.
    unit = big_endian::Text(&words[UnitsRegister - TextsRegister + 4 * channel], 4);
    // Register 152 is word 68; the unsigned cast keeps the shift from bringing in sign bits.
    // Channel 3 takes bits 6 and 7, so 0x00C0 gives 3.
    decimals = static_cast<uint8_t>((static_cast<uint16_t>(words[DecimalsRegister - TextsRegister]) >> (2 * channel)) & 3);
    return 0;
}
