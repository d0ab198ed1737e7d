#pragma once

#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/file_attributes.h"

namespace tsl {

// A failure of a file operation, carrying a description for the user.
class FileFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A regular file open for reading, closed when destroyed.
class InputFile {
  public:
    virtual ~InputFile() = default;
    // Puts the file's next characters at `into`, at most `room` of them, and
    // gives their number: 0 at the end of the file. A read error fails.
    virtual std::size_t read(char* into, std::size_t room) = 0;
};

// Text files: read whole or in pieces, and written as replacements by file
// number. Only regular files are read or written.
class TextFiles {
  public:
    virtual ~TextFiles() = default;

    // The whole content of the regular file at `path`, read and closed again.
    virtual std::string readAll(const std::string& path) = 0;
    // The regular file at `path`, opened to be read in pieces.
    virtual std::unique_ptr<InputFile> openInput(const std::string& path) = 0;

    virtual int freeFile() = 0;
    // Opens a replacement of the file at `path`: whatever is written goes in
    // place of the file's earlier content only when close(file) succeeds, and
    // discard(file) or closeAll() before that leaves the earlier file as it
    // was. Where no replacement can be made, this fails and the earlier file
    // stays.
    virtual void openReplacement(int file, const std::string& path) = 0;
    virtual void write(int file, const std::string& text, bool lineEnd) = 0;
    virtual void close(int file) = 0;
    // Closes the file without finishing it: an unfinished replacement is given
    // up and the earlier file stays.
    virtual void discard(int file) = 0;
    virtual void closeAll() = 0;
    virtual bool isOpen(int file) const = 0;
};

// A replacement of the file at `path` while it is written: it takes the
// earlier file's place when finished, and one given up or left unfinished by
// a failure leaves the earlier file as it was.
class ReplacementFile {
  public:
    ReplacementFile(TextFiles& files, const std::string& path);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // The line and CR LF.
    void writeLine(const std::string& line);
    void finish();

  private:
    TextFiles& files_;
    int file_;
    bool open_ = true;
};

// Text files on the local file system.
class DiskTextFiles : public TextFiles {
  public:
    ~DiskTextFiles() override;

    std::string readAll(const std::string& path) override;
    std::unique_ptr<InputFile> openInput(const std::string& path) override;
    int freeFile() override;
    // Writes a temporary file beside the target, gives it the target's owner,
    // permissions, ACL and extended attributes, and renames it over the target
    // on close, once it is on the disk. A link is followed to the file it names,
    // which is made when it does not exist. A target that is not a regular
    // file, or a folder where no temporary file can be made, refuses the save.
    void openReplacement(int file, const std::string& path) override;
    void write(int file, const std::string& text, bool lineEnd) override;
    void close(int file) override;
    void discard(int file) override;
    void closeAll() override;
    bool isOpen(int file) const override;

  protected:
    struct OpenFile {
        std::FILE* handle = nullptr;
        std::string path;
        std::string temporary;  // its name beside `target`; empty while it has none
        std::string target;
        int folder = -1;                        // the target's folder, synced after the rename
        std::optional<FileAttributes> earlier;  // of the file replaced, when there is one
    };
    OpenFile& require(int file);
    // A new file with `mode` without a name in `folder`, which vanishes unless
    // it is linked in; -1 with errno set when the folder takes none.
    virtual int createUnnamedIn(const std::string& folder, mode_t mode);
    // A new, empty file with `mode` beside `target`, with a short hidden name,
    // marked as in use; -1 with errno set when the folder takes none.
    virtual int createTemporaryBeside(const std::string& target, mode_t mode,
                                      std::string& temporary);
    // Puts the folder's entries on the disk: 0, or the errno of the failure.
    virtual int syncFolder(int folder);

  private:
    int createTemporary(OpenFile& f, const std::string& folder);
    int putInPlace(OpenFile& f);
    static void release(OpenFile& f);
    std::map<int, OpenFile> open_;
};

}  // namespace tsl
