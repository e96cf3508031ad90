#include "platform/output_file.h"

#include "platform/regular_file.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t BufferSize = 1 << 20;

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

OutputFile::~OutputFile() {
    Abandon();
}

int OutputFile::Open(const std::string& path, Mode mode) {
    path_ = path;
    target_ = ResolveLinks(path);
    mode_ = mode;
    errno_ = 0;
    buffer_.reserve(BufferSize);
    if (const int refused = RegularFileCheck(target_, mode == Mode::Replace))
        return refused;
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (mode == Mode::Replace) {
        // A file the user may not write (or write-protected for everyone, or on a read-only file
        // system) is not replaced by renaming the new content over it.
        if (exists && (old.st_mode & 0222) == 0)
            return EACCES;
        if (exists && ::access(target_.c_str(), W_OK) != 0)
            return errno;
        temp_ = TempNameBeside(target_);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0 && exists)
            ::fchmod(fd_, old.st_mode & 07777);
    } else {
        fd_ = OpenRegularFile(target_, O_WRONLY | O_APPEND);
        startSize_ = exists ? static_cast<uint64_t>(old.st_size) : 0;
    }
    return fd_ < 0 ? errno : 0;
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

int OutputFile::Commit() {
    if (fd_ < 0)
        return EBADF;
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
        if (mode_ == Mode::Replace)
            ::unlink(temp_.c_str());
        else
            CutBack(::truncate(target_.c_str(), static_cast<off_t>(startSize_)));
        return errno_;
    }
    temp_.clear();
    return 0;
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

int WriteWholeFile(const std::string& path, std::string_view bytes) {
    OutputFile out;
    if (const int error = out.Open(path, OutputFile::Mode::Replace))
        return error;
    out.Write(bytes);
    return out.Commit();
}

std::string CannotWriteText(const std::string& path, const std::string& reason) {
    return "N\xC3\xA3o foi poss\xC3\xADvel gravar \"" + path + "\". " + reason;
}

void IgnoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}
