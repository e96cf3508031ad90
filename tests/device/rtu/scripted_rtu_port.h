#pragma once

#include "main/device/rtu_port.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

// An RtuPort that records what the master sends and answers each read from a script: one entry per
// read, an empty entry is silence.
class ScriptedRtuPort : public RtuPort {
public:
    using Bytes = std::vector<uint8_t>;

    void PurgeTransmit() override {}
    void ClearReceive() override {}
    void SetRts(bool) override {}
    bool Write(const uint8_t* data, size_t n) override
    {
        sent.emplace_back(data, data + n);
        return true;
    }
    void WaitTransmitEmpty(int) override {}
    size_t Read(uint8_t* data, size_t n, int, int) override
    {
        ++reads;
        if (replies.empty())
            return 0;
        Bytes reply = replies.front();
        replies.pop_front();
        const size_t count = std::min(n, reply.size());
        std::copy_n(reply.begin(), count, data);
        return count;
    }

    std::deque<Bytes> replies;
    std::vector<Bytes> sent;
    int reads = 0;
};
