/* Three channels in one block from register 0: SV at offset 0, PV at 1, MV at 2. */
constexpr DvParam Params[] = {{"PV", 1}, {"SV", 0}, {"MV", 2}};
constexpr int ChannelSlots = 3;
constexpr int FirstRegister = 0;
