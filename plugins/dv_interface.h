#pragma once

// The contract between the main program and a device-description plug-in: the exported functions,
// each answering one question about a model's Modbus register map. Every export is a plain C symbol.
// The text functions copy a NUL-terminated text into the caller's buffer and return the buffer;
// a plug-in of ours copies at most DvMaxTextLength characters plus the NUL, and the main program
// passes a much larger buffer (it also binds plug-ins it did not build).

#include <cstddef>

inline constexpr std::size_t DvMaxTextLength = 26;

using DvIsPlotmiraDllFn = bool (*)();
using DvGetDeviceParamFn = char* (*)(int index, char* buffer);
using DvGetDeviceChannelsNumberFn = int (*)();
using DvGetOffSetRegFn = int (*)(const char* name);
using DvGetDecPointParFn = int (*)(const char* name);
using DvGetInitRegFn = int (*)();
using DvGetCommandTypeFn = int (*)(int argument);
using DvGetInitSerialNumberFn = int (*)();
using DvGetInitDecPointFn = int (*)();
using DvGetInitTypeFn = int (*)();
using DvGetInputTypeFn = char* (*)(int code, char* buffer);
using DvGetDecPointTypeFn = int (*)(int code);
