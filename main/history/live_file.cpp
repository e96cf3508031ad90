#include "main/history/live_file.h"

#include "main/history/hst_file.h"
#include "main/history/hst_layout.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const size_t SampleSize = hst::CurrentLayout.SampleSize(hst::SampleKind::FloatWithState);
const size_t DataStart = hst::CurrentLayout.DataStart();

// Closes the descriptor on every way out.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now; false when the close reported an error (errno set).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Writes all bytes; on failure cuts the file back to `size` so no partial record stays behind.
bool WriteAll(int fd, std::string_view bytes, off_t size) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            const int error = wrote < 0 ? errno : EIO;
            (void)::ftruncate(fd, size);
            errno = error;
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// What an existing file's content asks for before records are appended.
struct Tail {
    bool NeedsHeader = false;  // too short for its header: rewrite it
    off_t Keep = 0;            // size to cut the file to (its current size when nothing is cut)
};

Tail TailOf(int fd, off_t size) {
    char mark[hst::CurrentMark.size()] = {};
    const size_t probe = static_cast<size_t>(std::min<off_t>(size, static_cast<off_t>(sizeof mark)));
    const bool ours = ::pread(fd, mark, probe, 0) == static_cast<ssize_t>(probe) &&
                      std::string_view(mark, probe) == hst::CurrentMark.substr(0, probe);
    if (!ours)
        return {false, size};
    if (size < static_cast<off_t>(DataStart))
        return {true, 0};
    const off_t records = (size - static_cast<off_t>(DataStart)) / static_cast<off_t>(SampleSize);
    return {false, static_cast<off_t>(DataStart) + records * static_cast<off_t>(SampleSize)};
}

}  // namespace

HistoryResult CreateLiveFile(const std::string& path, std::string_view bytes) {
    Fd fd(OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC));
    if (fd.get() < 0)
        return FileFailure("Cannot create file", path, errno);
    if (!WriteAll(fd.get(), bytes, 0) || !fd.Close())
        return FileFailure("Cannot write file", path, errno);
    return HistoryResult::Success();
}

HistoryResult AppendLiveRecords(const std::string& path, std::string_view header, std::string_view records) {
    Fd fd(OpenRegularFile(path, O_RDWR));
    if (fd.get() < 0)
        return FileFailure("Cannot open file", path, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return FileFailure("Cannot open file", path, errno);
    const Tail tail = TailOf(fd.get(), info.st_size);
    if (tail.Keep != info.st_size && ::ftruncate(fd.get(), tail.Keep) != 0)
        return FileFailure("Cannot write file", path, errno);
    std::string bytes;
    if (tail.NeedsHeader)
        bytes.append(header);
    bytes.append(records);
    if (::lseek(fd.get(), tail.Keep, SEEK_SET) < 0 || !WriteAll(fd.get(), bytes, tail.Keep) || !fd.Close())
        return FileFailure("Cannot write file", path, errno);
    return HistoryResult::Success();
}
