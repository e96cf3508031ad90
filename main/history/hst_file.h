#pragma once

#include "main/history/history_result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The failure of a file operation as the user is told it: `what "path". <the system's reason>`.
HistoryResult FileFailure(const std::string& what, const std::string& path, int error);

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

// A file being written through a buffer. In Replace mode the bytes go to a temporary file beside
// the target that takes the target's place only when Commit succeeds, so a failed or abandoned
// write leaves the old file as it was. In Append mode the bytes go after the file's content, and
// an abandoned write cuts the file back to its old size.
class OutputFile {
public:
    enum class Mode { Replace, Append };

    OutputFile() = default;
    ~OutputFile();  // abandons an uncommitted write
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    HistoryResult Open(const std::string& path, Mode mode);
    void Write(std::string_view bytes);
    HistoryResult Commit();
    void Abandon();

private:
    void Flush();
    HistoryResult Error(const char* what) const;

    std::string path_;     // the file the user named
    std::string target_;   // that file with symbolic links resolved
    std::string temp_;     // Replace mode: the file being written
    Mode mode_ = Mode::Replace;
    int fd_ = -1;
    uint64_t startSize_ = 0;  // Append mode: the size to cut back to
    std::string buffer_;
    int errno_ = 0;           // first write error
};
