// Exported unmangled and visible, so the library test can find it by name.
extern "C" __attribute__((visibility("default"))) int answer() { return 42; }
