#pragma once

#include "bytes.h"
#include "event_loop.h"
#include "request_log.h"
#include "simulator.h"

#include <cstdint>
#include <map>
#include <string>

namespace devsim {

// Modbus TCP on 127.0.0.1: any number of connections; each request (MBAP header + PDU) is answered
// with the transaction id it carried, unless a fault says otherwise. A unit id with no simulated
// slave gets exception 11 (gateway target failed), as a gateway answers. Slaves with the queue fault
// sit behind one line, as behind a TCP-to-RTU gateway: their requests, from every connection, are
// served one at a time in the order they came.
class TcpTransport {
public:
    TcpTransport(EventLoop& loop, Simulator& simulator, RequestLog& log);
    ~TcpTransport();
    TcpTransport(const TcpTransport&) = delete;
    TcpTransport& operator=(const TcpTransport&) = delete;

    // Listens on 127.0.0.1:port (0: a free port the system picks). Error text, empty on success.
    std::string listen(std::uint16_t port);
    std::uint16_t port() const { return port_; }

private:
    struct Connection {
        int fd = -1;
        Bytes pending;
    };

    void onAccept();
    void onReadable(std::uint64_t id);
    void handleFrame(std::uint64_t id, const Bytes& frame);
    // Performs a request of a simulated slave and puts its reply on the connection.
    void serve(std::uint64_t id, const Bytes& frame);
    bool writeTo(std::uint64_t id, const Bytes& bytes);
    void drop(std::uint64_t id);
    // How long from now a request that waits its turn on the line has been served, the line taken
    // for serviceMs once it is free.
    int takeTurn(int serviceMs);

    EventLoop& loop_;
    Simulator& simulator_;
    RequestLog& log_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::map<std::uint64_t, Connection> connections_;  // by id, never reused, so late replies find no stranger
    std::uint64_t nextId_ = 1;
    EventLoop::Clock::time_point lineFreeAt_{};  // when the requests taken so far have all been served
};

}  // namespace devsim
