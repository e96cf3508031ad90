#pragma once

#include "bytes.h"
#include "event_loop.h"

#include <functional>

namespace devsim {

// Puts reply bytes on a line after an optional delay, whole or byte by byte with a pause between
// bytes. write is called with each piece; it returns false once the line is gone, which drops the
// rest.
void sendReply(EventLoop& loop, const Bytes& bytes, int delayMs, int gapMs, std::function<bool(const Bytes&)> write);

// Writes all bytes to a non-blocking descriptor (line or connection). Should its buffer stay full
// because nobody reads, gives up after about two seconds rather than hang the simulator. False when
// not everything was written.
bool writeAll(int fd, const Bytes& bytes);

}  // namespace devsim
