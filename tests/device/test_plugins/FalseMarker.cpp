// A library that answers the plug-in marker with false (a non-zero value whose low byte is 0).
extern "C" __attribute__((visibility("default"))) int DV_IsPlotmiraDLL() { return 0x100; }
extern "C" __attribute__((visibility("default"))) int DV_GetDeviceChannelsNumber() { return 4; }
