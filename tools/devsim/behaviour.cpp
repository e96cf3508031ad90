/*
 * Turns the words of a "behave" command into a slave's Behaviour. apply picks the kind from the
 * first word and fills one field, using the shared parseSwitch and parseNumber helpers, and
 * returns an error text instead of throwing. baudOfCode maps the logger's rate-code register to a
 * line rate.
 */
#include "behaviour.h"

#include "bytes.h"

#include <array>

namespace devsim {

namespace {

bool parityArg(const std::string& text, int& parity) {
    // Parity is accepted by name or by its index, so "odd" and "1" both give 1; the index matches
    // the LineSettings numbering.
    static const std::array<std::string, 3> names = {"none", "odd", "even"};
    for (int i = 0; i < 3; ++i)
        if (text == names[static_cast<std::size_t>(i)] || text == std::to_string(i)) {
            parity = i;
            return true;
        }
    return false;
}

}  // namespace

std::uint32_t baudOfCode(std::uint16_t code) {
    static constexpr std::array<std::uint32_t, 6> rates = {1200, 2400, 4800, 9600, 19200, 57600};
    // Codes past the table give 0: code 3 gives 9600, code 6 gives 0.
    return code < rates.size() ? rates[code] : 0;
}

std::string Behaviour::apply(const std::vector<std::string>& a) {
    if (a.empty())
        return "behaviour kind missing";
    const std::string& kind = a[0];
    bool ok = true;
    if (kind == "none") {
        *this = Behaviour{};
    } else if (kind == "answer0") {
        ok = parseSwitch(a, answerAddressZero);
    } else if (kind == "netparams") {
        ok = parseSwitch(a, networkRegisters);
    } else if (kind == "line") {
        long long baud = 0;
        LineSettings settings;
        // Exactly "line <baud> <parity>" sets the line and "line off" drops it. Any other shape
        // leaves line unchanged and reports a bad argument.
        if (a.size() == 2 && a[1] == "off")
            line.reset();
        else if ((ok = a.size() == 3 && parseNumber(a[1], baud) && baud > 0 && parityArg(a[2], settings.parity)))
            line = LineSettings{static_cast<std::uint32_t>(baud), settings.parity};
    } else {
        return "unknown behaviour " + kind;
    }
    return ok ? std::string() : "bad argument for behaviour " + kind;
}

}  // namespace devsim
