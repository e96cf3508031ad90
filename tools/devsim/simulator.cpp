/*
 * Holds the slaves by address and decides whether and how each answers a request. handle routes by
 * address, and answer applies faults and the line check around answerRequest.
 * applyNetworkRegisters may then change the slave's line settings or move it to another key of the
 * map.
 */
#include "simulator.h"

#include "frames.h"

namespace devsim {

namespace {

// Whether a request names the register: a read whose range holds it, or a single write or
// calibration word at it.
bool touches(const Bytes& req, std::uint16_t reg) {
    // A request needs a function code and two 16-bit fields; first is 32-bit, so a range such as
    // 65535 with count 2 does not wrap.
    if (req.size() < 5)
        return false;
    const std::uint32_t first = getU16(req, 1);
    switch (req[0]) {
    case kReadHoldingRegisters:
        return reg >= first && reg < first + getU16(req, 3);
    case kWriteSingleRegister:
    case kReadCalibrationWord:
    case kWriteCalibrationWord:
        return reg == first;
    default:
        return false;
    }
}

constexpr std::uint16_t kParityRegister = 178;
constexpr std::uint16_t kAddressRegister = 186;
constexpr std::uint16_t kBaudCodeRegister = 187;

}  // namespace

Slave& Simulator::addSlave(std::uint8_t address) {
    // Creates a default slave when the address is new; an existing one keeps everything but gets
    // its address set.
    Slave& s = slaves_[address];
    s.address = address;
    return s;
}

Slave* Simulator::slave(std::uint8_t address) {
    const auto it = slaves_.find(address);
    return it == slaves_.end() ? nullptr : &it->second;
}

std::optional<Reply> Simulator::handle(std::uint8_t address, const Bytes& requestPdu, std::optional<LineSettings> line) {
    // With address 0, the first slave in address order that answers address 0 takes the request
    // alone and replies with address 0. Otherwise every slave performs the request and nobody
    // replies.
    if (address == 0) {
        for (auto& [a, s] : slaves_)
            if (s.behaviour.answerAddressZero)
                return answer(s, 0, requestPdu, line);
        for (auto& [a, s] : slaves_)
            answerRequest(s, requestPdu);
        return std::nullopt;
    }
    Slave* s = slave(address);
    if (!s)
        return std::nullopt;
    return answer(*s, address, requestPdu, line);
}

std::optional<Reply> Simulator::answer(Slave& s, std::uint8_t replyAddress, const Bytes& requestPdu,
                                       std::optional<LineSettings> line) {
    // Counted even when the slave then stays silent.
    ++s.requests;
    // Faults aimed at one register leave the other requests alone.
    const Faults kept = s.faults;
    // While a fault aims elsewhere the slave answers with default faults; restoring kept
    // afterwards also discards anything that changed in those defaults during the call.
    const bool aimedElsewhere = s.faults.onlyRegister && !touches(requestPdu, *s.faults.onlyRegister);
    if (aimedElsewhere)
        s.faults = Faults{};
    std::optional<Reply> reply;
    // Checked only when the slave models a line and the transport gives settings; TCP passes none.
    const bool lineWrong = s.behaviour.line && line && !s.behaviour.line->heard(*line);
    // A slave that does not answer still sends an echo-only reply when echoWhileSilent is set;
    // otherwise the result is nullopt.
    if (!s.faults.takeRequest() || s.faults.silent || lineWrong) {
        if (s.faults.echoWhileSilent) {
            reply = Reply{};
            reply->echoOnly = true;
            reply->faults = s.faults;
        }
    } else {
        reply = Reply{};
        reply->pdu = answerRequest(s, requestPdu);
        // The replyAddress fault replaces the address the request came on.
        reply->address = s.faults.replyAddress.value_or(replyAddress);
        reply->faults = s.faults;
    }
    if (aimedElsewhere)
        s.faults = kept;
    // Only a real reply applies the settings written, and only after answerRequest has built it.
    if (reply && !reply->echoOnly && s.behaviour.networkRegisters)
        applyNetworkRegisters(s, requestPdu);
    return reply;
}

// The reply carries the old settings; the slave takes the new ones for the requests after it.
void Simulator::applyNetworkRegisters(Slave& s, const Bytes& req) {
    // Only a write single register request of exactly 5 bytes changes the network settings.
    if (req.size() != 5 || req[0] != kWriteSingleRegister)
        return;
    const std::uint16_t reg = getU16(req, 1);
    const std::uint16_t value = getU16(req, 3);
    // A baud code that baudOfCode maps to 0 is ignored.
    if (reg == kBaudCodeRegister && s.behaviour.line && baudOfCode(value) != 0)
        s.behaviour.line->baud = baudOfCode(value);
    if (reg == kParityRegister && s.behaviour.line && value <= 2)
        s.behaviour.line->parity = value;
    // Example: writing 5 to register 186 of slave 1, with no slave 5 present, re-keys it as 5. s
    // then refers to an erased entry, so nothing may use it afterwards.
    if (reg == kAddressRegister && value >= 1 && value <= 247 && value != s.address && !has(static_cast<std::uint8_t>(value))) {
        Slave moved = std::move(s);  // s refers into the map: take it out before re-keying
        const std::uint8_t old = moved.address;
        moved.address = static_cast<std::uint8_t>(value);
        slaves_.erase(old);
        slaves_[moved.address] = std::move(moved);
    }
}

}  // namespace devsim
