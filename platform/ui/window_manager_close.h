#pragma once

class QByteArray;

// Whether an event as the window system delivers it (a native event filter's arguments) is a window
// manager's request to close a window: its close box, its close key. On X that is the client message
// WM_DELETE_WINDOW of the window's WM_PROTOCOLS. A window the program closes itself sends none.
bool IsWindowManagerClose(const QByteArray& eventType, void* message);
