#pragma once

#include <xcb/xcb.h>

// An atom of the X connection by its name; with `onlyIfExists` none is made (XCB_ATOM_NONE when the
// server knows no such name). XCB_ATOM_NONE also when the server does not answer.
xcb_atom_t XcbAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists = true);
