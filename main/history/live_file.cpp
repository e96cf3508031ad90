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
    struct stat before {};
    const bool existed = ::stat(path.c_str(), &before) == 0;
    Fd fd(OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC));
    if (fd.get() < 0)
        return FileFailure("Cannot create file", path, errno);
    if (!WriteAll(fd.get(), bytes, 0) || !fd.Close()) {
        const int error = errno;
        if (!existed)
            ::unlink(path.c_str());
        return FileFailure("Cannot write file", path, error);
    }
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

namespace {

// A record as the file keeps it: its texts cut to their fields.
hst::ChannelRecord AsStored(const hst::ChannelRecord& record) {
    std::string bytes;
    hst::EncodeChannelRecord(record, bytes);
    return hst::DecodeChannelRecord(reinterpret_cast<const unsigned char*>(bytes.data()));
}

// A tag or unit of one blank is the empty text: a monitoring file keeps an empty one as a blank and
// gives it back so, and the recording it names is still continued.
bool SameLabel(const std::string& stored, const std::string& wanted) {
    const auto plain = [](const std::string& text) { return text == " " ? std::string() : text; };
    return plain(stored) == plain(wanted);
}

bool SameChannel(const hst::ChannelRecord& stored, const hst::ChannelRecord& wanted) {
    const hst::ChannelRecord w = AsStored(wanted);
    if (stored.Present != w.Present)
        return false;
    return !w.Present || (stored.Device == w.Device && stored.Channel == w.Channel && SameLabel(stored.Tag, w.Tag) &&
                          SameLabel(stored.Unit, w.Unit) && stored.Decimals == w.Decimals);
}

}  // namespace

bool LiveFileTakes(const std::string& path, uint16_t intervalSeconds, const std::vector<hst::ChannelRecord>& channels) {
    Fd fd(OpenRegularFile(path, O_RDONLY));
    if (fd.get() < 0)
        return true;  // missing, or the recorder's own open says what is wrong
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || info.st_size == 0)
        return true;
    std::string head(static_cast<size_t>(std::min<off_t>(info.st_size, static_cast<off_t>(DataStart))), '\0');
    if (::pread(fd.get(), head.data(), head.size(), 0) != static_cast<ssize_t>(head.size()))
        return false;
    if (head.size() < DataStart) {
        // Only the start of a current-generation header, which the append writes again; any
        // other short file is no history file of this generation.
        const size_t probe = std::min(head.size(), hst::CurrentMark.size());
        return std::string_view(head).substr(0, probe) == hst::CurrentMark.substr(0, probe);
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
    const hst::Header header = hst::DecodeHeader(hst::CurrentLayout, bytes);
    if (header.Version.substr(0, hst::CurrentMark.size()) != hst::CurrentMark)
        return false;
    hst::Header wanted;
    wanted.SetIntervalSeconds(intervalSeconds);
    if (header.Hours != wanted.Hours || header.Minutes != wanted.Minutes || header.Seconds != wanted.Seconds ||
        header.Milliseconds != wanted.Milliseconds)
        return false;
    for (size_t slot = 0; slot < channels.size() && slot < hst::CurrentLayout.Slots; ++slot) {
        const auto* record = bytes + hst::CurrentLayout.HeaderSize() + slot * hst::ChannelRecordSize;
        if (!SameChannel(hst::DecodeChannelRecord(record), channels[slot]))
            return false;
    }
    return true;
}

bool LiveFileHoldsRecords(const std::string& path) {
    Fd fd(OpenRegularFile(path, O_RDONLY));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || info.st_size == 0)
        return false;
    if (info.st_size > static_cast<off_t>(DataStart))
        return true;
    std::string head(std::min(static_cast<size_t>(info.st_size), hst::CurrentMark.size()), '\0');
    return ::pread(fd.get(), head.data(), head.size(), 0) != static_cast<ssize_t>(head.size()) ||
           head != hst::CurrentMark.substr(0, head.size());
}

std::optional<uint16_t> LiveFileInterval(const std::string& path) {
    Fd fd(OpenRegularFile(path, O_RDONLY));
    if (fd.get() < 0)
        return std::nullopt;
    std::string head(DataStart, '\0');
    if (::pread(fd.get(), head.data(), head.size(), 0) != static_cast<ssize_t>(head.size()))
        return std::nullopt;
    const hst::Header header =
        hst::DecodeHeader(hst::CurrentLayout, reinterpret_cast<const unsigned char*>(head.data()));
    if (header.Version.substr(0, hst::CurrentMark.size()) != hst::CurrentMark || header.Milliseconds != 0)
        return std::nullopt;
    const uint32_t seconds = header.Hours * 3600u + header.Minutes * 60u + header.Seconds;
    if (seconds > UINT16_MAX)
        return std::nullopt;
    return static_cast<uint16_t>(seconds);
}
