#pragma once

#include "main/history/history_result.h"
#include "platform/output_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The failure of a file operation as the user is told it: `what "path". <the system's reason>`, the path
// as the file system names it.
HistoryResult FileFailure(const std::string& what, const std::string& path, int error);
// A failure told in one of the program's own texts (cp1252), such as the translated invalid-format
// message.
HistoryResult TextFailure(HistoryResult::Kind kind, const std::string& cp1252);

// A file opened for reading; other readers and writers may use it meanwhile.
class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    HistoryResult Open(const std::string& path);
    uint64_t Size() const { return size_; }
    // Reads up to `length` bytes at `offset`; returns how many were read (fewer at the end of the
    // file or on a read error).
    size_t ReadAt(uint64_t offset, void* buffer, size_t length) const;

private:
    int fd_ = -1;
    uint64_t size_ = 0;
};

// Opens `out` on `path` (the history files and text exports are written through it); the failure
// as the user is told it: "Cannot create file" (Replace) or "Cannot open file" (Append).
HistoryResult OpenOutput(OutputFile& out, const std::string& path, OutputFile::Mode mode);

// Commits `out`; the failure as the user is told it: "Cannot write file".
HistoryResult CommitOutput(OutputFile& out);
