#include "platform/output_file.h"
#include "platform/regular_file.h"

#include "file_limits.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

class UserFileTest : public TempDirTest {};

// Only regular files are opened, whatever the way of opening: a FIFO is refused without waiting for
// its other end, a device is not opened at all, and a folder, a FIFO or a device is never cut.
TEST_F(UserFileTest, OnlyRegularFilesOpenAndNothingElseIsWaitedOnOrCut) {
    const std::string regular = Write("a.txt", "old");
    const TestFifo fifo(PathOf("fifo"));
    fs::create_symlink(fifo.path(), PathOf("fifo-link"));
    fs::create_directory(PathOf("folder"));
    const struct {
        std::string path;
        int flags;
        int error;  // 0: opens
    } cases[] = {
        {regular, O_RDONLY, 0},
        {PathOf("missing"), O_RDONLY, ENOENT},
        {PathOf("missing"), O_WRONLY | O_CREAT, 0},
        {fifo.path(), O_RDONLY, NotRegularFileError},
        {fifo.path(), O_WRONLY, NotRegularFileError},
        {fifo.path(), O_RDWR | O_CREAT | O_TRUNC, NotRegularFileError},
        {PathOf("fifo-link"), O_RDONLY, NotRegularFileError},
        {PathOf("folder"), O_RDONLY, EISDIR},
        {PathOf("folder"), O_WRONLY | O_CREAT | O_TRUNC, EISDIR},
        {"/dev/null", O_WRONLY | O_TRUNC, NotRegularFileError},
        {"/dev/zero", O_RDONLY, NotRegularFileError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " flags " + std::to_string(c.flags));
        EXPECT_EQ(RegularFileCheck(c.path, (c.flags & O_CREAT) != 0), c.error);
        errno = 0;
        const int fd = OpenRegularFile(c.path, c.flags);
        EXPECT_EQ(fd < 0 ? errno : 0, c.error);
        if (fd >= 0) {
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
            ::close(fd);
        }
        EXPECT_EQ(OpensForReading(c.path), c.error == 0 && fs::exists(c.path));
    }
    EXPECT_EQ(ReadAll(regular), "old");
    const int fd = OpenRegularFile(regular, O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(ReadAll(regular), "");
    EXPECT_TRUE(fs::is_fifo(fifo.path()));
    EXPECT_EQ(FileErrorText(NotRegularFileError), "Not a regular file");
    EXPECT_EQ(FileErrorText(ENOSPC), std::strerror(ENOSPC));
}

// A whole read takes no more than the bytes asked for, and refuses what OpenRegularFile refuses
// without waiting on a FIFO.
TEST_F(UserFileTest, ARegularFileIsReadUpToTheLengthAsked) {
    const std::string regular = Write("a.txt", "0, 0, 1\n");
    const TestFifo fifo(PathOf("fifo"));
    fs::create_directory(PathOf("folder"));
    const struct {
        std::string path;
        std::size_t maxBytes;
        std::string bytes;
        int error;
    } cases[] = {
        {regular, 100, "0, 0, 1\n", 0},
        {regular, 8, "0, 0, 1\n", 0},
        {regular, 3, "0, ", 0},
        {regular, 0, "", 0},
        {Write("empty", ""), 10, "", 0},
        {PathOf("missing"), 10, "", ENOENT},
        {regular + "/x", 10, "", ENOTDIR},
        {fifo.path(), 10, "", NotRegularFileError},
        {PathOf("folder"), 10, "", EISDIR},
        {"/dev/zero", 10, "", NotRegularFileError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " up to " + std::to_string(c.maxBytes));
        const RegularFileBytes read = ReadRegularFile(c.path, c.maxBytes);
        EXPECT_EQ(read.bytes, c.bytes);
        EXPECT_EQ(read.error, c.error);
    }
}

// A whole-file write that fails on a full disk (here: past the file-size limit) or on a name that is
// no regular file leaves the old file as it was and no temporary file behind; one that fits
// replaces it, keeping its permissions.
TEST_F(UserFileTest, AFailedReplacementKeepsTheOldFile) {
    const std::string path = Write("a.xls", "the user's old workbook");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string bigger(4096, 'x');
    {
        const FileSizeLimit full(1024);
        EXPECT_EQ(WriteWholeFile(path, bigger), EFBIG);
        EXPECT_EQ(WriteWholeFile(path, "small"), 0);
    }
    EXPECT_EQ(ReadAll(path), "small");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
        const FileSizeLimit full(1024);
        EXPECT_EQ(WriteWholeFile(path, bigger), EFBIG);
    }
    EXPECT_EQ(ReadAll(path), "small");
    const TestFifo fifo(PathOf("fifo.xls"));
    EXPECT_EQ(WriteWholeFile(fifo.path(), "x"), NotRegularFileError);
    EXPECT_TRUE(fs::is_fifo(fifo.path()));
    EXPECT_EQ(EntryCount(dir_.path()), 2u);
}

// With the signal ignored, a program that writes past `ulimit -f` gets the failed write back and
// goes on (here: a child process that reports what the write returned); without it the signal
// ends the program in the middle of the save.
TEST_F(UserFileTest, TheFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    const std::string path = Write("a.hst", "old");
    for (const bool ignored : {true, false}) {
        SCOPED_TRACE(ignored ? "signal ignored" : "default signal action");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (ignored)
                IgnoreFileSizeLimitSignal();
            const rlimit limit{512, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::_exit(WriteWholeFile(path, std::string(4096, 'x')) == EFBIG ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (ignored) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            EXPECT_EQ(EntryCount(dir_.path()), 1u);  // the temporary file is gone
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        }
        EXPECT_EQ(ReadAll(path), "old");
    }
}

}  // namespace
