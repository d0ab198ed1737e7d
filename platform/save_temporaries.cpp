#include "platform/save_temporaries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace tsl {

namespace {

// More saves of one file at once than anyone runs, and few enough to try each.
constexpr int kSlots = 16;

// Hidden, and 22 bytes at most whatever the target is called.
std::string slotName(const std::string& target, int slot) {
    const std::filesystem::path place(target);
    std::uint32_t hash = 2166136261u;
    for (const char c : place.filename().string()) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    char name[32];
    std::snprintf(name, sizeof name, ".tessaline-%08x-%d", static_cast<unsigned>(hash), slot);
    return (place.parent_path() / name).string();
}

// An open file description's own lock, so that it marks the file whether the
// same process, another one or another machine looks.
bool lock(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when `fd` is the file named `name` still.
bool stillNamed(int fd, const std::string& name) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && opened.st_nlink > 0 && ::lstat(name.c_str(), &named) == 0 &&
           sameFile(opened, named);
}

// A temporary whose lock can be taken belongs to no save: its save ended
// without renaming it. Only a regular file the user may open is looked at.
void removeIfStale(const std::string& name) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    // Unlinked while the lock is held, so that no save can have taken it meanwhile.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && lock(fd) && stillNamed(fd, name)) {
        ::unlink(name.c_str());
    }
    ::close(fd);
}

}  // namespace

void removeStaleTemporaries(const std::string& target) {
    for (int slot = 0; slot < kSlots; ++slot) removeIfStale(slotName(target, slot));
}

bool markInUse(int fd) {
    if (lock(fd)) return true;
    // Where the file system keeps no locks, no other save can take one either.
    return errno != EAGAIN && errno != EACCES;
}

int createNamedTemporary(const std::string& target, mode_t mode, std::string& name) {
    for (int slot = 0; slot < kSlots; ++slot) {
        name = slotName(target, slot);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return -1;
        if (fd < 0) continue;
        // Another save may have found it unmarked and taken it for a leftover
        // between its creation and the lock: then it is that save's to remove.
        if (markInUse(fd) && stillNamed(fd, name)) return fd;
        ::close(fd);
    }
    name.clear();
    errno = EBUSY;
    return -1;
}

bool linkUnnamed(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    if (errno != ENOENT) return false;
    // Without /proc the descriptor itself is linked, which needs more rights.
    return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

int nameTemporary(int fd, const std::string& target, std::string& name) {
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string candidate = slotName(target, slot);
        if (linkUnnamed(fd, candidate)) {
            name = candidate;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EBUSY;
}

}  // namespace tsl
