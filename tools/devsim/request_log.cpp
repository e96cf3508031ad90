/*
 * Opens its target once and writes each frame as one flushed line.
 */
#include "request_log.h"

namespace devsim {

RequestLog::RequestLog(const std::string& file) {
    if (file.empty()) {
        out_ = stderr;
    } else {
        // The "e" flag opens with close-on-exec; if fopen fails, out_ stays null, ok() is false
        // and frame() writes nothing.
        out_ = std::fopen(file.c_str(), "we");
        ownsFile_ = true;
    }
}

RequestLog::~RequestLog() {
    if (ownsFile_ && out_)
        std::fclose(out_);
}

void RequestLog::frame(const char* transport, const char* direction, const Bytes& bytes) {
    if (!out_)
        return;
    std::fprintf(out_, "%s %s %s\n", transport, direction, toHex(bytes).c_str());
    std::fflush(out_);
}

}  // namespace devsim
