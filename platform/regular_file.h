#pragma once

#include <cerrno>
#include <cstddef>
#include <string>
#include <sys/types.h>

// The files a user names (recordings, monitoring configurations, exports, settings, pictures) are
// opened only when they are regular files, symbolic links followed. Opening a FIFO blocks until a
// peer opens its other end, which would freeze the window for good; a device, a socket or a folder
// is no file to read or to replace.

// The error that stands for "not a regular file" (Linux has no errno of its own for it);
// FileErrorText words it.
inline constexpr int NotRegularFileError = EMEDIUMTYPE;

// 0 when `path` is a regular file, or nothing is there yet and `mayBeAbsent`; otherwise why it is
// refused: EISDIR for a folder, NotRegularFileError for a FIFO, a device or a socket, or the reason
// it cannot be looked at (ENOENT, EACCES...).
int RegularFileCheck(const std::string& path, bool mayBeAbsent);

inline bool IsRegularFile(const std::string& path) { return RegularFileCheck(path, false) == 0; }
inline bool IsRegularOrAbsent(const std::string& path) { return RegularFileCheck(path, true) == 0; }

// open(2) that never blocks and opens nothing but a regular file: the descriptor (close-on-exec,
// blocking reads and writes unless O_NONBLOCK is asked), or -1 with errno set as RegularFileCheck
// sets its result. O_TRUNC cuts the file only once it is known to be a regular file.
int OpenRegularFile(const std::string& path, int flags, mode_t mode = 0666);

// Whether `path` is a regular file that opens for reading (opened and closed again at once).
bool OpensForReading(const std::string& path);

// The bytes of a regular file, at most maxBytes of them (a caller that refuses files longer than
// some length asks for one byte more to tell them apart).
struct RegularFileBytes {
    std::string bytes;  // on an error while reading, what was read before it
    int error = 0;      // 0, or why the file was refused (as OpenRegularFile) or the read failed
};
RegularFileBytes ReadRegularFile(const std::string& path, std::size_t maxBytes);

// The text the windows show for a user's file that cannot be read (UTF-8):
// Não foi possível ler o arquivo <path>
std::string CannotReadText(const std::string& path);

// The reason for an errno value as the user reads it: "Not a regular file" for NotRegularFileError,
// the system's text for any other.
std::string FileErrorText(int error);
