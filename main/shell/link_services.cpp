/*
 * Guards the TCP settings copy with its mutex across threads and closes or reopens the link for
 * idle and polling paths.
 */
#include "main/shell/link_services.h"

#include "main/device/link_state.h"

void TcpSettingsSnapshot::Publish(TcpLinkSettings settings) {
    std::lock_guard lock(mutex_);
    settings_ = std::move(settings);
}

TcpLinkSettings TcpSettingsSnapshot::Get() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

bool CloseIdleLink(LinkServices& link) {
    // Returns false at once rather than waiting while an exchange holds the link mutex.
    std::unique_lock lock(LinkMutex(), std::try_to_lock);
    if (!lock.owns_lock() || !link.IsOpen())
        return false;
    link.CloseCurrent();
    return true;
}

void ReopenTcpLink(LinkServices& link, const TcpSettingsSnapshot& settings) {
    if (!link.IsOpen() && link.TcpChosen())
        link.OpenTcp(settings.Get());
}
