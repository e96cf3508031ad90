// Channel k is word k of the block from the first register.
constexpr DvParam Params[] = {{"PV", 40}, {"Peak", 41}};
constexpr int ChannelSlots = 2;
constexpr int FirstRegister = 40;
