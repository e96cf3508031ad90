#pragma once

// The hand-over belongs to the acquisition thread's module; the shell's users include it from here.
#include "main/monitor/pass_hand_over.h"
