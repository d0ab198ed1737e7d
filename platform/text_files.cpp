#include "platform/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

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
        case EMFILE:
        case ENFILE: return "открыто слишком много файлов";
        case EBUSY:
        case ETXTBSY: return "файл занят";
        case EIO: return "ошибка ввода-вывода";
        default: return "системная ошибка " + std::to_string(error);
    }
}

FileFailure cannotCreate(const std::string& path, int error) {
    return FileFailure("Не удалось создать файл " + inQuotes(path) + ": " + reason(error) + ".");
}

FileFailure cannotWrite(const std::string& path, int error) {
    return FileFailure("Ошибка записи в файл " + inQuotes(path) + ": " + reason(error) + ".");
}

// A link is followed, so that the file it names is replaced rather than the link.
std::string replacedFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    const auto resolved = std::filesystem::weakly_canonical(path, error);
    return error ? path : resolved.string();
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

void DiskTextFiles::openInput(int file, const std::string& path) {
    if (isOpen(file)) throw FileFailure("Файл уже открыт: " + inQuotes(path) + ".");
    std::FILE* handle = std::fopen(path.c_str(), "rb");
    if (handle == nullptr) {
        throw FileFailure("Не удалось открыть файл " + inQuotes(path) + ": " +
                          (errno == ENOENT ? std::string("файл не найден") : reason(errno)) + ".");
    }
    open_[file] = OpenFile{handle, path, false, {}, {}};
}

void DiskTextFiles::openOutput(int file, const std::string& path) {
    if (isOpen(file)) throw FileFailure("Файл уже открыт: " + inQuotes(path) + ".");
    std::FILE* handle = std::fopen(path.c_str(), "wb");
    if (handle == nullptr) throw cannotCreate(path, errno);
    open_[file] = OpenFile{handle, path, true, {}, {}};
}

int DiskTextFiles::createTemporaryBeside(const std::string& target, std::string& temporary) {
    const std::filesystem::path place(target);
    const std::filesystem::path folder = place.has_parent_path() ? place.parent_path() : ".";
    static int serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = place.filename().string();
        name.insert(0, 1, '.');
        name += ".tessaline-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
        temporary = (folder / name).string();
        // Created as any new file would be, so the umask applies.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void DiskTextFiles::openReplacement(int file, const std::string& path) {
    if (isOpen(file)) throw FileFailure("Файл уже открыт: " + inQuotes(path) + ".");
    const std::string target = replacedFile(path);
    struct stat earlier {};
    const bool exists = ::stat(target.c_str(), &earlier) == 0;
    // A device or a pipe is written in place: renaming over it would replace it.
    if (exists && !S_ISREG(earlier.st_mode)) return openOutput(file, path);
    if (exists) {
        // Replacing needs only the folder's permission; the user's own file must
        // still refuse the save when it refuses writing.
        const int probe = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (probe < 0) throw cannotCreate(path, errno);
        ::close(probe);
    }
    std::string temporary;
    const int fd = createTemporaryBeside(target, temporary);
    if (fd < 0) return openOutput(file, path);
    if (exists) {
        // Ownership first: a change of owner may clear the set-id bits.
        [[maybe_unused]] const int owned = ::fchown(fd, earlier.st_uid, earlier.st_gid);
        [[maybe_unused]] const int kept = ::fchmod(fd, earlier.st_mode & 07777);
    }
    std::FILE* handle = ::fdopen(fd, "wb");
    if (handle == nullptr) {
        const int error = errno;
        ::close(fd);
        std::remove(temporary.c_str());
        throw cannotCreate(path, error);
    }
    open_[file] = OpenFile{handle, path, true, temporary, target};
}

DiskTextFiles::OpenFile& DiskTextFiles::require(int file) {
    auto it = open_.find(file);
    if (it == open_.end())
        throw FileFailure("Файл с номером " + std::to_string(file) + " не открыт.");
    return it->second;
}

int DiskTextFiles::peekChar(OpenFile& f) {
    int c = std::fgetc(f.handle);
    if (c != EOF) std::ungetc(c, f.handle);
    return c;
}

bool DiskTextFiles::atEnd(int file) {
    return peekChar(require(file)) == EOF;
}

