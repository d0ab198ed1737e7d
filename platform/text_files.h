#pragma once

#include <cstddef>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

namespace tsl {

// A failure of a file operation, carrying a description for the user.
class FileFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One line as read, never holding more than `kept` characters of it in memory,
// while still telling its full length and its last two characters.
struct BoundedLine {
    std::string text;        // the first characters of the line, at most the limit asked for
    std::size_t length = 0;  // the full length of the line
    std::string lastTwo;     // the line's last two characters (fewer for a shorter line)
    bool cut = false;        // readLineHead stopped inside the line: the rest is unread
};

// The head of one field, as readFieldHead reads it.
struct BoundedField {
    std::string text;  // blanks around it removed
    bool cut = false;  // the field is longer: its rest is unread
};

// Sequential text files by file number. A line ends at CR LF or at a lone CR;
// a lone LF is an ordinary character. Reading past the end, a read error and a
// file that cannot be opened are failures; only regular files are opened.
class TextFiles {
  public:
    virtual ~TextFiles() = default;

    virtual int freeFile() = 0;
    virtual void openInput(int file, const std::string& path) = 0;
    virtual void openOutput(int file, const std::string& path) = 0;
    // Opens a replacement of the file at `path`: whatever is written goes in
    // place of the file's earlier content only when close(file) succeeds, and
    // closeAll() before that leaves the earlier file as it was. Where no
    // replacement can be made, this fails and the earlier file stays.
    virtual void openReplacement(int file, const std::string& path) { openOutput(file, path); }
    virtual bool atEnd(int file) = 0;
    virtual BoundedLine readBoundedLine(int file, std::size_t keep) = 0;
    // At most `keep` characters of the next line; a longer line is cut there and
    // the rest left unread, so a line refused for its length is not read through.
    // `length` and `lastTwo` then tell only what was read.
    virtual BoundedLine readLineHead(int file, std::size_t keep) {
        return readBoundedLine(file, keep);
    }
    // Reads on to the end of a line that readLineHead cut, bringing its length
    // and last two characters up to date.
    virtual void finishLine(int /*file*/, BoundedLine& /*line*/) {}
    // A field ends at a comma or a line end; blanks around it are removed.
    virtual std::string readField(int file) = 0;
    // At most `keep` characters of the next field, blanks included; a longer one
    // is cut there and its rest left unread, so a field refused for its length
    // is not read through.
    virtual BoundedField readFieldHead(int file, std::size_t keep) {
        std::string field = readField(file);
        const bool cut = field.size() > keep;
        if (cut) field.resize(keep);
        return {field, cut};
    }
    // The whole content of the regular file at `path`, read and closed again.
    virtual std::string readAll(const std::string& path) = 0;
    virtual void write(int file, const std::string& text, bool lineEnd) = 0;
    virtual void close(int file) = 0;
    virtual void closeAll() = 0;
    virtual bool isOpen(int file) const = 0;

    std::string readLine(int file) { return readBoundedLine(file, std::string::npos).text; }
};

// Text files on the local file system.
class DiskTextFiles : public TextFiles {
  public:
    ~DiskTextFiles() override;

    int freeFile() override;
    void openInput(int file, const std::string& path) override;
    void openOutput(int file, const std::string& path) override;
    // Writes a temporary file beside the target, with the target's owner and
    // permissions, and renames it over the target on close, once it is on the
    // disk. A link is followed to the file it names, which is made when it does
    // not exist. A target that is not a regular file, or a folder where no
    // temporary file can be made, refuses the save.
    void openReplacement(int file, const std::string& path) override;
    bool atEnd(int file) override;
    BoundedLine readBoundedLine(int file, std::size_t keep) override;
    BoundedLine readLineHead(int file, std::size_t keep) override;
    void finishLine(int file, BoundedLine& line) override;
    std::string readField(int file) override;
    BoundedField readFieldHead(int file, std::size_t keep) override;
    std::string readAll(const std::string& path) override;
    void write(int file, const std::string& text, bool lineEnd) override;
    void close(int file) override;
    void closeAll() override;
    bool isOpen(int file) const override;

  protected:
    struct OpenFile {
        std::FILE* handle = nullptr;
        std::string path;
        bool output = false;
        bool replacement = false;  // written beside `target`, put in place on close
        std::string temporary;     // its name; empty while it has none
        std::string target;
    };
    OpenFile& require(int file);
    // A new file without a name in `folder`, which vanishes unless it is linked
    // in; -1 with errno set when the folder takes none.
    virtual int createUnnamedIn(const std::string& folder);
    // A new, empty file beside `target`, with a hidden name made of the
    // target's and this process's; -1 with errno set when the folder takes none.
    virtual int createTemporaryBeside(const std::string& target, std::string& temporary);
    int peekChar(OpenFile& f);
    int nextChar(OpenFile& f);
    // Adds characters to `line` up to the line end, or until `most` more were read;
    // true when the line end (or the end of the file) was reached.
    bool readLineChars(OpenFile& f, BoundedLine& line, std::size_t most, std::size_t keep);

  private:
    int putInPlace(OpenFile& f);
    std::map<int, OpenFile> open_;
};

}  // namespace tsl
