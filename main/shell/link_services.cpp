#include "main/shell/link_services.h"

void TcpSettingsSnapshot::Publish(TcpLinkSettings settings) {
    std::lock_guard lock(mutex_);
    settings_ = std::move(settings);
}

TcpLinkSettings TcpSettingsSnapshot::Get() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

std::recursive_mutex& ShellLinkMutex() {
    // Until the device layer's LinkMutex() is wired here, the shell keeps one.
    static std::recursive_mutex mutex;
    return mutex;
}

bool CloseIdleLink(LinkServices& link) {
    std::unique_lock lock(ShellLinkMutex(), std::try_to_lock);
    if (!lock.owns_lock() || !link.IsOpen())
        return false;
    link.CloseCurrent();
    return true;
}

void ReopenTcpLink(LinkServices& link, const TcpSettingsSnapshot& settings) {
    if (!link.IsOpen() && link.TcpChosen())
        link.OpenTcp(settings.Get());
}
