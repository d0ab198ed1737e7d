#include "platform/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "platform/file_attributes.h"
#include "platform/save_temporaries.h"
#include "text/quoted.h"

namespace tsl {

namespace {

// The user reads these in a Russian window: the C library's own words are English.
std::string reason(int error) {
    switch (error) {
        case ENOENT: return "файл или папка не найдены";
        case EACCES:
        case EPERM: return "нет доступа";
        case ENOSPC: return "на диске нет места";
        case EDQUOT: return "превышена дисковая квота";
        case EROFS: return "диск доступен только для чтения";
        case EISDIR: return "это папка";
        case ENOTDIR: return "путь проходит не через папку";
        case ENAMETOOLONG: return "слишком длинное имя";
        case ELOOP: return "символические ссылки зациклены";
        case EMFILE:
        case ENFILE: return "открыто слишком много файлов";
        case EBUSY:
        case ETXTBSY: return "файл занят";
        case EIO: return "ошибка ввода-вывода";
        case EFBIG: return "файл слишком велик";
        default: return "системная ошибка " + std::to_string(error);
    }
}

// Only regular files are read or written: a pipe would block the program and a
// folder or device reads as something it is not.
std::optional<std::string> notRegular(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISDIR(info.st_mode)) return "это папка";
    if (S_ISFIFO(info.st_mode)) return "это канал, а не обычный файл";
    if (S_ISSOCK(info.st_mode)) return "это сокет, а не обычный файл";
    return "это устройство, а не обычный файл";
}

// Why the file at `path` did not open: a socket, say, is refused by the
// system with a code that means nothing to the user.
std::string whyNotOpened(const std::string& path, int error) {
    if (error == ENOENT) return "файл не найден";
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (const auto refused = notRegular(info)) return *refused;
    }
    return reason(error);
}

FileFailure cannotOpen(const std::string& path, const std::string& why) {
    return FileFailure("Не удалось открыть файл " + inQuotes(path) + ": " + why + ".");
}

FileFailure cannotCreate(const std::string& path, const std::string& why) {
    return FileFailure("Не удалось создать файл " + inQuotes(path) + ": " + why + ".");
}

FileFailure cannotWrite(const std::string& path, int error) {
    return FileFailure("Ошибка записи в файл " + inQuotes(path) + ": " + reason(error) + ".");
}

FileFailure cannotRead(const std::string& path, int error) {
    return FileFailure("Ошибка чтения файла " + inQuotes(path) + ": " + reason(error) + ".");
}

// A descriptor, closed with its owner.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

  private:
    int fd_;
};

// The regular file at `path`, opened for reading.
std::FILE* openRegular(const std::string& path) {
    // Without blocking, so that a pipe is refused rather than waited on.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) throw cannotOpen(path, whyNotOpened(path, errno));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) throw cannotOpen(path, reason(errno));
    if (const auto refused = notRegular(info)) throw cannotOpen(path, *refused);
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    std::FILE* handle = ::fdopen(fd.get(), "rb");
    if (handle == nullptr) throw cannotOpen(path, reason(errno));
    fd.release();
    return handle;
}

class DiskInputFile : public InputFile {
  public:
    explicit DiskInputFile(const std::string& path)
        : path_(path), handle_(openRegular(path), &std::fclose) {}
    std::size_t read(char* into, std::size_t room) override {
        const std::size_t length = std::fread(into, 1, room, handle_.get());
        // A read error is not the end of the file.
        if (length < room && std::ferror(handle_.get())) throw cannotRead(path_, errno);
        return length;
    }

  private:
    std::string path_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> handle_;
};

std::string folderOf(const std::string& path) {
    const std::filesystem::path place(path);
    return place.has_parent_path() ? place.parent_path().string() : ".";
}

// Why no file could be made in the folder, as the user can act on it.
std::string noTemporary(const std::string& folder, int error) {
    if (error == EACCES || error == EPERM) {
        return "нет права создавать файлы в папке " + inQuotes(folder);
    }
    return reason(error);
}

// As many links as the system follows in one path.
constexpr int kLinksFollowed = 40;

