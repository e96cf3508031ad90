/*
 * Runs a channel search against one data logger over a Modbus TCP or serial connection of its own,
 * setting the main program's link aside meanwhile. CreateConnection builds the manager and wraps
 * it in a register source; Open takes the link mutex, saves and closes the main link, then
 * connects; the searches read through Source; Close disconnects and, while the lock is held,
 * reopens the saved link and releases the mutex.
 */
#include "main/device/pesquisa_canais_habilitados.h"

#include "main/device/device.h"
#include "main/device/modbus.h"

namespace {

constexpr const char* SearchTcpTimeoutMs = "200";
constexpr int SearchSerialTimeoutMs = 3000;
constexpr int SearchSerialRetries = 3;

// The searches' register reads through either connection manager.
template <typename Manager>
class ManagerSource final : public ChannelRegisterSource {
public:
    explicit ManagerSource(Manager& manager) : manager_(manager) {}
    std::vector<bool> ReadBits(int start, int16_t count) override { return manager_.ReadBits(start, count); }
    std::string ReadText(int start, int16_t count) override { return manager_.ReadText(start, count); }
    int16_t ReadRegister(int start) override { return manager_.ReadRegister(start); }

private:
    Manager& manager_;
};

// Reads nothing: the searches before a connection was made report every channel disabled.
class NoSource final : public ChannelRegisterSource {
public:
    std::vector<bool> ReadBits(int, int16_t) override { return {}; }
    std::string ReadText(int, int16_t) override { return " "; }
    int16_t ReadRegister(int) override { return 0; }
};

}  // namespace

CPesquisaCanaisHabilitados::CPesquisaCanaisHabilitados() = default;

CPesquisaCanaisHabilitados::~CPesquisaCanaisHabilitados()
{
    // Closes only when Open took the lock, so an object that was never opened leaves the main link
    // alone.
    if (linkLock_.owns_lock())
        Close();
}

bool CPesquisaCanaisHabilitados::CreateConnection(const CDevice& device, const ChannelSearchLink& link)
{
    ethernet_ = link.Ethernet;
    const int16_t slave = device.Id.Address;
    if (ethernet_) {
        EthernetManager = std::make_unique<CGerenciadorConexoesEthernet>(link.Ip, link.TcpPort, SearchTcpTimeoutMs, "1");
        EthernetManager->SetSlave(slave);
        source_ = std::make_unique<ManagerSource<CGerenciadorConexoesEthernet>>(*EthernetManager);
    } else {
        SerialManager = std::make_unique<CGerenciadorConexoesSeriais>(
            link.ComPort, link.BaudIndex, slave, SearchSerialTimeoutMs, g_StopBits.load(), g_Parity.load(),
            SearchSerialRetries);
        source_ = std::make_unique<ManagerSource<CGerenciadorConexoesSeriais>>(*SerialManager);
    }
    return true;
}

bool CPesquisaCanaisHabilitados::Open()
{
    if (!EthernetManager && !SerialManager)
        return false;
    // The recursive mutex is taken once per object, so a second Open only reconnects; saving the
    // main link again would overwrite the settings saved by the first.
    if (!linkLock_.owns_lock()) {
        linkLock_ = std::unique_lock(LinkMutex());
        // The main link is closed before the search's connection is made.
        CloseMainLink();
    }
    return ethernet_ ? EthernetManager->Connect() : SerialManager->Connect();
}

bool CPesquisaCanaisHabilitados::Close()
{
    bool closed = false;
    if (ethernet_ && EthernetManager)
        closed = EthernetManager->Disconnect();
    else if (!ethernet_ && SerialManager)
        closed = SerialManager->Disconnect();
    // Reached even when Connect returned false, since Open already took the lock and closed the
    // main link; the main link is reopened whenever the lock is held.
    if (linkLock_.owns_lock()) {
        RestoreMainLink();
        linkLock_.unlock();
    }
    return closed;
}

void CPesquisaCanaisHabilitados::CloseMainLink()
{
    // Cleared first, so with no driver or a link that is neither Modbus TCP nor serial, nothing is
    // reopened later.
    mainLink_ = MainLink{};
    if (!g_DriverExists)
        return;
    // The TCP settings are copied before CloseTcpLink so RestoreMainLink can reopen with the same
    // address, port and time-out text.
    if (g_LinkKind == LinkModbusTcp && g_TcpLink) {
        mainLink_.Kind = LinkModbusTcp;
        mainLink_.Ip = g_TcpLink->Ip;
        mainLink_.Port = g_TcpLink->Port;
        mainLink_.TimeoutMs = g_TcpLink->TimeoutMs;
        CloseTcpLink();
    } else if (g_LinkKind == LinkSerial) {
        mainLink_.Kind = LinkSerial;
        mainLink_.Serial = g_DrvPar;
        CloseSerialLink();
    }
}

void CPesquisaCanaisHabilitados::RestoreMainLink()
{
    if (mainLink_.Kind == LinkModbusTcp)
        OpenTcpLink(mainLink_.Ip, mainLink_.Port, mainLink_.TimeoutMs);
    else if (mainLink_.Kind == LinkSerial)
        OpenSerialLink(mainLink_.Serial.Port, static_cast<int16_t>(mainLink_.Serial.Baud));
    mainLink_ = MainLink{};
}

ChannelRegisterSource& CPesquisaCanaisHabilitados::Source()
{
    // The fallback for searches run before CreateConnection made a source.
    static NoSource none;
    return source_ ? *source_ : none;
}

void CPesquisaCanaisHabilitados::SearchAnalog(T_canais_analogicos& channels) { SearchAnalogChannels(Source(), channels); }
void CPesquisaCanaisHabilitados::SearchDigital(T_canais_digitais& channels) { SearchDigitalChannels(Source(), channels); }
void CPesquisaCanaisHabilitados::SearchRemote(T_canais_remotos& channels) { SearchRemoteChannels(Source(), channels); }
void CPesquisaCanaisHabilitados::SearchVirtual(T_canais_virtuais& channels) { SearchVirtualChannels(Source(), channels); }
