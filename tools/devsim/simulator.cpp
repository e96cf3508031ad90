#include "simulator.h"

#include "frames.h"

namespace devsim {

Slave& Simulator::addSlave(std::uint8_t address) {
    Slave& s = slaves_[address];
    s.address = address;
    return s;
}

Slave* Simulator::slave(std::uint8_t address) {
    const auto it = slaves_.find(address);
    return it == slaves_.end() ? nullptr : &it->second;
}

std::optional<Reply> Simulator::handle(std::uint8_t address, const Bytes& requestPdu) {
    if (address == 0) {
        for (auto& [a, s] : slaves_)
            answerRequest(s, requestPdu);
        return std::nullopt;
    }
    Slave* s = slave(address);
    if (!s)
        return std::nullopt;
    ++s->requests;
    if (!s->faults.takeRequest() || s->faults.silent)
        return std::nullopt;
    Reply reply;
    reply.pdu = answerRequest(*s, requestPdu);
    reply.address = s->faults.replyAddress.value_or(address);
    reply.faults = s->faults;
    return reply;
}

}  // namespace devsim
