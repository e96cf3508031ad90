/*
 * Tells whether a raw XCB event from a native event filter is a window manager's close request: a
 * 32-bit client message whose type is WM_PROTOCOLS and whose first datum is WM_DELETE_WINDOW, with
 * the atoms looked up once from the application's X connection.
 */
#include "platform/ui/window_manager_close.h"

#include "platform/ui/xcb_atom.h"

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

namespace {

struct CloseAtoms {
    xcb_atom_t protocols = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow = XCB_ATOM_NONE;
};

// The atoms of the program's X connection, looked up once.
const CloseAtoms& Atoms(xcb_connection_t* connection)
{
    static const CloseAtoms atoms{XcbAtom(connection, "WM_PROTOCOLS"), XcbAtom(connection, "WM_DELETE_WINDOW")};
    return atoms;
}

}  // namespace

bool IsWindowManagerClose(const QByteArray& eventType, void* message)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit flags events sent by another client, as a window manager's close request is, so
    // it is masked off before the type test.
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->format != 32)
        return false;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return false;
    const CloseAtoms& atoms = Atoms(x11->connection());
    return atoms.protocols != XCB_ATOM_NONE && client->type == atoms.protocols &&
           client->data.data32[0] == atoms.deleteWindow;
}
