#pragma once

#include "behaviour.h"
#include "bytes.h"
#include "faults.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace devsim {

// One simulated instrument: its holding registers (functions 3 and 6), its calibration words
// (the maker's functions 112 and 113), its acquisition memory (function 114), a model label and
// its current faults.
struct Slave {
    static constexpr std::uint32_t kRegisterSpace = 65536;

    std::uint8_t address = 1;
    std::string model;
    std::vector<std::uint16_t> registers = std::vector<std::uint16_t>(kRegisterSpace, 0);
    std::uint32_t registerLimit = kRegisterSpace;  // registers at or above it do not exist
    std::map<std::uint16_t, std::uint16_t> calibration;
    std::vector<std::uint16_t> memory;            // acquisition memory, word 0 first
    Faults faults;
    Behaviour behaviour;
    std::uint64_t requests = 0;                   // requests addressed to this slave so far

    std::uint16_t calibrationWord(std::uint16_t wordAddress) const {
        const auto it = calibration.find(wordAddress);
        return it == calibration.end() ? 0 : it->second;
    }

    bool hasRegisters(std::uint32_t start, std::uint32_t count) const {
        return start < registerLimit && count <= registerLimit - start;
    }
};

}  // namespace devsim
