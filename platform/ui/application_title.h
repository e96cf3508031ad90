#pragma once

#include <QString>

// The application's title, as the original platform's application object holds it: the caption of
// plain message boxes and of the box that shows an escaped error. It is kept apart from Qt's
// applicationDisplayName, which Qt on X appends to every window title (" — name"), so the programs'
// window titles show exactly what they set. Process-wide; may be read from any thread.
void SetApplicationTitle(const QString& title);
// The title set, else (none, or an empty one) the application's name.
QString ApplicationTitle();
