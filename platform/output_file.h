#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A file being written through a buffer. In Replace mode the bytes go to a temporary file beside
// the target that takes the target's place only when Commit succeeds, so a failed or abandoned
// write (a full disk, a file-size limit) leaves the old file as it was. In Append mode the bytes go
// after the file's content, and an abandoned or failed write cuts the file back to its old size.
// Only regular files are written (through symbolic links, to their target): a FIFO, a device or a
// folder of the name is neither replaced nor written into. Results are 0 or an errno value
// (FileErrorText words it).
class OutputFile {
public:
    enum class Mode { Replace, Append };

    OutputFile() = default;
    ~OutputFile();  // abandons an uncommitted write
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    int Open(const std::string& path, Mode mode);
    void Write(std::string_view bytes);
    int Commit();
    void Abandon();

    const std::string& Path() const { return path_; }

private:
    void Flush();

    std::string path_;     // the file the user named
    std::string target_;   // that file with symbolic links resolved
    std::string temp_;     // Replace mode: the file being written
    Mode mode_ = Mode::Replace;
    int fd_ = -1;
    uint64_t startSize_ = 0;  // Append mode: the size to cut back to
    std::string buffer_;
    int errno_ = 0;           // first write error
};

// Replaces the whole content of `path` with `bytes` through an OutputFile in Replace mode: 0, or
// the errno value why nothing was replaced.
int WriteWholeFile(const std::string& path, std::string_view bytes);

// The text the windows show for a save that failed (UTF-8):
// Não foi possível gravar "<path>". <reason>
std::string CannotWriteText(const std::string& path, const std::string& reason);

// Every program calls this first: a write past the file-size limit (ulimit -f) then fails with
// EFBIG and goes the way of any failed write, instead of the signal ending the program in the
// middle of a save and leaving its temporary file behind.
void IgnoreFileSizeLimitSignal();
