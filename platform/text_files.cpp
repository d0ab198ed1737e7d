#include "platform/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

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

// The regular file at `path`, opened for reading.
std::FILE* openRegular(const std::string& path) {
    // Without blocking, so that a pipe is refused rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw cannotOpen(path, whyNotOpened(path, errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        throw cannotOpen(path, reason(error));
    }
    if (const auto refused = notRegular(info)) {
        ::close(fd);
        throw cannotOpen(path, *refused);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* handle = ::fdopen(fd, "rb");
    if (handle == nullptr) {
        const int error = errno;
        ::close(fd);
        throw cannotOpen(path, reason(error));
    }
    return handle;
}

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

}  // namespace

DiskTextFiles::~DiskTextFiles() {
    closeAll();
}

int DiskTextFiles::freeFile() {
    int file = 1;
    while (open_.count(file) != 0) ++file;
    return file;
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

// The file the replacement is written to; -1 with errno set when none can be made.
int DiskTextFiles::createTemporary(OpenFile& f, const std::string& folder) {
    // Only the user reads a replacement until it gets the earlier file's rights
    // at the end; a new file is created as any other, so the umask applies.
    const mode_t mode = f.earlier ? 0600 : 0666;
    const int fd = createUnnamedIn(folder, mode);
    if (fd >= 0) {
        // Marked before it has a name, so no other save takes it for a leftover.
        [[maybe_unused]] const bool marked = markInUse(fd);
        return fd;
    }
    // File systems without unnamed files get a named one, removed on failure.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
    return createTemporaryBeside(f.target, mode, f.temporary);
}

void DiskTextFiles::openReplacement(int file, const std::string& path) {
    if (isOpen(file)) throw FileFailure("Файл уже открыт: " + inQuotes(path) + ".");
    OpenFile f;
    f.path = path;
    f.target = linkedFile(path);
    struct stat earlier {};
    if (::stat(f.target.c_str(), &earlier) == 0) {
        if (const auto refused = notRegular(earlier)) throw cannotCreate(path, *refused);
        // Replacing needs only the folder's permission; the user's own file must
        // still refuse the save when it refuses writing.
        const int probe = ::open(f.target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0) throw cannotCreate(path, reason(errno));
        ::close(probe);
        f.earlier.emplace(f.target, earlier);
    }
    const std::string folder = folderOf(f.target);
    // Held from the start, so that the sync after the rename finds a descriptor free.
    f.folder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (f.folder < 0) throw cannotCreate(path, reason(errno));
    removeStaleTemporaries(f.target);
    const int fd = createTemporary(f, folder);
    if (fd < 0) {
        const int error = errno;
        release(f);
        throw cannotCreate(path, noTemporary(folder, error));
    }
    if (f.earlier) f.earlier->giveOwner(fd);
    f.handle = ::fdopen(fd, "wb");
    if (f.handle == nullptr) {
        const int error = errno;
        ::close(fd);
        release(f);
        throw cannotCreate(path, reason(error));
    }
    open_[file] = std::move(f);
}

DiskTextFiles::OpenFile& DiskTextFiles::require(int file) {
    auto it = open_.find(file);
    if (it == open_.end())
        throw FileFailure("Файл с номером " + std::to_string(file) + " не открыт.");
    return it->second;
}

std::string DiskTextFiles::readAll(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openRegular(path), &std::fclose);
    // Read straight into the text, which a regular file's size fits at once.
    struct stat info {};
    const bool sized = ::fstat(::fileno(file.get()), &info) == 0 && info.st_size > 0;
    std::string text(sized ? static_cast<std::size_t>(info.st_size) + 1 : 1 << 16, '\0');
    std::size_t length = 0;
    for (;;) {
        length += std::fread(text.data() + length, 1, text.size() - length, file.get());
        if (length < text.size()) break;
        text.resize(2 * text.size());
    }
    // A read error is not the end of the file.
    if (std::ferror(file.get())) throw cannotRead(path, errno);
    text.resize(length);
    return text;
}

void DiskTextFiles::write(int file, const std::string& text, bool lineEnd) {
    OpenFile& f = require(file);
    std::string out = lineEnd ? text + "\r\n" : text;
    if (std::fwrite(out.data(), 1, out.size(), f.handle) != out.size()) {
        throw cannotWrite(f.path, errno);
    }
}

// Gives the finished replacement the target's name: 0, or the errno of the failure.
int DiskTextFiles::putInPlace(OpenFile& f) {
    if (f.temporary.empty()) {
        const int fd = ::fileno(f.handle);
        // A new file takes its name in one step; an existing one is replaced by a
        // rename, for which the file needs a name of its own first.
        if (linkUnnamed(fd, f.target)) return 0;
        if (errno != EEXIST) return errno;
        if (const int error = nameTemporary(fd, f.target, f.temporary)) return error;
    }
    if (std::rename(f.temporary.c_str(), f.target.c_str()) != 0) return errno;
    f.temporary.clear();
    return 0;
}

// Gives up what is left of the replacement: its temporary goes while it is still
// marked in use.
void DiskTextFiles::release(OpenFile& f) {
    if (!f.temporary.empty()) ::unlink(f.temporary.c_str());
    if (f.handle != nullptr) std::fclose(f.handle);
    if (f.folder >= 0) ::close(f.folder);
}

void DiskTextFiles::close(int file) {
    auto it = open_.find(file);
    if (it == open_.end()) return;
    OpenFile f = std::move(it->second);
    open_.erase(it);
    const int fd = ::fileno(f.handle);
    // The rights go on after the last write, which would clear the set-id bits,
    // and the replacement goes in only once every byte of it is on the disk.
    int error = std::fflush(f.handle) == 0 ? 0 : errno;
    if (error == 0 && f.earlier) error = f.earlier->giveRights(fd);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (error == 0) error = putInPlace(f);
    // Without the folder on the disk the rename may still be undone by a crash.
    if (error == 0) error = syncFolder(f.folder);
    release(f);
    if (error != 0) throw cannotWrite(f.path, error);
}

void DiskTextFiles::discard(int file) {
    auto it = open_.find(file);
    if (it == open_.end()) return;
    release(it->second);
    open_.erase(it);
}

void DiskTextFiles::closeAll() {
    // An unfinished replacement is given up: the earlier file stays, and a
    // file without a name vanishes as it is closed.
    while (!open_.empty()) discard(open_.begin()->first);
}

bool DiskTextFiles::isOpen(int file) const {
    return open_.count(file) != 0;
}

ReplacementFile::ReplacementFile(TextFiles& files, const std::string& path)
    : files_(files), file_(files.freeFile()) {
    files_.openReplacement(file_, path);
}

ReplacementFile::~ReplacementFile() {
    if (open_) files_.discard(file_);
}

void ReplacementFile::writeLine(const std::string& line) {
    files_.write(file_, line, true);
}

void ReplacementFile::finish() {
    // A failing close has given the replacement up already.
    open_ = false;
    files_.close(file_);
}

}  // namespace tsl
