#pragma once

#include "configurator/forms/umain.h"
#include "eventually.h"

#include <QApplication>
#include <QPushButton>

// Shows the configurator's main window and waits until its first reading is over: the port open,
// or the communication-only mode with OK disabled.
inline bool ShowUntilRead(vironde::TFormMain& window)
{
    window.show();
    const bool over = EventuallyWithEvents([&] { return window.Master().PortOpen() || !window.ButtonOK->isEnabled(); });
    QApplication::processEvents();
    return over;
}
