#include "main/device/rtu_transaction.h"

#include "main/device/cancel_flag.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr int TransmitEmptyLimitMs = 5000;
constexpr int PauseBeforeReadMs = 50;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

RtuStatus Finish(MODBUS_REQUEST& request, RtuStatus status)
{
    request.LastStatus = status;
    return status;
}

}  // namespace

RtuStatus RunRtuTransaction(RtuPort& port, MODBUS_REQUEST& request, bool write, const RtuTiming& timing,
                            uint8_t* frame)
{
    const RtuReplyShape shape = ExpectedRtuReply(request);
    // A reply that could not fit the reply area is never asked for.
    if (shape.Expected + shape.Echo > RtuReplyRoom)
        return Finish(request, RtuBadLength);

    port.PurgeTransmit();
    port.ClearReceive();
    const size_t requestLength = BuildRtuRequest(request, write, frame);

    port.SetRts(true);
    port.Write(frame, requestLength);
    port.WaitTransmitEmpty(TransmitEmptyLimitMs);
    Pause(timing.WaitAfterSendMs);
    port.SetRts(false);

    // A cancelled transfer has read nothing: it must not pass for a successful one.
    if (g_CancelFlag.load())
        return Finish(request, RtuTimeout);
    if (shape.Expected == 0)
        return Finish(request, RtuUnknownFunction);

    Pause(PauseBeforeReadMs);
    const size_t asked = shape.Expected + shape.Echo;
    const int totalMs = static_cast<int>(timing.MultiplierMs * asked) + timing.ConstantMs;
    uint8_t* reply = frame + RtuReplyOffset;
    const size_t received = port.Read(reply, asked, timing.IntervalMs, totalMs);
    // Whether the line echoes is learnt from what comes back: the request's own bytes ahead of a
    // reply show an echo, and so do they alone when no reply can look like them (a read, whose
    // reply has another length than its request); a reply of the expected length that differs
    // from the request shows none. A write's echo alone tells nothing: it is byte for byte the
    // write's reply.
    const bool requestAhead = received >= requestLength && std::memcmp(reply, frame, requestLength) == 0;
    const bool echoOnly = requestAhead && received == requestLength;
    if (requestAhead && (received > requestLength || shape.Expected != requestLength))
        port.ShowsEcho = true;
    else if (!requestAhead && received == shape.Expected)
        port.ShowsEcho = false;
    // The echo of a write (5, 6, 113) is byte for byte its reply: on a line that echoes, it alone
    // means the slave was silent.
    if (echoOnly && port.ShowsEcho)
        return Finish(request, RtuTimeout);
    // The reply is the last expected-length bytes that arrived; an echo of the request in front of
    // it is dropped.
    RtuStatus status = RtuTimeout;
    if (received >= shape.Expected) {
        status = CheckRtuReply(request, reply + (received - shape.Expected), shape.Expected);
        if (status != RtuBadCrc)
            return Finish(request, status);
    }
    // The slave's exception reply is shorter than the reply asked for (with an echo in front of it,
    // the expected length cuts it apart): it is reported as an exception.
    if (received >= RtuExceptionLength && IsRtuExceptionReply(request, reply + received - RtuExceptionLength))
        status = RtuException;
    return Finish(request, status);
}
