#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

// State of the program's one communication link: which kind is open, whether a driver is open, and
// the serial settings the next open of the serial port applies.

enum LinkKind : int32_t { LinkSerial = 0, LinkModbusTcp = 1, LinkNone = 2 };

// Port and baud of the serial link (the argument of OpenPort). Baud is the raw 16-bit value the
// device table carries: 115200 does not fit and arrives as another number (see RtuLineBaud).
struct DRVPAR {
    uint8_t Port = 0;
    uint16_t Baud = 0;
};

extern std::atomic<int32_t> g_LinkKind;   // a LinkKind; LinkNone at start
extern std::atomic<bool> g_DriverExists;  // a serial or Modbus TCP link is open
extern DRVPAR g_DrvPar;                   // serial port and baud as last opened
extern std::atomic<int16_t> g_TimeoutMs;  // extra read time-out of the serial link, ms
extern std::atomic<int32_t> g_Parity;     // 0 none, 1 odd, 2 even
extern std::atomic<int32_t> g_StopBits;   // 0 one stop bit, 1 two stop bits

// The stop bits until settings say otherwise: two, as Modbus RTU has them without parity and as the
// advanced settings dialog offers them at its creation.
constexpr int32_t StartStopBits = 1;

bool DDM_IfDriverExist();

// The device lists' creation clears the driver flag again (the link is considered closed).
void ClearDriverExists();

// The communication status text shown by the main window; written by the polling pass. The text is
// shared between threads, so it is handed out as a copy.
std::string GetLinkStatusText();
void SetLinkStatusText(const std::string& text);

// Held for every exchange sequence on the link: each transaction takes it, and a caller that fills
// the request block and then transacts (or runs a whole polling pass) holds it around all of that.
std::recursive_mutex& LinkMutex();
