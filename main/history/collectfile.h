#pragma once

// Making one history file from the newer logger's downloaded data: the chosen channels go into
// the temporary text file (output name + "temp"), which CHistoryVIRN turns into the .hst file.
// The temporary file is deleted only once the .hst file is complete; otherwise it stays and the
// user is told where it is, so the data of an erased logger is never lost here.

#include <string>
#include <vector>

class CControleSupervisaoColeta;

struct CollectFileResult {
    bool created = false;
    std::string message;  // UTF-8, naming files whole; empty when there is nothing to tell
};

// The name of the temporary text file of an output file.
std::string TempTextFileName(const std::string& fileName);

// Converts a written temporary text file into `fileName`.
CollectFileResult ConvertTempTextFile(const std::string& tempName, const std::string& fileName, int serialNumber,
                                      int firmwareVersion, int decimals);

// Chooses the channels (one flag per channel entry), writes the temporary file and converts it.
// A file made without every chosen sample says so in the message.
CollectFileResult CreateCollectedFile(CControleSupervisaoColeta& controller, const std::vector<bool>& chosen,
                                      const std::string& fileName, int decimals);
