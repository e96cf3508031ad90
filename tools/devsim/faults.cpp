/*
 * Parses the "fault" command into a slave's Faults and keeps the count for the nth fault. apply
 * dispatches on the kind word. Switches go through parseSwitch, number kinds through numberArg
 * with a range per kind, and "off" resets the optional ones. It returns an error text rather than
 * throwing. takeRequest keeps the nth counter in ignoredSoFar from one call to the next.
 */
#include "faults.h"

#include "bytes.h"

namespace devsim {

namespace {

bool numberArg(const std::vector<std::string>& a, long long lo, long long hi, long long fallback, long long& value) {
    // With no argument the kind's default is used, so "wrongvalue" alone adds 1. Kinds that must
    // have a number check a.size() themselves before calling.
    if (a.size() < 2) {
        value = fallback;
        return true;
    }
    return parseNumber(a[1], value) && value >= lo && value <= hi;
}

}  // namespace

std::string Faults::apply(const std::vector<std::string>& a, std::uint8_t slaveAddress) {
    if (a.empty())
        return "fault kind missing";
    const std::string& kind = a[0];
    long long n = 0;
    bool ok = true;
    if (kind == "none") {
        *this = Faults{};
    } else if (kind == "silence") {
        ok = parseSwitch(a, silent);
    } else if (kind == "badcrc") {
        ok = parseSwitch(a, badCrc);
    } else if (kind == "echo") {
        ok = parseSwitch(a, echo);
    } else if (kind == "echosilent") {
        ok = parseSwitch(a, echoWhileSilent);
    } else if (kind == "at") {
        // "at off" drops the aiming; "at" with no number is rejected.
        if (a.size() >= 2 && a[1] == "off")
            onlyRegister.reset();
        else if ((ok = a.size() >= 2 && numberArg(a, 0, 65535, 0, n)))
            onlyRegister = static_cast<std::uint16_t>(n);
    } else if (kind == "wrongtid") {
        ok = parseSwitch(a, wrongTransactionId);
    } else if (kind == "stale") {
        ok = parseSwitch(a, staleReplyFirst);
    } else if (kind == "close") {
        ok = parseSwitch(a, closeConnection);
    } else if (kind == "wrongslave") {
        if (a.size() >= 2 && a[1] == "off")
            replyAddress.reset();
        else if ((ok = numberArg(a, 0, 255, (slaveAddress + 1) & 0xFF, n)))
            replyAddress = static_cast<std::uint8_t>(n);
    } else if (kind == "exception") {
        if (a.size() >= 2 && a[1] == "off")
            exceptionCode.reset();
        else if ((ok = a.size() >= 2 && numberArg(a, 1, 255, 0, n)))
            exceptionCode = static_cast<std::uint8_t>(n);
    } else if (kind == "function") {
        if (a.size() >= 2 && a[1] == "off")
            replyFunction.reset();
        else if ((ok = a.size() >= 2 && numberArg(a, 0, 255, 0, n)))
            replyFunction = static_cast<std::uint8_t>(n);
    } else if (kind == "wrongvalue") {
        // The comma expression stores n only after the parse and range check succeed, so a bad
        // argument leaves the earlier setting in place.
        ok = numberArg(a, -65535, 65535, 1, n) && (valueDelta = int(n), true);
    } else if (kind == "wrongcount") {
        ok = numberArg(a, -65535, 65535, 2, n) && (countDelta = int(n), true);
    } else if (kind == "extra") {
        ok = a.size() >= 2 && numberArg(a, 0, 1000, 0, n) && (extraRegisters = int(n), true);
    } else if (kind == "delay") {
        ok = a.size() >= 2 && numberArg(a, 0, 600000, 0, n) && (delayMs = int(n), true);
    } else if (kind == "queue") {
        ok = a.size() >= 2 && numberArg(a, 0, 600000, 0, n) && (queueMs = int(n), true);
    } else if (kind == "gap") {
        ok = a.size() >= 2 && numberArg(a, 0, 60000, 0, n) && (gapMs = int(n), true);
    } else if (kind == "nth") {
        // Setting nth restarts the count, so "nth 3" ignores the next two requests whatever came
        // before.
        ok = a.size() >= 2 && numberArg(a, 0, 1000000, 0, n) && (answerFrom = int(n), ignoredSoFar = 0, true);
    } else if (kind == "badlength") {
        ok = numberArg(a, -65535, 65535, 1, n) && (lengthDelta = int(n), true);
    } else if (kind == "protocol") {
        ok = numberArg(a, 0, 65535, 1, n) && (protocolId = static_cast<std::uint16_t>(n), true);
    } else {
        return "unknown fault kind " + kind;
    }
    return ok ? std::string() : "bad argument for fault " + kind;
}

bool Faults::takeRequest() {
    // 0 and 1 both mean that every request is answered.
    if (answerFrom <= 1)
        return true;
    // With answerFrom 3, the first call ignores (ignoredSoFar 1) and the second ignores (2). The
    // third answers and clears both, so every later request is answered.
    if (ignoredSoFar + 1 < answerFrom) {
        ++ignoredSoFar;
        return false;
    }
    answerFrom = 0;
    ignoredSoFar = 0;
    return true;
}

}  // namespace devsim
