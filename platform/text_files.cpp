#include "platform/text_files.h"

#include <cerrno>
#include <cstring>

namespace tsl {

namespace {

std::string quoted(const std::string& path) { return "«" + path + "»"; }

}  // namespace

// One reader per file, so the stream's lock is not taken for every character.
DiskTextFiles::~DiskTextFiles() { closeAll(); }

int DiskTextFiles::freeFile() {
    int file = 1;
    while (open_.count(file) != 0) ++file;
    return file;
}

void DiskTextFiles::openInput(int file, const std::string& path) {
    if (isOpen(file)) throw FileFailure("Файл уже открыт: " + quoted(path) + ".");
    std::FILE* handle = std::fopen(path.c_str(), "rb");
    if (handle == nullptr) {
        throw FileFailure("Не удалось открыть файл " + quoted(path) + ": " +
                          (errno == ENOENT ? std::string("файл не найден") : std::strerror(errno)) +
                          ".");
    }
    open_[file] = OpenFile{handle, path, false};
}

void DiskTextFiles::openOutput(int file, const std::string& path) {
    if (isOpen(file)) throw FileFailure("Файл уже открыт: " + quoted(path) + ".");
    std::FILE* handle = std::fopen(path.c_str(), "wb");
    if (handle == nullptr) {
        throw FileFailure("Не удалось создать файл " + quoted(path) + ": " +
                          std::strerror(errno) + ".");
    }
    open_[file] = OpenFile{handle, path, true};
}

DiskTextFiles::OpenFile& DiskTextFiles::require(int file) {
    auto it = open_.find(file);
    if (it == open_.end()) throw FileFailure("Файл с номером " + std::to_string(file) + " не открыт.");
    return it->second;
}

int DiskTextFiles::peekChar(OpenFile& f) {
    int c = getc_unlocked(f.handle);
    if (c != EOF) std::ungetc(c, f.handle);
    return c;
}

bool DiskTextFiles::atEnd(int file) { return peekChar(require(file)) == EOF; }

BoundedLine DiskTextFiles::readBoundedLine(int file, std::size_t keep) {
    OpenFile& f = require(file);
    if (peekChar(f) == EOF) {
        throw FileFailure("Ошибка чтения файла " + quoted(f.path) +
                          ": попытка чтения за концом файла.");
    }
    BoundedLine line;
    char previous = 0;
    char last = 0;
    for (;;) {
        int c = getc_unlocked(f.handle);
        if (c == EOF) break;
        if (c == '\r') {
            if (peekChar(f) == '\n') getc_unlocked(f.handle);
            break;
        }
        if (line.text.size() < keep) line.text.push_back(static_cast<char>(c));
        previous = last;
        last = static_cast<char>(c);
        ++line.length;
    }
    if (line.length >= 2) line.lastTwo.push_back(previous);
    if (line.length >= 1) line.lastTwo.push_back(last);
    if (std::ferror(f.handle)) {
        throw FileFailure("Ошибка чтения файла " + quoted(f.path) + ".");
    }
    return line;
}

std::string DiskTextFiles::readField(int file) {
    OpenFile& f = require(file);
    if (peekChar(f) == EOF) {
        throw FileFailure("Ошибка чтения файла " + quoted(f.path) +
                          ": попытка чтения за концом файла.");
    }
    std::string field;
    for (;;) {
        int c = getc_unlocked(f.handle);
        if (c == EOF || c == ',' || c == '\n') break;
        if (c == '\r') {
            if (peekChar(f) == '\n') getc_unlocked(f.handle);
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
        throw FileFailure("Ошибка записи в файл " + quoted(f.path) + ": " + std::strerror(errno) +
                          ".");
    }
}

void DiskTextFiles::close(int file) {
    auto it = open_.find(file);
    if (it == open_.end()) return;
    OpenFile f = it->second;
    open_.erase(it);
    bool failed = std::fclose(f.handle) != 0;
    if (failed && f.output) {
        throw FileFailure("Ошибка записи в файл " + quoted(f.path) + ": " + std::strerror(errno) +
                          ".");
    }
}

void DiskTextFiles::closeAll() {
    while (!open_.empty()) {
        auto it = open_.begin();
        std::fclose(it->second.handle);
        open_.erase(it);
    }
}

bool DiskTextFiles::isOpen(int file) const { return open_.count(file) != 0; }

}  // namespace tsl