// The file a path names: links are followed to their end, and a link whose file
// does not exist names that file, which the save is to make.
std::string linkedFile(const std::string& path) {
    std::filesystem::path place(path);
    for (int followed = 0;; ++followed) {
        struct stat info {};
        if (::lstat(place.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return place.string();
        if (followed == kLinksFollowed) throw cannotCreate(path, reason(ELOOP));
        std::error_code error;
        const std::filesystem::path named = std::filesystem::read_symlink(place, error);
        if (error) throw cannotCreate(path, reason(error.value()));
        place = named.is_absolute() ? named : place.parent_path() / named;
    }
}

// The name of a temporary file beside the target: the file goes with it unless
// it was renamed over the target.
struct TemporaryName {
    TemporaryName() = default;
    ~TemporaryName() {
        if (!name.empty()) ::unlink(name.c_str());
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

    std::string name;  // empty while the file has none
};

}  // namespace

// The replacement being written: a temporary file beside the target, which
// takes the target's name when finished. Whatever it holds when it is
// destroyed goes: its temporary file first, while it is still marked in use,
// then the file itself, which vanishes unless it got the target's name.
class DiskReplacement : public Replacement {
  public:
    DiskReplacement(DiskTextFiles& files, const std::string& path);

    void writeLine(const std::string& line) override;
    void finish() override;

  private:
    int createTemporary(const std::string& folder);
    int putInPlace();

    DiskTextFiles& files_;
    std::string path_;
    std::string target_;
    std::optional<FileAttributes> earlier_;  // of the file replaced, when there is one
    Descriptor folder_;                      // the target's folder, synced after the rename
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> handle_{nullptr, &std::fclose};
    TemporaryName temporary_;  // declared last, so that it goes first
};

DiskReplacement::DiskReplacement(DiskTextFiles& files, const std::string& path)
    : files_(files), path_(path), target_(linkedFile(path)) {
    struct stat earlier {};
    if (::stat(target_.c_str(), &earlier) == 0) {
        if (const auto refused = notRegular(earlier)) throw cannotCreate(path, *refused);
        // Replacing needs only the folder's permission; the user's own file must
        // still refuse the save when it refuses writing.
        const Descriptor probe(::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
        if (probe.get() < 0) throw cannotCreate(path, reason(errno));
        earlier_.emplace(target_, earlier);
    }
    const std::string folder = folderOf(target_);
    // Held from the start, so that the sync after the rename finds a descriptor free.
    folder_.reset(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder_.get() < 0) throw cannotCreate(path, reason(errno));
    removeStaleTemporaries(target_);
    Descriptor fd(createTemporary(folder));
    if (fd.get() < 0) throw cannotCreate(path, noTemporary(folder, errno));
    if (earlier_) earlier_->giveOwner(fd.get());
    handle_.reset(::fdopen(fd.get(), "wb"));
    if (handle_ == nullptr) throw cannotCreate(path, reason(errno));
    fd.release();
}

// The file the replacement is written to; -1 with errno set when none can be made.
int DiskReplacement::createTemporary(const std::string& folder) {
    // Only the user reads a replacement until it gets the earlier file's rights
    // at the end; a new file is created as any other, so the umask applies.
    const mode_t mode = earlier_ ? 0600 : 0666;
    const int fd = files_.createUnnamedIn(folder, mode);
    if (fd >= 0) {
        // Marked before it has a name, so no other save takes it for a leftover.
        [[maybe_unused]] const bool marked = markInUse(fd);
        return fd;
    }
    // File systems without unnamed files get a named one, removed on failure.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
    return files_.createTemporaryBeside(target_, mode, temporary_.name);
}

void DiskReplacement::writeLine(const std::string& line) {
    const std::string out = line + "\r\n";
    if (std::fwrite(out.data(), 1, out.size(), handle_.get()) != out.size()) {
        throw cannotWrite(path_, errno);
    }
}

// Gives the finished replacement the target's name: 0, or the errno of the failure.
int DiskReplacement::putInPlace() {
    if (temporary_.name.empty()) {
        const int fd = ::fileno(handle_.get());
        // A new file takes its name in one step; an existing one is replaced by a
        // rename, for which the file needs a name of its own first.
        if (linkUnnamed(fd, target_)) return 0;
        if (errno != EEXIST) return errno;
        if (const int error = nameTemporary(fd, target_, temporary_.name)) return error;
    }
    if (std::rename(temporary_.name.c_str(), target_.c_str()) != 0) return errno;
    temporary_.name.clear();
    return 0;
}

void DiskReplacement::finish() {
    const int fd = ::fileno(handle_.get());
    // The rights go on after the last write, which would clear the set-id bits,
    // and the replacement goes in only once every byte of it is on the disk.
    int error = std::fflush(handle_.get()) == 0 ? 0 : errno;
    if (error == 0 && earlier_) error = earlier_->giveRights(fd);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (error == 0) error = putInPlace();
    // Without the folder on the disk the rename may still be undone by a crash.
    if (error == 0) error = files_.syncFolder(folder_.get());
    if (error != 0) throw cannotWrite(path_, error);
}

int DiskTextFiles::createUnnamedIn(const std::string& folder, mode_t mode) {
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

int DiskTextFiles::createTemporaryBeside(const std::string& target, mode_t mode,
                                         std::string& temporary) {
    return createNamedTemporary(target, mode, temporary);
}

int DiskTextFiles::syncFolder(int folder) {
    // Some file systems have no folder entries of their own to sync.
    if (::fsync(folder) == 0 || errno == EINVAL || errno == EOPNOTSUPP) return 0;
    return errno;
}

std::unique_ptr<Replacement> DiskTextFiles::replace(const std::string& path) {
    return std::make_unique<DiskReplacement>(*this, path);
}

std::unique_ptr<InputFile> DiskTextFiles::openInput(const std::string& path) {
    return std::make_unique<DiskInputFile>(path);
}

}  // namespace tsl
