// Three two-register values (low half first) and a status word the reader leaves alone.
constexpr DvParam Params[] = {{"Flow", 0}, {"Total", 2}, {"Level", 4}, {"Status", 6}};
constexpr int ChannelSlots = 7;
constexpr int FirstRegister = 0;
