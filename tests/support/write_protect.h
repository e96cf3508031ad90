#pragma once

#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Makes a file or folder that cannot be written for the test's lifetime: read-only permissions, and
// for a superuser, who writes past those, the file system's immutable attribute as well. Writable()
// tells whether the protection holds here (a file system without the attribute); the destructor
// gives the path back as it was. A test killed before its end (a timeout, a signal) leaves the path
// protected: as root, an immutable file or folder that even root cannot remove until `chattr -i`
// is run on it.
class WriteProtect {
public:
    explicit WriteProtect(const QString& path) : path_(path.toLocal8Bit())
    {
        struct stat st{};
        if (::stat(path_.constData(), &st) != 0)
            return;
        mode_ = st.st_mode & 07777;
        ::chmod(path_.constData(), mode_ & ~static_cast<mode_t>(0222));
        if (::geteuid() == 0)
            immutable_ = SetImmutable(true);
    }
    ~WriteProtect()
    {
        if (immutable_)
            SetImmutable(false);
        ::chmod(path_.constData(), mode_);
    }
    WriteProtect(const WriteProtect&) = delete;
    WriteProtect& operator=(const WriteProtect&) = delete;

    // Whether a write still gets through (then the test cannot show a failed one).
    bool Writable() const { return ::access(path_.constData(), W_OK) == 0; }

private:
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QByteArray path_;
    mode_t mode_ = 0644;
    bool immutable_ = false;
};
