#pragma once

#include "configurator/rtu_master.h"
#include "devsim_process.h"
#include "platform/port_catalog.h"

#include <gtest/gtest.h>

// Opens the configurator's master on devsim's pseudo-terminal, mapped to COM<com>, at 57600 bit/s
// without parity, talking to the given slave.
inline ::testing::AssertionResult OpenOnDevsim(vironde::RtuMaster& master, DevsimProcess& sim, int com, int slave)
{
    if (!sim.running())
        return ::testing::AssertionFailure() << "devsim: " << sim.error();
    if (!PortCatalog().assign(com, sim.ptyPath()))
        return ::testing::AssertionFailure() << "COM" << com << " not mapped";
    master.Link = {static_cast<int16_t>(com), 57600, static_cast<int16_t>(slave), 0, 2};
    if (master.RtuOpenPort())
        return ::testing::AssertionFailure() << "COM" << com << " did not open";
    return ::testing::AssertionSuccess();
}
