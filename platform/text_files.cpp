#include "platform/text_files.h"

#include <cerrno>
#include <cstring>

namespace tsl {

namespace {

std::string quoted(const std::string& path) { return "«" + path + "»"; }

}  // namespace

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
    int c = std::fgetc(f.handle);
    if (c != EOF) std::ungetc(c, f.handle);
    return c;
}

bool DiskTextFiles::atEnd(int file) { return peekChar(require(file)) == EOF; }

bool DiskTextFiles::readLineChars(OpenFile& f, BoundedLine& line, std::size_t most,
                                  std::size_t keep) {
    bool ended = false;
    for (std::size_t read = 0;; ++read) {
        const int c = std::fgetc(f.handle);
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
        line.lastTwo.push_back(static_cast<char>(c));
        if (line.lastTwo.size() > 2) line.lastTwo.erase(0, 1);
        ++line.length;
    }
    if (std::ferror(f.handle)) {
        throw FileFailure("Ошибка чтения файла " + quoted(f.path) + ".");
    }
    return ended;
}

BoundedLine DiskTextFiles::readLineHead(int file, std::size_t keep) {
    OpenFile& f = require(file);
    if (peekChar(f) == EOF) {
        throw FileFailure("Ошибка чтения файла " + quoted(f.path) +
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
        throw FileFailure("Ошибка чтения файла " + quoted(f.path) +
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
