/*
 * Reads and writes .hst files through raw descriptors and turns every file-system failure into a
 * HistoryResult whose message names the action, the path and the system's reason. InputFile opens
 * a file once, records its size and then serves positioned reads, so it keeps no read position of
 * its own. OpenOutput and CommitOutput wrap OutputFile, choosing the message by mode and by step.
 */
#include "main/history/hst_file.h"

#include "platform/cp1252.h"
#include "platform/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

HistoryResult FileFailure(const std::string& what, const std::string& path, int error) {
    return HistoryResult::Failure(HistoryResult::Kind::FileError, what + " \"" + path + "\". " + FileErrorText(error));
}

HistoryResult TextFailure(HistoryResult::Kind kind, const std::string& cp1252) {
    return HistoryResult::Failure(kind, Cp1252::ToUtf8(cp1252));
}

InputFile::~InputFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

// When fstat fails the descriptor stays open in fd_ and the destructor closes it.
HistoryResult InputFile::Open(const std::string& path) {
    fd_ = OpenRegularFile(path, O_RDONLY);
    if (fd_ < 0)
        return FileFailure("Cannot open file", path, errno);
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        return FileFailure("Cannot open file", path, errno);
    size_ = static_cast<uint64_t>(info.st_size);
    return HistoryResult::Success();
}

size_t InputFile::ReadAt(uint64_t offset, void* buffer, size_t length) const {
    size_t done = 0;
    while (done < length) {
        // pread uses no shared file offset; EINTR is retried, while end of file (0) or any other
        // error stops the loop with the short count.
        const ssize_t got = ::pread(fd_, static_cast<char*>(buffer) + done, length - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

HistoryResult OpenOutput(OutputFile& out, const std::string& path, OutputFile::Mode mode) {
    if (const int error = out.Open(path, mode))
        return FileFailure(mode == OutputFile::Mode::Replace ? "Cannot create file" : "Cannot open file", path, error);
    return HistoryResult::Success();
}

HistoryResult CommitOutput(OutputFile& out) {
    if (const int error = out.Commit())
        return FileFailure("Cannot write file", out.Path(), error);
    return HistoryResult::Success();
}
