#pragma once

#include "bytes.h"

#include <cstdio>
#include <string>

namespace devsim {

// The request log the tests read: one line per frame, "<transport> <rx|tx> <hex bytes>", e.g.
// "rtu rx 01 03 00 00 00 02 C4 0B". rx lines are exactly the bytes a master sent (one request per
// line, also requests for other slaves and damaged ones); tx lines are what the simulator answered,
// echo and faults included. Written to a file, or to stderr. Flushed line by line.
class RequestLog {
public:
    explicit RequestLog(const std::string& file);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    bool ok() const { return out_ != nullptr; }
    void frame(const char* transport, const char* direction, const Bytes& bytes);

private:
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
};

}  // namespace devsim
