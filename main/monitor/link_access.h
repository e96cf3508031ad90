#pragma once

// What a window that talks to devices itself (the register dump, the collect, the monitoring
// configuration) needs of the program: the one link, opened from the communication settings when
// none is open, and the acquisition thread stopped while it talks and let run again afterwards.
class LinkAccess {
public:
    virtual ~LinkAccess() = default;
    // Opens the link from the communication settings when none is open; false when it failed.
    virtual bool EnsureLinkOpen() = 0;
    // Stops the acquisition thread between passes, and lets it run again as it was.
    virtual void PauseAcquisition() = 0;
    virtual void RestoreAcquisition() = 0;
};
