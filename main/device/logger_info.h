#pragma once

// Information reads of the classic data logger over whichever link is open: firmware version,
// title, channel enables, a channel's input type, and a channel's tag, unit and decimal places.
// Texts are the logger's cp1252 bytes, two per register, high byte first, NUL padding kept.
// Channels are 0 to 7; another channel fails the read.
//
// Each block is tried up to 3 times. With no link open every read fails without a request.

#include "main/device/device.h"

#include <cstdint>
#include <string>

// 0 with out := register 199 as a signed number, "%03d"; 1 with out empty.
int ReadFirmwareVersion(CDevice* device, std::string& out);
// 0 with out := the 16 characters of registers 76 to 83; 1 with out empty.
int ReadDeviceTitle(CDevice* device, std::string& out);
// 1 (!) with flags[i] := bit 7 of register 17 + i; 0 with every flag 0.
int ReadChannelEnables(CDevice* device, uint8_t flags[8]);
// 0 with type := bits 0 to 4 of register 17 + channel; 1 with type 0.
int ReadChannelInputType(CDevice* device, uint8_t channel, uint8_t& type);
// 0 with tag and unit := 8 characters from registers 84 + 4 x channel and 116 + 4 x channel, and
// decimals := bits 2 x channel and 2 x channel + 1 of register 152; 1 with empty texts and 0.
int ReadChannelTags(CDevice* device, int channel, std::string& tag, std::string& unit, uint8_t& decimals);
