#pragma once

// The main program's calls into a model's device-description plug-in (see plugin_loader.h for how
// a model name is bound). Each call loads the plug-in when needed, looks the export up by name and
// calls it. Safe from several threads at once.
//
// Failures: a plug-in that is missing or refused and one that lacks the export both give -1 to the
// numeric calls. The text calls leave `text` as it was, except that CallDvGetInputType empties it
// when the plug-in itself cannot be loaded. The text calls hand the plug-in a 1 KiB buffer and cut
// the answer at its end, so a plug-in with long texts cannot overrun the caller.

#include <string>

void CallDvGetDeviceParam(const std::string& model, int index, std::string& text);
int CallDvGetDeviceChannelsNumber(const std::string& model);
int CallDvGetOffSetReg(const std::string& model, const std::string& name);
int CallDvGetInitReg(const std::string& model);
int CallDvGetCommandType(const std::string& model, int argument);
void CallDvGetInputType(const std::string& model, int code, std::string& text);
