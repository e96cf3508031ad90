/*
 * Holds the link's shared state: atomics read without a lock, the status text behind its own mutex
 * and handed out as a copy, and a function-local recursive link mutex.
 */
#include "main/device/link_state.h"

std::atomic<int32_t> g_LinkKind{LinkNone};
std::atomic<bool> g_DriverExists{false};
DRVPAR g_DrvPar;
std::atomic<int16_t> g_TimeoutMs{0};
std::atomic<int32_t> g_Parity{0};
std::atomic<int32_t> g_StopBits{StartStopBits};

namespace {
std::mutex statusTextMutex;
std::string statusText;
}  // namespace

bool DDM_IfDriverExist() { return g_DriverExists.load(); }

void ClearDriverExists() { g_DriverExists = false; }

std::string GetLinkStatusText()
{
    std::lock_guard lock(statusTextMutex);
    return statusText;
}

void SetLinkStatusText(const std::string& text)
{
    std::lock_guard lock(statusTextMutex);
    statusText = text;
}

std::recursive_mutex& LinkMutex()
{
    // Recursive, because callers that hold it call functions that lock it again.
    static std::recursive_mutex mutex;
    return mutex;
}
