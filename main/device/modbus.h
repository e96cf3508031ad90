#pragma once

#include "main/device/link_state.h"
#include "main/device/rtu_frame.h"
#include "main/device/rtu_port.h"

#include <memory>

// The program's serial Modbus RTU master: the device-manager interface (OpenPort, ClosePort,
// ReadWords, WriteWords, DDM_IfDriverExist in link_state.h) over the one request block, and the
// link functions built on it.

// The one request block. A caller that fills it and then calls ReadWords or WriteWords holds
// LinkMutex() around both, so no other thread's request slips in between.
extern MODBUS_REQUEST g_Request;

// Fills every field of g_Request for one transaction (the status is left to the transaction).
// A write passes no destination; the caller holds LinkMutex().
void SetRequest(int16_t slave, int16_t function, uint32_t start, uint32_t count, int16_t value,
                int16_t* destination);

// Opens COM<port> (looked up in the port catalogue) with the link's parity and stop bits and the
// baud rule. Returns false on success, true on failure.
bool OpenPort(DRVPAR* parameters);
// RTS off, both directions purged, port closed. Harmless when no port is open.
void ClosePort();
// One transaction of g_Request: ReadWords for codes 3, 5, 6, 112, 114; WriteWords for 5, 6, 113.
// 0 on success, non-zero on failure; g_Request.LastStatus holds the status either way.
int ReadWords();
int WriteWords();

// Stores port and baud in g_DrvPar and opens the port; on success the link is serial and open.
bool OpenSerialLink(uint8_t port, int16_t baud);
// Closes the port when a driver is open; the link is then none and closed.
void CloseSerialLink();

// Fills g_Request and reads up to 3 times, stopping at the first success.
bool SerialReadRegisters(int16_t slave, int16_t function, uint16_t start, uint16_t count, int16_t* destination);
// Fills g_Request and writes one value up to 5 times, stopping at the first success.
bool SerialWriteRegister(int16_t slave, int16_t function, uint16_t start, int16_t value);

constexpr int SerialReadTries = 3;
constexpr int SerialWriteTries = 5;

// Hands the master an already open port (a scripted one in tests); nullptr closes it.
void AttachRtuPort(std::unique_ptr<RtuPort> port);
