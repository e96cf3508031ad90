#pragma once

#include <atomic>

// Set by the Cancel button of the progress dialog; polled by long transfers and by every serial
// transaction. Each job that shows the progress dialog clears it at its start and at its end.
extern std::atomic<bool> g_CancelFlag;
