#pragma once

#include <string>

// A compound file (the container of .xls files) holding one stream under the root storage:
// 512-byte sectors, no mini stream (a shorter stream is padded with zeros to 4096 bytes), as many
// FAT and DIFAT sectors as the stream needs.
std::string CompoundFileWithStream(const std::u16string& streamName, std::string stream);
