#include "platform/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

namespace tsl {

namespace {

std::string inQuotes(const std::string& path) {
    return "«" + path + "»";
}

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
    return "это устройство, а не обычный файл";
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
    if (fd < 0) throw cannotOpen(path, errno == ENOENT ? "файл не найден" : reason(errno));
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

// The file a path names: links are followed to their end, and a link whose file
// does not exist names that file, which the save is to make.
std::string linkedFile(const std::string& path) {
    std::filesystem::path place(path);
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(place.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return place.string();
        std::error_code error;
        const std::filesystem::path named = std::filesystem::read_symlink(place, error);
        if (error) throw cannotCreate(path, reason(error.value()));
        place = named.is_absolute() ? named : place.parent_path() / named;
    }
    throw cannotCreate(path, reason(ELOOP));
}

const char* const kTemporaryMark = ".tessaline-";

std::string temporaryPrefix(const std::string& target) {
    return "." + std::filesystem::path(target).filename().string() + kTemporaryMark;
}

// Hidden beside the target, named after it and this process.
std::string temporaryName(const std::string& target) {
    static int serial = 0;
    const std::string name =
        temporaryPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    return (std::filesystem::path(folderOf(target)) / name).string();
}

// A save killed between naming its temporary and renaming it leaves that file;
// the next save of the same target removes those whose process has ended.
void removeStaleTemporaries(const std::string& target) {
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folderOf(target), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            ::unlink(entry->path().c_str());
        }
    }
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Gives a file made without a name the name `name`; false with errno set.
bool linkUnnamed(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    if (errno != ENOENT) return false;
    // Without /proc the descriptor itself is linked, which needs more rights.
    return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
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

int DiskTextFiles::createUnnamedIn(const std::string& folder) {
    // Created as any new file would be, so the umask applies.
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

int DiskTextFiles::createTemporaryBeside(const std::string& target, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryName(target);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void DiskTextFiles::openReplacement(int file, const std::string& path) {
    if (isOpen(file)) throw FileFailure("Файл уже открыт: " + inQuotes(path) + ".");
    const std::string target = linkedFile(path);
    struct stat earlier {};
    const bool exists = ::stat(target.c_str(), &earlier) == 0;
    if (exists) {
        if (const auto refused = notRegular(earlier)) throw cannotCreate(path, *refused);
        // Replacing needs only the folder's permission; the user's own file must
        // still refuse the save when it refuses writing.
        const int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0) throw cannotCreate(path, reason(errno));
        ::close(probe);
    }
    removeStaleTemporaries(target);
    const std::string folder = folderOf(target);
    std::string temporary;
    int fd = createUnnamedIn(folder);
    // File systems without unnamed files get a named one, removed on failure.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        fd = createTemporaryBeside(target, temporary);
    }
    if (fd < 0) throw cannotCreate(path, noTemporary(folder, errno));
    if (exists) {
        // Ownership first: a change of owner may clear the set-id bits.
        [[maybe_unused]] const int owned = ::fchown(fd, earlier.st_uid, earlier.st_gid);
        [[maybe_unused]] const int kept = ::fchmod(fd, earlier.st_mode & 07777);
    }
    std::FILE* handle = ::fdopen(fd, "wb");
    if (handle == nullptr) {
        const int error = errno;
        ::close(fd);
        if (!temporary.empty()) ::unlink(temporary.c_str());
        throw cannotCreate(path, reason(error));
    }
    open_[file] = OpenFile{handle, path, temporary, target};
}

DiskTextFiles::OpenFile& DiskTextFiles::require(int file) {
    auto it = open_.find(file);
    if (it == open_.end())
        throw FileFailure("Файл с номером " + std::to_string(file) + " не открыт.");
    return it->second;
}

std::unique_ptr<InputFile> DiskTextFiles::openInput(const std::string& path) {
    return std::make_unique<DiskInputFile>(path);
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
        while (f.temporary.empty()) {
            const std::string named = temporaryName(f.target);
            if (linkUnnamed(fd, named)) {
                f.temporary = named;
            } else if (errno != EEXIST) {
                return errno;
            }
        }
    }
    if (std::rename(f.temporary.c_str(), f.target.c_str()) != 0) return errno;
    f.temporary.clear();
    return 0;
}

void DiskTextFiles::close(int file) {
    auto it = open_.find(file);
    if (it == open_.end()) return;
    OpenFile f = it->second;
    open_.erase(it);
    // The replacement goes in only once every byte of it is on the disk.
    int error = 0;
    if (std::fflush(f.handle) != 0 || ::fsync(::fileno(f.handle)) != 0) error = errno;
    if (error == 0) error = putInPlace(f);
    if (error == 0) syncFolder(folderOf(f.target));
    std::fclose(f.handle);
    if (!f.temporary.empty()) ::unlink(f.temporary.c_str());
    if (error != 0) throw cannotWrite(f.path, error);
}

void DiskTextFiles::discard(int file) {
    auto it = open_.find(file);
    if (it == open_.end()) return;
    std::fclose(it->second.handle);
    if (!it->second.temporary.empty()) ::unlink(it->second.temporary.c_str());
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
