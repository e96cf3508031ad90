// Two process values in the first block, two in the second.
constexpr DvParam Params[] = {{"PV", 0}, {"PV RH", 1}, {"SV", 4}, {"SV RH", 5}};
constexpr int ChannelSlots = 4;
constexpr int FirstRegister = 0;
