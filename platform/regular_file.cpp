/*
 * Guards every open of a user-named file with a stat before and an fstat after, so only regular
 * files are opened and kept. RegularFileCheck decides what is refused, and OpenRegularFile,
 * OpensForReading and ReadRegularFile build on it, reporting failures through errno or the
 * returned error field.
 */
#include "platform/regular_file.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int KindError(mode_t mode) {
    if (S_ISREG(mode))
        return 0;
    return S_ISDIR(mode) ? EISDIR : NotRegularFileError;
}

}  // namespace

int RegularFileCheck(const std::string& path, bool mayBeAbsent) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT && mayBeAbsent ? 0 : errno;
    return KindError(info.st_mode);
}

int OpenRegularFile(const std::string& path, int flags, mode_t mode) {
    // Looked at before opening, so that a device is never opened (an open may act on one); the
    // open itself does not block and is checked again, for a file replaced in between.
    if (const int refused = RegularFileCheck(path, (flags & O_CREAT) != 0)) {
        errno = refused;
        return -1;
    }
    // O_TRUNC is held back so a file that turns out not to be regular is never cut, and O_NONBLOCK
    // keeps a FIFO from blocking the open.
    const int fd = ::open(path.c_str(), (flags & ~O_TRUNC) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        if (errno == ENXIO)  // a FIFO opened for writing with no reader
            errno = NotRegularFileError;
        return -1;
    }
    struct stat info {};
    // The descriptor is checked again, then made blocking unless the caller asked for O_NONBLOCK,
    // and only after both does truncation happen.
    int error = ::fstat(fd, &info) != 0 ? errno : KindError(info.st_mode);
    if (error == 0 && (flags & O_NONBLOCK) == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error == 0 && (flags & O_TRUNC) != 0 && ::ftruncate(fd, 0) != 0)
        error = errno;
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool OpensForReading(const std::string& path) {
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

RegularFileBytes ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    RegularFileBytes read;
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) {
        read.error = errno;
        return read;
    }
    char chunk[65536];
    // Reads in chunks of at most 64 KiB until maxBytes, end of file or an error; an interrupted
    // read is retried.
    while (read.bytes.size() < maxBytes) {
        const ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, maxBytes - read.bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            read.error = errno;
        if (got <= 0)
            break;
        read.bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return read;
}

std::string CannotReadText(const std::string& path) {
    return "N\xC3\xA3o foi poss\xC3\xADvel ler o arquivo " + path;
}

std::string FileErrorText(int error) {
    return error == NotRegularFileError ? "Not a regular file" : std::strerror(error);
}
