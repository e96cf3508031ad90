#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devsim {

// The line settings a pseudo-terminal is set to by the program that opened it.
struct LineSettings {
    static constexpr int kNoneOrEven = -1;  // what a pseudo-terminal shows for both
    std::uint32_t baud = 0;
    int parity = 0;  // 0 none, 1 odd, 2 even, or kNoneOrEven
    // Whether a line set to `actual` carries what a slave expecting these settings hears.
    bool heard(const LineSettings& actual) const {
        return baud == actual.baud &&
               (parity == actual.parity || (actual.parity == kNoneOrEven && parity != 1));
    }
};

// Ways of the classic data logger that a slave takes on only when asked ("behave" command); a slave
// without them answers as a plain Modbus instrument.
struct Behaviour {
    bool answerAddressZero = false;          // a request to address 0 gets this slave's reply, sent as address 0
    std::optional<LineSettings> line;        // replies only while the line is set to this rate and parity
    bool networkRegisters = false;           // writes of 186 (address), 187 (rate code), 178 (parity) take
                                             // effect once the reply is out

    // Applies "behave <slave> <kind> [args]" (kind and args here). Returns an error text, empty on
    // success.
    std::string apply(const std::vector<std::string>& kindAndArgs);
};

// The line rate of the logger's rate code (register 187): 0..5 = 1200 ... 57600; 0 for others.
std::uint32_t baudOfCode(std::uint16_t code);

}  // namespace devsim