bool DiskTextFiles::readLineChars(OpenFile& f, BoundedLine& line, std::size_t most,
                                  std::size_t keep) {
    // The last two characters are kept aside and stored once, at the end.
    char beforeLast = line.lastTwo.size() == 2 ? line.lastTwo[0] : '\0';
    char last = line.lastTwo.empty() ? '\0' : line.lastTwo.back();
    std::size_t known = line.lastTwo.size();
    bool ended = false;
    for (std::size_t read = 0;; ++read) {
        const int c = getc_unlocked(f.handle);
        if (c == EOF) {
            ended = true;
            break;
        }
        if (c == '\r') {
            if (peekChar(f) == '\n') std::fgetc(f.handle);
            ended = true;
            break;
        }
        if (read == most) {
            std::ungetc(c, f.handle);
            break;
        }
        if (line.text.size() < keep) line.text.push_back(static_cast<char>(c));
        beforeLast = last;
        last = static_cast<char>(c);
        ++known;
        ++line.length;
    }
    if (known >= 2) {
        line.lastTwo = {beforeLast, last};
    } else if (known == 1) {
        line.lastTwo = std::string(1, last);
    }
    if (std::ferror(f.handle)) {
        throw FileFailure("Ошибка чтения файла " + inQuotes(f.path) + ".");
    }
    return ended;
}

BoundedLine DiskTextFiles::readLineHead(int file, std::size_t keep) {
    OpenFile& f = require(file);
    if (peekChar(f) == EOF) {
        throw FileFailure("Ошибка чтения файла " + inQuotes(f.path) +
                          ": попытка чтения за концом файла.");
    }
    BoundedLine line;
    line.cut = !readLineChars(f, line, keep, keep);
    return line;
}

void DiskTextFiles::finishLine(int file, BoundedLine& line) {
    if (!line.cut) return;
    readLineChars(require(file), line, std::string::npos, line.text.size());
    line.cut = false;
}

BoundedLine DiskTextFiles::readBoundedLine(int file, std::size_t keep) {
    BoundedLine line = readLineHead(file, keep);
    finishLine(file, line);
    return line;
}

std::string DiskTextFiles::readField(int file) {
    OpenFile& f = require(file);
    if (peekChar(f) == EOF) {
        throw FileFailure("Ошибка чтения файла " + inQuotes(f.path) +
                          ": попытка чтения за концом файла.");
    }
    std::string field;
    for (;;) {
        int c = std::fgetc(f.handle);
        if (c == EOF || c == ',' || c == '\n') break;
        if (c == '\r') {
            if (peekChar(f) == '\n') std::fgetc(f.handle);
            break;
        }
        field.push_back(static_cast<char>(c));
    }
    std::size_t first = field.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::size_t last = field.find_last_not_of(" \t");
    return field.substr(first, last - first + 1);
}

void DiskTextFiles::write(int file, const std::string& text, bool lineEnd) {
    OpenFile& f = require(file);
    std::string out = lineEnd ? text + "\r\n" : text;
    if (std::fwrite(out.data(), 1, out.size(), f.handle) != out.size()) {
        throw cannotWrite(f.path, errno);
    }
}

void DiskTextFiles::close(int file) {
    auto it = open_.find(file);
    if (it == open_.end()) return;
    OpenFile f = it->second;
    open_.erase(it);
    if (f.temporary.empty()) {
        if (std::fclose(f.handle) != 0 && f.output) throw cannotWrite(f.path, errno);
        return;
    }
    // The replacement goes in only once every byte of it is on the disk.
    int error = 0;
    if (std::fflush(f.handle) != 0 || ::fsync(::fileno(f.handle)) != 0) error = errno;
    if (std::fclose(f.handle) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(f.temporary.c_str(), f.target.c_str()) != 0) error = errno;
    if (error != 0) {
        std::remove(f.temporary.c_str());
        throw cannotWrite(f.path, error);
    }
}

void DiskTextFiles::closeAll() {
    while (!open_.empty()) {
        auto it = open_.begin();
        std::fclose(it->second.handle);
        // An unfinished replacement is given up: the earlier file stays.
        if (!it->second.temporary.empty()) std::remove(it->second.temporary.c_str());
        open_.erase(it);
    }
}

bool DiskTextFiles::isOpen(int file) const {
    return open_.count(file) != 0;
}

}  // namespace tsl
