// One block of the channel slots; each channel at its offset. "Output" lies beyond the block.
constexpr DvParam Params[] = {{"PV", 1}, {"SV", 0}, {"Output", 5}};
constexpr int ChannelSlots = 3;
constexpr int FirstRegister = 0;
