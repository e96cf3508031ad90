#pragma once

#include "bytes.h"
#include "event_loop.h"
#include "request_log.h"
#include "simulator.h"

#include <optional>
#include <string>

namespace devsim {

// Modbus RTU on a pseudo-terminal. The simulator holds the master side; a program under test opens
// the slave side (slavePath(), or the link made to it) as its serial port. Requests are cut from
// the byte stream by the length their function code implies, or, for an unknown code or a
// truncated frame, by a pause on the line; damaged frames are logged and ignored as a real slave
// ignores them.
class RtuTransport {
public:
    RtuTransport(EventLoop& loop, Simulator& simulator, RequestLog& log);
    ~RtuTransport();
    RtuTransport(const RtuTransport&) = delete;
    RtuTransport& operator=(const RtuTransport&) = delete;

    // Creates the pseudo-terminal, and a symbolic link to its slave side when linkPath is given.
    // Returns an error text, empty on success.
    std::string open(const std::string& linkPath);
    const std::string& slavePath() const { return slavePath_; }

private:
    static constexpr int kFrameSilenceMs = 20;

    void onReadable();
    void cutFrames();
    void onSilence();
    void handleFrame(const Bytes& frame);
    bool writeLine(const Bytes& bytes);
    std::optional<LineSettings> lineSettings() const;

    EventLoop& loop_;
    Simulator& simulator_;
    RequestLog& log_;
    int master_ = -1;
    int slave_ = -1;  // kept open so the line lives while the program under test reopens it
    std::string slavePath_;
    std::string linkPath_;
    Bytes pending_;
    std::uint64_t silenceTimer_ = 0;
};

}  // namespace devsim
