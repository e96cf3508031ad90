/*
 * Holds byte formatting and the text parsing shared by the command line and the control commands.
 * toHex renders bytes for the request log, parseNumber reads decimal or 0x-prefixed numbers with
 * an optional sign, and parseSwitch reads the on/off argument of a command.
 */
#include "bytes.h"

#include <cerrno>
#include <cstdlib>

namespace devsim {

std::string toHex(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            out += ' ';
        // High nibble then low, so byte 0x0A becomes "0A"; bytes are separated by one space, with
        // none trailing.
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

bool parseNumber(const std::string& text, long long& value) {
    if (text.empty())
        return false;
    // The sign is stripped before strtoll sees the digits, so a second sign, as in "-+5" or
    // "0x-5", is rejected below.
    const bool negative = text[0] == '-';
    const std::string body = negative ? text.substr(1) : text;
    const bool hex = body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X');
    const std::string digits = hex ? body.substr(2) : body;
    if (digits.empty())
        return false;
    char* end = nullptr;
    // errno is cleared so that only an out-of-range result from this call fails the parse; a
    // trailing non-digit instead leaves end short of the terminator.
    errno = 0;
    const long long v = std::strtoll(digits.c_str(), &end, hex ? 16 : 10);
    if (*end != '\0' || errno != 0 || digits[0] == '-' || digits[0] == '+')
        return false;
    value = negative ? -v : v;
    return true;
}

bool parseSwitch(const std::vector<std::string>& args, bool& value) {
    // A bare kind, as "silence" alone, counts as on.
    if (args.size() < 2 || args[1] == "on") {
        value = true;
        return true;
    }
    if (args[1] == "off") {
        value = false;
        return true;
    }
    return false;
}

}  // namespace devsim
