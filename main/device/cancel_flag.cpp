#include "main/device/cancel_flag.h"

std::atomic<bool> g_CancelFlag{false};
