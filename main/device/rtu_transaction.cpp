#include "main/device/rtu_transaction.h"

#include "main/device/cancel_flag.h"

#include <chrono>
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
    if (received < shape.Expected)
        return Finish(request, RtuTimeout);
    return Finish(request, CheckRtuReply(request, reply + (received - shape.Expected), shape.Expected));
}
