// Read register by register; the third parameter lies far from the others.
constexpr DvParam Params[] = {{"Temp", 0}, {"Humidity", 1}, {"Fan", 50}, {"Valve", 2}, {"Alarm", 3}};
constexpr int ChannelSlots = 5;
constexpr int FirstRegister = 10;
