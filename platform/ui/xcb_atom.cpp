/*
 * Interns an X atom with one blocking round trip to the server, freeing the reply and returning
 * XCB_ATOM_NONE when no reply comes.
 */
#include "platform/ui/xcb_atom.h"

#include <cstdlib>
#include <cstring>

xcb_atom_t XcbAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, onlyIfExists ? 1 : 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}
