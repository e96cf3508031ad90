#pragma once

#include "main/device/rtu_frame.h"
#include "main/device/rtu_port.h"

// One request and its reply on an open port: purge, send with RTS direction control, read the
// reply with the line's time-outs, drop an echo of the request in front of it and check it.
// frame is the master's frame buffer (RtuFrameSize bytes). Sets request.LastStatus and returns it.
RtuStatus RunRtuTransaction(RtuPort& port, MODBUS_REQUEST& request, bool write, const RtuTiming& timing,
                            uint8_t* frame);
