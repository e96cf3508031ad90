#pragma once

// devsim serving slave 1 on a pseudo-terminal (as COM7 of the port table) and on 127.0.0.1, and
// the program's link opened to it either way.

#include "devsim_process.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/modbus.h"
#include "platform/port_catalog.h"
#include "temp_home.h"

#include <string>

class DevsimLinks {
public:
    static constexpr int Slave = 1;
    static constexpr uint8_t ComNumber = 7;

    DevsimLinks() : sim_(DevsimProcess::Options().withTcp()) {
        mapped_ = sim_.running() && PortCatalog().assign(ComNumber, sim_.ptyPath());
        g_Parity = 0;
        g_StopBits = 0;
        g_TimeoutMs = 0;
    }
    ~DevsimLinks() { Close(); }

    bool Ready() const { return mapped_; }
    std::string Error() const { return sim_.error(); }
    DevsimProcess& Sim() { return sim_; }

    bool OpenSerial() { return OpenSerialLink(ComNumber, 19200); }
    bool OpenTcp() { return OpenTcpLink("127.0.0.1", std::to_string(sim_.tcpPort()), "1000"); }
    void Close() {
        CloseSerialLink();
        CloseTcpLink();
    }

private:
    TempHome home_;
    DevsimProcess sim_;
    bool mapped_ = false;
};
