// A library without the plug-in marker.
extern "C" __attribute__((visibility("default"))) int DV_GetDeviceChannelsNumber() { return 4; }
