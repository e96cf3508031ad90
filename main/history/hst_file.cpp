#include "main/history/hst_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t BufferSize = 1 << 20;

HistoryResult FileError(const std::string& text) {
    return HistoryResult::Failure(HistoryResult::Kind::FileError, text);
}

// The file a path names, symbolic links followed, also one whose target does not exist yet (it is
// created there). A loop of links is left as it is; opening it then fails.
std::string ResolveLinks(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path current(path);
    for (int hops = 0; hops < 40 && fs::is_symlink(current, ec); ++hops) {
        const fs::path next = fs::read_symlink(current, ec);
        if (ec)
            break;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    const auto resolved = fs::weakly_canonical(current, ec);
    return ec ? current.string() : resolved.string();
}

std::string TempNameBeside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    return target + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(counter++);
}

// Cutting an abandoned append back is the last resort; the failure is reported by the caller.
void CutBack(int /*result*/) {}

}  // namespace

HistoryResult FileFailure(const std::string& what, const std::string& path, int error) {
    return FileError(what + " \"" + path + "\". " + std::strerror(error));
}

InputFile::~InputFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

HistoryResult InputFile::Open(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return FileFailure("Cannot open file", path, errno);
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        return FileFailure("Cannot open file", path, errno);
    if (!S_ISREG(info.st_mode))
        return FileFailure("Cannot open file", path, EISDIR);
    size_ = static_cast<uint64_t>(info.st_size);
    return HistoryResult::Success();
}

size_t InputFile::ReadAt(uint64_t offset, void* buffer, size_t length) const {
    size_t done = 0;
    while (done < length) {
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

OutputFile::~OutputFile() {
    Abandon();
}

HistoryResult OutputFile::Open(const std::string& path, Mode mode) {
    path_ = path;
    target_ = ResolveLinks(path);
    mode_ = mode;
    errno_ = 0;
    buffer_.reserve(BufferSize);
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    // Only a regular file is written (through symbolic links, to their target): a FIFO, a device
    // or a folder of the name is neither replaced nor written into.
    if (exists && !S_ISREG(old.st_mode))
        return FileFailure(mode == Mode::Replace ? "Cannot create file" : "Cannot open file", path,
                           S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    if (mode == Mode::Replace) {
        // A file the user may not write (or write-protected for everyone) is not replaced by
        // renaming the new content over it.
        if (exists && ((old.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0))
            return FileFailure("Cannot create file", path, EACCES);
        temp_ = TempNameBeside(target_);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0 && exists)
            ::fchmod(fd_, old.st_mode & 07777);
    } else {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        startSize_ = exists ? static_cast<uint64_t>(old.st_size) : 0;
    }
    if (fd_ < 0)
        return FileFailure(mode == Mode::Replace ? "Cannot create file" : "Cannot open file", path, errno);
    return HistoryResult::Success();
}

void OutputFile::Write(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= BufferSize)
        Flush();
}

void OutputFile::Flush() {
    size_t done = 0;
    while (errno_ == 0 && done < buffer_.size()) {
        const ssize_t wrote = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            errno_ = wrote < 0 ? errno : EIO;
        else
            done += static_cast<size_t>(wrote);
    }
    buffer_.clear();
}

HistoryResult OutputFile::Error(const char* what) const {
    return FileFailure(what, path_, errno_);
}

HistoryResult OutputFile::Commit() {
    if (fd_ < 0)
        return FileError("Cannot write file \"" + path_ + "\".");
    Flush();
    if (errno_ == 0 && ::fsync(fd_) != 0)
        errno_ = errno;
    if (errno_ == 0 && ::close(fd_) != 0)
        errno_ = errno;
    else if (errno_ != 0)
        ::close(fd_);
    fd_ = -1;
    if (errno_ == 0 && mode_ == Mode::Replace && ::rename(temp_.c_str(), target_.c_str()) != 0)
        errno_ = errno;
    if (errno_ != 0) {
        const HistoryResult failure = Error("Cannot write file");
        if (mode_ == Mode::Replace)
            ::unlink(temp_.c_str());
        else
            CutBack(::truncate(target_.c_str(), static_cast<off_t>(startSize_)));
        return failure;
    }
    temp_.clear();
    return HistoryResult::Success();
}

void OutputFile::Abandon() {
    if (fd_ < 0)
        return;
    if (mode_ == Mode::Replace) {
        ::close(fd_);
        ::unlink(temp_.c_str());
    } else {
        CutBack(::ftruncate(fd_, static_cast<off_t>(startSize_)));
        ::close(fd_);
    }
    fd_ = -1;
    buffer_.clear();
}
