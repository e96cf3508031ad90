#pragma once

// The live readers: once per polling pass, the current value of every channel of one configured
// device, read over the open link by the model's rule (model_rules.h) and stored with the present
// time (whole seconds) in the device's one-sample buffers.

#include "main/device/device.h"

#include <chrono>
#include <functional>

// Over the serial master: 0 when the device was read, 1 when a read failed (g_Request.LastStatus
// then holds the master's status code). Each block is tried up to 3 times.
int ReadDeviceValues(CDevice* device);

// Over the main Modbus TCP link (g_TcpLink), function 3: 0 when read, 1 when it failed; the serial
// status is left alone. A request finding the client disconnected closes the link.
int ReadDeviceValuesTcp(CDevice* device);

// A device whose model's plug-in does not answer cannot be read: both readers then mark every
// channel missing and give 1.

constexpr std::chrono::milliseconds TcpReadPause{100};

// How the Modbus TCP reader waits before a request; by default it sleeps. Tests record the waits
// instead. An empty function restores the default.
void SetTcpReadPause(std::function<void(std::chrono::milliseconds)> pause);
