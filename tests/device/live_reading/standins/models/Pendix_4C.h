// Four analog inputs (one register), four counters (two registers, high half first), a status word
// the reader leaves alone; the block is 18 registers long, so the slots above the names are unnamed.
constexpr DvParam Params[] = {
    {"AI 1", 0}, {"AI 2", 1}, {"AI 3", 2}, {"AI 4", 3}, {"Counter 1", 10},
    {"Counter 2", 12}, {"Counter 3", 14}, {"Counter 4", 16}, {"Status", 5},
};
constexpr int ChannelSlots = 18;
constexpr int FirstRegister = 0;
