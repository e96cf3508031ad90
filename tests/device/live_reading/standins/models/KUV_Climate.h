// Nine two-register values (low half first) and an auxiliary word the reader leaves alone; the
// block is twice the channel count.
constexpr DvParam Params[] = {
    {"Temp 1", 0}, {"Temp 2", 2}, {"Humidity 1", 4}, {"Humidity 2", 6}, {"CO2", 8},
    {"Pressure", 10}, {"Dew Point", 12}, {"Flow", 14}, {"Energy", 16}, {"Aux", 18},
};
constexpr int ChannelSlots = 10;
constexpr int FirstRegister = 100;
