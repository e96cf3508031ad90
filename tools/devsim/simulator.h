#pragma once

#include "bytes.h"
#include "faults.h"
#include "slave.h"

#include <cstdint>
#include <map>
#include <optional>

namespace devsim {

// What one slave says to one request, before the transport frames it.
struct Reply {
    std::uint8_t address = 0;  // the address/unit id the reply carries
    Bytes pdu;                 // function code and data
    Faults faults;             // the slave's faults at the moment it answered (transport part)
    bool echoOnly = false;     // the slave stays silent; only the line's echo of the request goes back
};

// The simulated instruments behind one line and one TCP port.
class Simulator {
public:
    Slave& addSlave(std::uint8_t address);
    Slave* slave(std::uint8_t address);
    bool has(std::uint8_t address) const { return slaves_.count(address) > 0; }

    // A request PDU for one address. nullopt: no answer (no such slave, a silenced one, one that
    // ignores this request, or a broadcast to address 0, which every slave performs silently, unless
    // one answers address 0). line: the settings of the serial line the request came on (RTU).
    std::optional<Reply> handle(std::uint8_t address, const Bytes& requestPdu,
                                std::optional<LineSettings> line = std::nullopt);

private:
    std::optional<Reply> answer(Slave& s, std::uint8_t replyAddress, const Bytes& requestPdu,
                                std::optional<LineSettings> line);
    void applyNetworkRegisters(Slave& s, const Bytes& requestPdu);

    std::map<std::uint8_t, Slave> slaves_;
};

}  // namespace devsim
