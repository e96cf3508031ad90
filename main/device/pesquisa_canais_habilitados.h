#pragma once

#include "main/device/canais_habilitados.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/gerenciador_conexoes_seriais.h"
#include "main/device/link_state.h"

#include <memory>
#include <mutex>
#include <string>

class CDevice;

// The connection the search makes, as the communication dialogs hold it after the stored settings
// were loaded back into them.
struct ChannelSearchLink {
    bool Ethernet = true;     // Modbus TCP is the connection
    std::string Ip;           // Modbus TCP
    std::string TcpPort;      // Modbus TCP port text
    std::string ComPort;      // serial: the port text ("COM3")
    int BaudIndex = 0;        // serial: 0..7 for 1200..115200
};

// Asks one newer data logger which channels are enabled, over a connection of its own.
//
// Calling order: CreateConnection; when true, Open; when that returns true, the four searches;
// Close; destroy. Open closes the main program's link first (the caller has already paused the
// acquisition) and holds the link mutex until Close, which disconnects the search's connection and
// reopens the main link as it was. Destroying the object without Close does the same.
class CPesquisaCanaisHabilitados {
public:
    CPesquisaCanaisHabilitados();
    ~CPesquisaCanaisHabilitados();
    CPesquisaCanaisHabilitados(const CPesquisaCanaisHabilitados&) = delete;
    CPesquisaCanaisHabilitados& operator=(const CPesquisaCanaisHabilitados&) = delete;

    // Makes the Modbus TCP manager (time-out 200 ms) or the serial manager (time-out 3000 ms, the
    // link's parity and stop bits, 3 tries) for the logger's address. Always true.
    bool CreateConnection(const CDevice& device, const ChannelSearchLink& link);
    bool Open();
    bool Close();

    void SearchAnalog(T_canais_analogicos& channels);
    void SearchDigital(T_canais_digitais& channels);
    void SearchRemote(T_canais_remotos& channels);
    void SearchVirtual(T_canais_virtuais& channels);

    static int BitField(uint16_t value, int first, int count) { return ::BitField(value, first, count); }

    std::unique_ptr<CGerenciadorConexoesEthernet> EthernetManager;
    std::unique_ptr<CGerenciadorConexoesSeriais> SerialManager;

private:
    // The main program's link as it was before Open.
    struct MainLink {
        int32_t Kind = LinkNone;
        DRVPAR Serial;
        std::string Ip, Port, TimeoutMs;
    };

    ChannelRegisterSource& Source();
    void CloseMainLink();
    void RestoreMainLink();

    bool ethernet_ = true;
    std::unique_ptr<ChannelRegisterSource> source_;
    std::unique_lock<std::recursive_mutex> linkLock_;
    MainLink mainLink_;
};
