#pragma once

#include <cstdint>
#include <string>

class CDevice;

// What the polling pass uses of the link, the readers and the user interface. The pass runs on the
// acquisition thread; an environment never touches a widget.
class PollEnvironment {
public:
    virtual ~PollEnvironment() = default;
    // A serial or Modbus TCP link is open.
    virtual bool LinkOpen() = 0;
    // The link settings choose Modbus TCP (else the serial link).
    virtual bool TcpChosen() = 0;
    // Opens the Modbus TCP link again when it is the chosen protocol; nothing for the serial link.
    virtual void ReopenTcpLink() = 0;
    virtual void CloseLink() = 0;
    // Reads every channel of the device through the Modbus TCP or the serial reader: 0 when read;
    // otherwise the reader has marked the channels missing.
    virtual int ReadDevice(CDevice& device, bool tcp) = 0;
    // The request block's last status code (the serial master's; the Modbus TCP reader leaves it).
    virtual int16_t LastStatus() = 0;
    // The link status text the main window shows in red (cp1252).
    virtual void SetStatusText(const std::string& text) = 0;
    // The prefix of a failed read's status text, "Erro de comunicação Código " or its translation.
    virtual std::string CommErrorPrefix() = 0;
    // Tells the user without waiting for them.
    virtual void Report(const std::string& text) = 0;
    // The pause before each device visit (5 ms).
    virtual void PauseBeforeVisit() = 0;
};

constexpr int MaxReadsPerPass = 5;
constexpr int VisitPauseMs = 5;
inline const std::string PointerLostText = "Pointer loosing ";

// One polling pass over the device list: reads at most MaxReadsPerPass devices, taking in turn the
// devices flagged for polling (CDevice::Polled) that an open monitoring window still shows
// (CDevice::UseCount > 0) or a window's recorder records, and only while a link is open. A flagged
// device neither shown nor recorded any more is unflagged at its visit. `pollIndex` (the next device to visit) and `pollReadCount` (devices read
// since the rotation last started at the head of the list) carry over from pass to pass. A pass
// with nothing flagged closes an open link. The caller holds the link mutex; the device list lock
// is held only while the pass looks at the list, never during a read, so the user interface is not
// held up by a slow device. Devices are deleted only while no pass runs (the hand-over).
void PollDevices(int& pollIndex, int& pollReadCount, PollEnvironment& env);
